#!/usr/bin/env bash
# Builds Zembrel for Windows x64 on this Debian machine and packages it:
#   build-windows/zembrel-<version>-win64.zip   the portable folder
#   build-windows/zembrel-<version>-win64.exe   the installer
# The Windows Qt comes from scripts/windows-qt.sh, which builds it into a cache
# outside the checkout on first use (an hour or two; later runs reuse it).
#   scripts/windows.sh          build and package
#   scripts/windows.sh --test   the same, then the Windows suite under Wine
# Environment: ZEMBREL_WINDOWS_BUILD_DIR (default build-windows).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEMBREL_WINDOWS_BUILD_DIR:-$root/build-windows}
run_tests=0
case "${1:-}" in
    "") ;;
    --test) run_tests=1 ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

. "$root/scripts/configure.sh"
"$root/scripts/deps.sh" windows
prefix=$("$root/scripts/windows-qt.sh")
jobs=$(nproc)

# The generators run during the build, so they are built for this machine
# first; the cross build imports them from there.
host=$build/host-tools
build_host_tools "$host" "$root"

# The windows preset (CMakePresets.json) builds against the Qt in $ZEMBREL_WINDOWS_QT.
export ZEMBREL_WINDOWS_QT=$prefix
configure_quietly "$build" cmake -S "$root" --preset windows \
    -DZEMBREL_HOST_TOOLS="$host/ZembrelHostTools.cmake" -DZEMBREL_BUILD_TESTS=$((run_tests ? 1 : 0))
nice -n 10 cmake --build "$build" --parallel "$jobs"

# The zip and the installer, beside the build's bin folder.
(cd "$build" && nice -n 10 cpack -B "$build/packages" >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
for kind in zip exe; do
    mv "$build/packages/$version.$kind" "$build/"
    echo "windows: $build/$version.$kind ($(du -h "$build/$version.$kind" | cut -f1))"
done

if ((run_tests)); then
    cd "$build"
    # The windows open on Wine's own display, on an Xvfb of their own.
    nice -n 10 xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp" \
        ctest --output-on-failure --timeout 600 --parallel "$jobs"
fi
