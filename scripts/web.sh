#!/usr/bin/env bash
# Builds Zembrel for the browser (WebAssembly) on this Debian machine: the page,
# ready to serve as it is, in build-web/page. The Qt for the browser comes from
# scripts/web-qt.sh, which builds it into a cache outside the checkout on first
# use (about an hour; later runs reuse it).
#   scripts/web.sh           build the page
#   scripts/web.sh --serve   build it, then serve it on 127.0.0.1 and print the address
#   scripts/web.sh --test    build it, then the browser suite in headless Chromium
#   scripts/web.sh --figures build it and a one-label page the same way, then measure both
#                            in headless Chromium (bench/web/figures.mjs)
# Environment: ZEMBREL_WEB_BUILD_DIR (default build-web), ZEMBREL_WEB_PORT (default 8080).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEMBREL_WEB_BUILD_DIR:-$root/build-web}
mode=build
case "${1:-}" in
    "") ;;
    --serve) mode=serve ;;
    --test) mode=test ;;
    --figures) mode=figures ;;
    *) echo "usage: $0 [--serve | --test | --figures]" >&2; exit 2 ;;
esac

. "$root/scripts/configure.sh"
"$root/scripts/deps.sh" web
[[ $mode != test && $mode != figures ]] || "$root/scripts/deps.sh" web-test
prefix=$("$root/scripts/web-qt.sh")
jobs=$(nproc)

# The generators run during the build, so they are built for this machine
# first; the browser build imports them from there.
host=$build/host-tools
build_host_tools "$host" "$root"

# What Qt's own build needed (scripts/qt-build.sh) its programs need too.
. "$root/scripts/emscripten.sh"
emscripten_env "$prefix"
# The web preset (CMakePresets.json) builds against the Qt in $ZEMBREL_WEB_QT, for size
# (MinSizeRel): the program is downloaded before the window shows.
export ZEMBREL_WEB_QT=$prefix
configure_quietly "$build" cmake -S "$root" --preset web \
    -DZEMBREL_HOST_TOOLS="$host/ZembrelHostTools.cmake"
nice -n 10 cmake --build "$build" --parallel "$jobs"

# Served compressed: the program, its script, the page and the list, each beside a gzip copy
# that the server sends to browsers that accept it. The packs are compressed already.
compress_page() {
    local file
    shopt -s nullglob
    for file in "$1"/*.wasm "$1"/*.js "$1"/*.html "$1"/*.bin; do
        [[ $file.gz -nt $file ]] || gzip -9 -n -k -f "$file"
    done
}
page=$build/page
compress_page "$page"
echo "web: $page (zembrel.wasm $(stat -c %s "$page/zembrel.wasm") bytes," \
    "$(stat -c %s "$page/zembrel.wasm.gz") gzipped)"

case $mode in
    serve) exec python3 "$root/scripts/webserve.py" --port "${ZEMBREL_WEB_PORT:-8080}" "$page" ;;
    test) exec "$root/tests/web/run.sh" "$page" ;;
    figures)
        label=$build/onelabel
        configure_quietly "$label" "$prefix/bin/qt-cmake" -G Ninja -S "$root/bench/web/onelabel" \
            -DCMAKE_BUILD_TYPE=MinSizeRel
        nice -n 10 cmake --build "$label"
        compress_page "$label"
        exec "$root/tests/web/run.sh" "$page" --figures "$label" ;;
esac
