#!/usr/bin/env bash
# Installs what is missing, builds Zembrel and starts it in its asset folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/deps.sh" run
"$root/scripts/build.sh" -DZEMBREL_BUILD_TESTS=OFF -DZEMBREL_BUILD_BENCH=OFF
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to show the window on; without a desktop, try: xvfb-run ./run.sh" >&2
    exit 1
fi
build=${ZEMBREL_BUILD_DIR:-$root/build}
cd "$build/assets"
exec "$build/bin/zembrel"
