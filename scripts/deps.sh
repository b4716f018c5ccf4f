#!/usr/bin/env bash
# Installs the Debian packages Zembrel needs (Debian 12 or 13); quiet when they
# are all there.
#   scripts/deps.sh run    what building and running the program needs
#   scripts/deps.sh test   that plus what the test suite and benchmarks need
#   scripts/deps.sh windows  what the Windows Qt (scripts/windows-qt.sh), the Windows
#                            build and its tests under Wine (scripts/windows.sh) need,
#                            besides what running needs
#   scripts/deps.sh web      what the browser Qt (scripts/web-qt.sh) and the build
#                            against it need, besides what running needs
#   scripts/deps.sh web-test what the browser suite needs (tests/web): Chromium and Node.js
#   scripts/deps.sh system   what making a Debian system of another release needs
#                            (scripts/debian-system.sh)
# It is the one script that installs packages; the others call it.
set -euo pipefail

run_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev libfontconfig-dev
    libqt6multimedia6 gstreamer1.0-plugins-base
    fonts-wine fonts-lato fonts-dejavu-core
    xvfb xauth # so that `xvfb-run ./run.sh` works on a machine without a desktop
)
test_packages=(
    xdotool xclip python3 python3-xlib
    openbox # a window manager, for the end-to-end test of the window's frame
    at-spi2-core python3-pyatspi dbus-daemon
    dbus-x11 # dbus-launch: what starts a session bus for a program that asks for one
    libbenchmark-dev libcrack2-dev cracklib-runtime binutils-mingw-w64-x86-64
    appstream desktop-file-utils dpkg-dev lintian
    # libclang-rt-dev names the run-time libraries of the release's default clang
    clang libclang-rt-dev strace clang-format
    pulseaudio pulseaudio-utils # a private sound server with a null sink, for the sound test
    orca speech-dispatcher      # a real screen reader, for the test of what it says
)
windows_packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    qt6-base-dev-tools        # the host Qt's moc, rcc and uic for the Windows Qt
    dpkg-dev xz-utils perl    # apt-get source of qt6-base, and Qt's configure
    file                      # the check that the Windows Qt's programs are Windows programs
    nsis                      # makensis, for CPack's installer
    wine wine64               # Wine 8 runs the Windows suites and the installer
    xdotool xclip python3 python3-xlib
)
web_packages=(
    emscripten                      # Debian's: 3.1.6 on Debian 12, with clang, lld and binaryen
    node-acorn                      # emcc's link step loads it from /usr/share/nodejs
    qt6-base-dev qt6-base-dev-tools # the host Qt's moc, rcc and uic for the browser Qt
    dpkg-dev xz-utils perl python3  # apt-get source of qt6-base, and Qt's configure
)
web_test_packages=(
    chromium # headless, driven by puppeteer-core (tests/web/package-lock.json)
    nodejs
)

wanted=("${run_packages[@]}")
case "${1:-run}" in
    test) wanted+=("${test_packages[@]}") ;;
    windows) wanted+=("${windows_packages[@]}") ;;
    web) wanted+=("${web_packages[@]}") ;;
    system) wanted=(debootstrap) ;;
    web-test)
        wanted=("${web_test_packages[@]}")
        # Some Node.js builds bring their own npm; Debian's comes as a package of its own.
        command -v npm >/dev/null || wanted+=(npm)
        ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed'; then
        missing+=("$pkg")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
