#!/usr/bin/env bash
# Installs what is missing, builds Zembrel with its tests and runs the whole suite.
#   ./test.sh [--prebuilt FOLDER]
# FOLDER holds packed Qt builds (scripts/windows-qt.sh and scripts/web-qt.sh --pack); each
# whose name this checkout's scripts derive is unpacked into the cache when the cache has
# none, so that the Windows and browser stages run without building Qt first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prebuilt=
case "${1:-}" in
    "") ;;
    --prebuilt) prebuilt=${2:?usage: $0 [--prebuilt FOLDER]} ;;
    *) echo "usage: $0 [--prebuilt FOLDER]" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh" test

# Unpacked first, so that a bad archive stops the run early. The browser Qt's name comes
# from Debian's emscripten, which its packages bring.
unpack_prebuilt() { # SCRIPT [TARGET]: fails when the folder has no such archive
    local archive
    "$@" --check >/dev/null 2>&1 && return 0
    archive=$prebuilt/$("$@" --archive-name)
    if [[ -f $archive ]]; then
        "$@" --from-archive "$archive" >/dev/null
    else
        echo "No ${archive##*/} in $prebuilt."
        return 1
    fi
}
if [[ -n $prebuilt ]]; then
    unpack_prebuilt "$root/scripts/windows-qt.sh" || true
    "$root/scripts/deps.sh" web
    # The browser's Qt 6.8, or else the Qt 6.4 that stands in for it (scripts/web-qt.sh).
    unpack_prebuilt "$root/scripts/qt-build.sh" web-6.8 ||
        unpack_prebuilt "$root/scripts/qt-build.sh" web || true
fi

stage() { echo "== $1: $(date -u '+%T')"; }
stage "Linux suite"
"$root/scripts/build.sh" -DZEMBREL_BUILD_TESTS=ON -DZEMBREL_BUILD_BENCH=ON
build=${ZEMBREL_BUILD_DIR:-$root/build}
# Tests that need a tool deps.sh installs fail rather than skip without it.
export ZEMBREL_TEST_TOOLS_INSTALLED=1
(cd "$build" && ctest --output-on-failure --timeout 600 --parallel "$(nproc)")

# The suite again under AddressSanitizer and UBSan, with assertions on; then the fuzzers
# for a while.
stage "sanitizers"
"$root/scripts/sanitize.sh"
stage "fuzzers"
"$root/scripts/fuzz.sh"

# The Windows build and its suite under Wine, when the Windows Qt is built or given
# packed (scripts/windows.sh builds it on first use, which takes an hour or two).
if "$root/scripts/windows-qt.sh" --check >/dev/null; then
    stage "Windows"
    "$root/scripts/windows.sh" --test
else
    echo "Skipping the Windows stage: no Windows Qt in the cache (scripts/windows.sh builds it)."
fi

# The browser build and its suite in headless Chromium, when the browser Qt is built or
# given packed (scripts/web.sh builds it on first use, which takes about an hour).
if "$root/scripts/web-qt.sh" --check >/dev/null 2>&1; then
    stage "browser"
    "$root/scripts/web.sh" --test
else
    echo "Skipping the browser stage: no browser Qt in the cache (scripts/web.sh builds it)."
fi
stage "done"
