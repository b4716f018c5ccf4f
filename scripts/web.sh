#!/usr/bin/env bash
# Builds Zembrel for the browser (WebAssembly): the page, ready to serve as it is, in
# build-web/page. The Qt for the browser comes from scripts/web-qt.sh, which builds it into
# a cache outside the checkout on first use (one to two hours; later runs reuse it).
#   scripts/web.sh           build the page
#   scripts/web.sh --serve   build it, then serve it on 127.0.0.1 and print the address
#   scripts/web.sh --test    build it, then the browser suite in headless Chromium
#   scripts/web.sh --figures build it and a one-label page the same way, then measure both
#                            in headless Chromium (bench/web/figures.mjs)
# Qt 6.8 builds programs with Debian 13's emscripten: on another release the pages are built
# (as root) in the Debian 13 system that scripts/qt-build.sh makes for that Qt, which sees the
# checkout, the build and the cache at the same paths; they are served and tested here.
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
    --build-here) mode=build-here ;; # the build alone, where the Qt's emscripten is
    *) echo "usage: $0 [--serve | --test | --figures]" >&2; exit 2 ;;
esac
onelabel=${ZEMBREL_WEB_ONELABEL:-0}
[[ $mode != figures ]] || onelabel=1
label=$build/onelabel

. "$root/scripts/configure.sh"
"$root/scripts/deps.sh" web
prefix=$("$root/scripts/web-qt.sh")

# The page, and the one-label page when asked for.
build_pages() {
    # The generators run during the build, so they are built for this machine
    # first; the browser build imports them from there.
    local host=$build/host-tools jobs
    jobs=$(nproc)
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
    if [[ $onelabel == 1 ]]; then
        configure_quietly "$label" "$prefix/bin/qt-cmake" -G Ninja -S "$root/bench/web/onelabel" \
            -DCMAKE_BUILD_TYPE=MinSizeRel
        nice -n 10 cmake --build "$label"
    fi
}

# A build tree made with one Qt, or on one system, is not reused with another.
here=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
system=$here
[[ $prefix != */qt-6.8.* ]] || system=trixie
if [[ $mode != build-here ]]; then
    if [[ -f $build/CMakeCache.txt && $(cat "$build/.zembrel-qt" 2>/dev/null) != "$prefix $system" ]]; then
        rm -rf "$build"
    fi
    mkdir -p "$build"
    echo "$prefix $system" >"$build/.zembrel-qt"
fi
if [[ $mode == build-here || $system == "$here" ]]; then
    build_pages
else
    (
        . "$root/scripts/debian-system.sh"
        "$root/scripts/deps.sh" system
        debian_system "$system" "${ZEMBREL_QT_SYSTEM_DIR:-/var/tmp/zembrel-chroot/$system-qt}"
        for path in "$root" "$build" "${prefix%/*}"; do
            debian_system_bind "$path"
        done
        echo "web: building in a Debian $system system: $debian_system_dir" >&2
        in_debian_system "$root" "$(printf '%s=%q ' ZEMBREL_WEB_BUILD_DIR "$build" \
            ZEMBREL_CACHE_DIR "${prefix%/*}" ZEMBREL_WEB_ONELABEL "$onelabel") scripts/web.sh --build-here"
    )
fi
[[ $mode != build-here ]] || exit 0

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

[[ $mode != test && $mode != figures ]] || "$root/scripts/deps.sh" web-test
case $mode in
    serve) exec python3 "$root/scripts/webserve.py" --port "${ZEMBREL_WEB_PORT:-8080}" "$page" ;;
    test) exec "$root/tests/web/run.sh" "$page" ;;
    figures)
        compress_page "$label"
        exec "$root/tests/web/run.sh" "$page" --figures "$label" ;;
esac
