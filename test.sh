#!/usr/bin/env bash
# Installs what is missing, builds Zembrel with its tests and runs the whole suite.
#   ./test.sh [--windows-qt-archive FILE]
# FILE is a packed Windows Qt (scripts/windows-qt.sh --from-archive), unpacked into the
# cache when the cache holds none, so that the Windows stage runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
windows_qt_archive=
case "${1:-}" in
    "") ;;
    --windows-qt-archive) windows_qt_archive=${2:?usage: $0 [--windows-qt-archive FILE]} ;;
    *) echo "usage: $0 [--windows-qt-archive FILE]" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh" test
if [[ -n $windows_qt_archive ]]; then # unpacked first, so that a bad archive stops the run early
    "$root/scripts/windows-qt.sh" --from-archive "$windows_qt_archive" >/dev/null
fi
"$root/scripts/build.sh" -DZEMBREL_BUILD_TESTS=ON -DZEMBREL_BUILD_BENCH=ON
build=${ZEMBREL_BUILD_DIR:-$root/build}
cd "$build"
# Tests that need a tool deps.sh installs fail rather than skip without it.
export ZEMBREL_TEST_TOOLS_INSTALLED=1
ctest --output-on-failure --timeout 600 --parallel "$(nproc)"

# The suite again under AddressSanitizer and UBSan, then the fuzzers for a while.
"$root/scripts/sanitize.sh"
"$root/scripts/fuzz.sh"

# The Windows build and its suite under Wine, when the Windows Qt is built or given
# packed (scripts/windows.sh builds it on first use, which takes an hour or two).
if "$root/scripts/windows-qt.sh" --check >/dev/null; then
    "$root/scripts/windows.sh" --test
else
    echo "Skipping the Windows stage: no Windows Qt in the cache (scripts/windows.sh builds it)."
fi

# The browser build and its suite in headless Chromium, when the browser Qt is built
# (scripts/web.sh builds it on first use, which takes about an hour).
if "$root/scripts/web-qt.sh" --check >/dev/null; then
    "$root/scripts/web.sh" --test
else
    echo "Skipping the browser stage: no browser Qt in the cache (scripts/web.sh builds it)."
fi
