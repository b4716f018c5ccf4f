#!/usr/bin/env bash
# Builds Qt 6.4.2 (qtbase: Core, Gui, Widgets and the wasm platform plugin) for the browser,
# static and single-threaded, with Debian's emscripten, from Debian's qt6-base source
# package, into ~/.cache/zembrel/qt-6.4.2-wasm-<key> (<key>: hash of the configure flags and
# of the emscripten toolchain). Prints that prefix on the last line of stdout, progress on
# stderr; quiet when the prefix is already complete. Takes about an hour the first time.
#   prefix=$(scripts/web-qt.sh)
#   EMSDK=$prefix/share/zembrel/emsdk NODE_PATH=/usr/share/nodejs \
#       "$prefix/bin/qt-cmake" -G Ninja -S . -B build-web
#   scripts/web-qt.sh --check                 prints the prefix when it is complete, else fails
#   scripts/web-qt.sh --archive-name          prints qt-6.4.2-wasm-<key>.tar.xz
#   scripts/web-qt.sh --from-archive FILE     unpacks that packed prefix instead of building
#   scripts/web-qt.sh --pack FOLDER           packs the complete prefix into FOLDER
# A packed prefix has FILE.sha256 beside it, and its key must be the one this script derives
# (see scripts/qt-cache.sh).
# Programs built with it need EMSDK (Qt compares the emscripten it was built with against
# the one in use) and NODE_PATH (emcc's link step runs Debian's acorn under node).
# Environment: ZEMBREL_CACHE_DIR (default ~/.cache/zembrel), ZEMBREL_JOBS (default nproc),
# ZEMBREL_QT_NICE (default 19), ZEMBREL_KEEP_QT_BUILD=1 keeps the build tree after a good install.
set -euo pipefail
exec 3>&1 1>&2 # only the prefix goes to stdout

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt_name=web-qt
qt_version=6.4.2
. "$root/scripts/qt-cache.sh"

emscripten=/usr/share/emscripten
toolchain=$emscripten/cmake/Modules/Platform/Emscripten.cmake
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake

configure_flags=(
    -platform wasm-emscripten -qt-host-path /usr -static -release
    -nomake examples -nomake tests
    -no-feature-thread # one thread: no SharedArrayBuffer, so no cross-origin isolation needed
    -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
)
# The toolchain is Debian's emscripten: its version and its CMake toolchain file. The file
# stays where it is: it finds emscripten relative to its own folder.
toolchain_id() {
    cat "$emscripten/emscripten-version.txt" "$toolchain"
}

qt_modes "$@"
if [[ -f $toolchain ]]; then
    key=$({ echo "$qt_version"; printf '%s\n' "${configure_flags[@]}"; toolchain_id; } |
        sha256sum | cut -c1-12)
    prefix=$qt_cache/qt-$qt_version-wasm-$key
    qt_cached "$prefix"
elif [[ $mode != build && $mode != from-archive ]]; then
    say "no emscripten here (scripts/deps.sh web installs it)"
    exit 1
else
    key=
fi

# --- 1. packages ---------------------------------------------------------------------
packages=(
    emscripten # 3.1.6 on Debian 12, with clang 14, lld 14 and binaryen
    node-acorn # what emcc's link step loads from /usr/share/nodejs
    dpkg-dev xz-utils cmake ninja-build perl python3
    qt6-base-dev qt6-base-dev-tools # moc, rcc, uic and their CMake files for -qt-host-path
)
qt_install_packages "${packages[@]}"
if [[ -z $key ]]; then
    exec "$0" "$@" # emscripten is there now: derive the key from it
fi
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[[ $host_qt == "$qt_version"* ]] ||
    { say "the host Qt is $host_qt; building Qt $qt_version needs host tools of the same version"; exit 1; }

mkdir -p "$qt_cache"
exec 9>"$qt_cache/web-qt.lock"
flock 9 # one build at a time; a second caller waits and then finds the cache
qt_cached "$prefix"
if [[ $mode == from-archive ]]; then
    qt_unpack_archive "$mode_arg" "$prefix"
    echo "$prefix" >&3
    exit 0
fi
say "building Qt $qt_version for the browser into $prefix"
mkdir -p "$qt_cache/src"
timings=$qt_cache/src/timings-wasm-$key.txt # kept across runs until the prefix is complete

# --- 2. Debian's qt6-base source -----------------------------------------------------
src=$qt_cache/src/qt6-base-$qt_version
[[ -f $src/.zembrel-fetched ]] || src=$(timed fetch qt_source "$host_qt")

# --- 3. the emsdk Qt looks for -------------------------------------------------------
# Qt finds emscripten through $EMSDK: it takes EMSCRIPTEN_ROOT's quoted path in
# $EMSDK/.emscripten as a folder under $EMSDK, runs the emcc there for its version, and a
# program's qt-cmake loads cmake/Modules/Platform/Emscripten.cmake from there. Debian has no
# emsdk, so a folder in the prefix stands in for one: Debian's emscripten folder, entry by
# entry, and its emcc, em++, emar and emranlib commands. Programs point EMSDK at it.
emsdk=$prefix/share/zembrel/emsdk
rm -rf "$emsdk"
mkdir -p "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
for entry in "$emscripten"/* /usr/bin/emcc /usr/bin/em++ /usr/bin/emar /usr/bin/emranlib; do
    ln -s "$entry" "$emsdk/upstream/emscripten/${entry##*/}"
done
export EMSDK=$emsdk
export NODE_PATH=/usr/share/nodejs # emcc's link step needs Debian's acorn
export EMSDK_PYTHON=/usr/bin/python3 # Debian's emcc runs this, not whatever python3 PATH finds first

# --- 4. configure, build, install ----------------------------------------------------
build=$qt_cache/src/build-wasm-$key
if [[ ! -f $build/.zembrel-configured ]]; then
    rm -rf "$build"
    mkdir -p "$build"
    configure() {
        # The toolchain file is given outright (Qt would look for it under $EMSDK); the host
        # Qt's CMake files are in Debian's multiarch folder, not under -qt-host-path's lib/;
        # programs built with qt-cmake load the same toolchain file through Qt's own.
        (cd "$build" && "${low[@]}" "$src/configure" "${configure_flags[@]}" -prefix "$prefix" -- \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
            -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain")
    }
    timed configure configure
    # Without the toolchain Qt quietly builds for the host: make sure it did not.
    grep -q '^set(CMAKE_CXX_COMPILER ".*em++' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake ||
        { say "configure did not pick emscripten's compiler"; exit 1; }
    touch "$build/.zembrel-configured"
fi
if [[ ! -f $build/.zembrel-built ]]; then
    timed build "${low[@]}" cmake --build "$build" --parallel "${ZEMBREL_JOBS:-$(nproc)}"
    touch "$build/.zembrel-built"
fi
timed install "${low[@]}" cmake --install "$build"

# --- 5. prove it: a QLabel page built with the new Qt ----------------------------------
smoke_test() {
    local tmp
    qt_smoke_build "Widgets" "qt_add_executable(smoke main.cpp)" "in the browser"
    tmp=$smoke_dir
    local f
    for f in smoke.wasm smoke.js smoke.html qtloader.js; do
        [[ -f $tmp/build/$f ]] || { say "the smoke build made no $f"; return 1; }
    done
    [[ $(head -c 4 "$tmp/build/smoke.wasm" | od -An -tx1 | tr -d ' ') == 0061736d ]] ||
        { say "smoke.wasm is not WebAssembly"; return 1; }
    smoke_size=$(stat -c %s "$tmp/build/smoke.wasm")
    say "smoke.wasm: $smoke_size bytes, $(gzip -9c "$tmp/build/smoke.wasm" | wc -c) gzipped"
}
timed smoke-test smoke_test

{
    echo "Qt $qt_version for WebAssembly from Debian qt6-base $(cat "$src/.zembrel-fetched")"
    echo "with Debian emscripten $(cat "$emscripten/emscripten-version.txt")"
    echo "configure ${configure_flags[*]}"
    echo "built $(date '+%F %T')"
    cat "$timings"
    echo "a one-label Widgets program, linked without optimisation: $smoke_size bytes of wasm"
} >"$prefix/.complete"
if [[ ${ZEMBREL_KEEP_QT_BUILD:-0} != 1 ]]; then
    rm -rf "$build"
fi
rm -f "$timings"
say "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix" >&3
