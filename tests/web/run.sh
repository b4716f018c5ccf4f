#!/usr/bin/env bash
# The browser suite: serves the page folder on 127.0.0.1 and drives it in Debian's
# headless Chromium through puppeteer-core, installed as package-lock.json pins it.
#   tests/web/run.sh PAGE-FOLDER [NODE-TEST-ARGS...]
#   tests/web/run.sh PAGE-FOLDER --figures ONE-LABEL-FOLDER
#                    the browser figures instead (bench/web/figures.mjs), for both pages
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
page=${1:?usage: $0 PAGE-FOLDER}
shift

# node_modules follows the lock file; its install scripts are not run (the browser is Debian's).
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.zembrel-lock.json"; then
    (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$here/node_modules/.zembrel-lock.json"
fi

# Serves a folder on a free port of 127.0.0.1; its address goes to $served.
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true' EXIT
serve() {
    local address
    address=$(mktemp)
    python3 "$here/../../scripts/webserve.py" --port 0 "$1" >"$address" &
    servers+=($!)
    for _ in $(seq 100); do
        [[ -s $address ]] && break
        kill -0 "${servers[-1]}" || { echo "the page server did not start" >&2; exit 1; }
        sleep 0.1
    done
    served=$(head -n 1 "$address")
    rm -f "$address"
}

serve "$page"
url=$served
if [[ ${1:-} == --figures ]]; then
    serve "${2:?usage: $0 PAGE-FOLDER --figures ONE-LABEL-FOLDER}"
    node "$here/../../bench/web/figures.mjs" "$url" "${served}onelabel.html"
    exit
fi
export ZEMBREL_PAGE_URL=$url
node --test "$@" "$here"/*.test.mjs
