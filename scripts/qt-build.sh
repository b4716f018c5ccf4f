#!/usr/bin/env bash
# Builds Qt (qtbase: Core, Gui, Widgets, Test and a platform plugin) for Windows or for the
# browser, from Debian's qt6-base source package, into the cache folder
# ~/.cache/zembrel/qt-<version>-<suffix>-<key>. <key> is a hash of the Qt version, the configure
# flags and the toolchain's files (the table below): packed prefixes are accepted by it.
#   scripts/qt-build.sh TARGET                      builds unless complete; prints the prefix
#   scripts/qt-build.sh TARGET --check              prints the prefix when complete, else fails
#   scripts/qt-build.sh TARGET --archive-name       prints qt-<version>-<suffix>-<key>.tar.xz
#   scripts/qt-build.sh TARGET --from-archive FILE  unpacks that packed prefix (FILE.sha256
#                                                   beside it) instead of building
#   scripts/qt-build.sh TARGET --pack FOLDER        packs the complete prefix into FOLDER
# TARGET: windows (shared DLLs for Windows x64 with MinGW-w64: one to two hours the first
# time) or web (static and single-threaded, with Debian's emscripten: about an hour), or
# web-6.8 (the same with Debian 13's Qt 6.8.2 and emscripten, in a Debian 13 system that
# it makes under /var/tmp/zembrel-chroot, or ZEMBREL_QT_SYSTEM_DIR, as root).
# scripts/windows-qt.sh and scripts/web-qt.sh call it with their target.
#   prefix=$(scripts/windows-qt.sh)
#   ZEMBREL_WINDOWS_QT=$prefix cmake --preset windows    (CMakePresets.json)
# Environment: ZEMBREL_CACHE_DIR (default ~/.cache/zembrel), ZEMBREL_JOBS (default nproc),
# ZEMBREL_QT_NICE (default 19), ZEMBREL_KEEP_QT_BUILD=1 keeps the build tree (several GB)
# after a good install.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage="usage: $0 windows|web|web-6.8 [--check | --archive-name | --from-archive FILE | --pack FOLDER]"
target=${1:-}
mode=build mode_arg=
case "${2:-}" in
    "") ;;
    --check | --archive-name) mode=${2#--} ;;
    --from-archive | --pack)
        [[ -n ${3:-} ]] || { echo "$usage" >&2; exit 2; }
        mode=${2#--} mode_arg=$3
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac

# File descriptor 3 is the caller's standard output, which gets the prefix and nothing
# else; everything this script and the tools it runs print goes to standard error.
exec 3>&1 1>&2

# --- the targets ---------------------------------------------------------------------
#   suffix           in the prefix's and the packed archive's names
#   configure_flags  Qt's configure flags; they and key_files (the toolchain) make the key
#   compiler         what configure must have picked (a pattern on CMAKE_CXX_COMPILER)
#   prepare, smoke   the target's steps below: before configuring, and the proof after
qt_version=6.4.2
emscripten=/usr/share/emscripten
case $target in
    windows)
        suffix=mingw64
        toolchain=$root/cmake/mingw-w64.cmake
        key_files=("$toolchain")
        configure_flags=(
            -xplatform win32-g++ -qt-host-path /usr -release
            -nomake examples -nomake tests
            -no-opengl -no-dbus -no-pkg-config -no-icu
            -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
            -no-feature-tabletevent # Debian's source leaves out wintab.h
            -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
        )
        compiler='.*/x86_64-w64-mingw32-g++-posix'
        prepare=prepare_windows smoke=smoke_windows
        ;;
    web)
        suffix=wasm
        # Debian's emscripten: its version and its CMake toolchain file. The file stays
        # where it is: it finds emscripten relative to its own folder.
        toolchain=$emscripten/cmake/Modules/Platform/Emscripten.cmake
        key_files=("$emscripten/emscripten-version.txt" "$toolchain")
        configure_flags=(
            -platform wasm-emscripten -qt-host-path /usr -static -release
            -nomake examples -nomake tests
            -no-feature-thread # one thread: no SharedArrayBuffer, so no cross-origin isolation needed
            -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
        )
        compiler='.*em++'
        prepare=prepare_web smoke=smoke_web
        ;;
    web-6.8)
        # The next browser Qt: Qt 6.8.2 from Debian 13's qt6-base with Debian 13's
        # emscripten, built in a Debian 13 system of its own (scripts/debian-system.sh) on
        # any other release. The versions are pinned here, so the key is known without that
        # system: a packed prefix unpacks anywhere. The build checks them.
        suffix=wasm packages=web
        qt_version=6.8.2
        system=trixie system_emscripten=3.1.69
        toolchain=$emscripten/cmake/Modules/Platform/Emscripten.cmake
        key_files=()
        key_pins="debian $system, emscripten $system_emscripten"
        configure_flags=(
            -platform wasm-emscripten -qt-host-path /usr -static -release
            -nomake examples -nomake tests
            -no-feature-thread
            -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
        )
        compiler='.*em++'
        prepare=prepare_web smoke=smoke_web
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
system=${system:-} key_pins=${key_pins:-} packages=${packages:-$target} # scripts/deps.sh's group

qt_name=$target-qt
. "$root/scripts/qt-cache.sh"
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake

# --- the prefix, and the answers that need no build ------------------------------------
if ((${#key_files[@]})) && ! cat "${key_files[@]}" >/dev/null 2>&1; then
    # The browser's toolchain is a package: installed for a build or an unpacking.
    [[ $mode == build || $mode == from-archive ]] ||
        { say "no ${key_files[*]} here (scripts/deps.sh $target installs it)"; exit 1; }
    "$root/scripts/deps.sh" "$packages"
fi
key=$({
    echo "$qt_version"
    printf '%s\n' "${configure_flags[@]}"
    ((${#key_files[@]} == 0)) || cat "${key_files[@]}"
    [[ -z $key_pins ]] || echo "$key_pins"
} | sha256sum | cut -c1-12)
name=qt-$qt_version-$suffix-$key
prefix=$qt_cache/$name

case $mode in
    archive-name) echo "$name.tar.xz" >&3; exit 0 ;;
    check) [[ -f $prefix/.complete ]] || exit 1 ;;
    pack)
        [[ -f $prefix/.complete ]] || { say "no complete $prefix to pack"; exit 1; }
        mkdir -p "$mode_arg"
        "${low[@]}" tar -C "$qt_cache" -cJf "$mode_arg/$name.tar.xz" "$name"
        (cd "$mode_arg" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
        say "packed $(du -h "$mode_arg/$name.tar.xz" | cut -f1) into $mode_arg/$name.tar.xz"
        exit 0
        ;;
esac
if [[ -f $prefix/.complete ]]; then
    echo "$prefix" >&3
    exit 0
fi

# A target built on another Debian release runs this script again inside a system of that
# release, which sees the checkout and the cache at the same paths as here.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [[ -n $system && $codename != "$system" && $mode == build ]]; then
    . "$root/scripts/debian-system.sh"
    "$root/scripts/deps.sh" system
    debian_system "$system" "${ZEMBREL_QT_SYSTEM_DIR:-/var/tmp/zembrel-chroot/$system-qt}"
    mkdir -p "$qt_cache"
    debian_system_bind "$root"
    debian_system_bind "$qt_cache"
    passed=()
    for name in ZEMBREL_JOBS ZEMBREL_QT_NICE ZEMBREL_KEEP_QT_BUILD; do
        [[ -z ${!name:-} ]] || passed+=("$name=$(printf %q "${!name}")")
    done
    say "building in a Debian $system system: $debian_system_dir"
    in_debian_system "$root" "${passed[*]} ZEMBREL_CACHE_DIR=$(printf %q "$qt_cache") scripts/qt-build.sh $target" >&3
    exit
fi

mkdir -p "$qt_cache/src"
exec 9>"$qt_cache/$qt_name.lock"
flock 9 # one build at a time; a second caller waits and then finds the prefix complete
if [[ ! -f $prefix/.complete && $mode == from-archive ]]; then
    qt_unpack_archive "$mode_arg" "$prefix"
fi
if [[ -f $prefix/.complete ]]; then
    echo "$prefix" >&3
    exit 0
fi

# --- the target's steps ----------------------------------------------------------------
# prepare_TARGET sets toolchain_args, the CMake arguments configure passes on.

prepare_windows() {
    # Qt's qt-cmake loads the toolchain file it was configured with by its absolute path,
    # so the prefix keeps its own copy: it stays usable when the checkout moves.
    mkdir -p "$prefix/share/zembrel"
    cmp -s "$toolchain" "$prefix/share/zembrel/mingw-w64.cmake" ||
        cp "$toolchain" "$prefix/share/zembrel/mingw-w64.cmake"
    toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$prefix/share/zembrel/mingw-w64.cmake")
}

prepare_web() {
    # Qt finds emscripten through $EMSDK: it takes EMSCRIPTEN_ROOT's quoted path in
    # $EMSDK/.emscripten as a folder under $EMSDK, runs the emcc there for its version, and
    # a program's qt-cmake loads cmake/Modules/Platform/Emscripten.cmake from there. Debian
    # has no emsdk, so a folder in the prefix stands in for one: Debian's emscripten folder,
    # entry by entry, and the emcc, em++, emar and emranlib commands it lacks.
    local emsdk=$prefix/share/zembrel/emsdk entry
    rm -rf "$emsdk"
    mkdir -p "$emsdk/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
    for entry in "$emscripten"/* /usr/bin/emcc /usr/bin/em++ /usr/bin/emar /usr/bin/emranlib; do
        # Debian 13's folder has its own commands, which come first.
        [[ -e $emsdk/upstream/emscripten/${entry##*/} ]] || ln -s "$entry" "$emsdk/upstream/emscripten/${entry##*/}"
    done
    if [[ -n $system ]] && ! grep -qx "$system_emscripten" "$emscripten/emscripten-version.txt"; then
        say "this is emscripten $(cat "$emscripten/emscripten-version.txt"), not $system_emscripten"
        exit 1
    fi
    . "$root/scripts/emscripten.sh"
    emscripten_env "$prefix"
    # The toolchain file is given outright (Qt would look for it under $EMSDK); programs
    # built with qt-cmake load the same file through Qt's own.
    toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain")
}

# Every DLL the program loads, directly or through another DLL, must be in the prefix, in
# MinGW's runtime, or a Windows DLL (one MinGW has an import library for).
find_dll() { # NAME: prints where the DLL lives, or "windows" for a system DLL
    local name=$1 lower found triple=x86_64-w64-mingw32
    lower=${name,,}
    if [[ -f $prefix/bin/$name ]]; then
        echo "$prefix/bin/$name"
        return
    fi
    found=$("$triple-g++-posix" -print-file-name="$name")
    if [[ $found == /* && -f $found ]]; then
        realpath "$found"
        return
    fi
    if [[ -f /usr/$triple/lib/$name ]]; then
        echo "/usr/$triple/lib/$name"
        return
    fi
    # Windows' own DLLs and API sets (api-ms-win-*) are named by MinGW's import libraries,
    # lib<name>.a; a .dll.a is the import library of a DLL that would have to be shipped.
    local implibs=()
    for found in /usr/"$triple"/lib/lib*.a; do
        [[ $found == *.dll.a ]] || implibs+=("$found")
    done
    if [[ -f /usr/$triple/lib/lib${lower%.dll}.a ]] || grep -qaiF -- "$name" "${implibs[@]}"; then
        echo windows
        return
    fi
    return 1
}

# A QLabel window built with the new Qt, its DLLs exactly those cmake/windows-dlls.txt names.
smoke_windows() {
    local exe kind dll where
    qt_smoke_build "Widgets Test" "add_executable(smoke WIN32 main.cpp)" "for Windows" -DQT_HOST_PATH=/usr
    exe=$smoke_dir/build/smoke.exe
    kind=$(file -b "$exe")
    say "smoke.exe: $kind"
    [[ $kind == PE32+\ executable*x86-64* ]] || { say "smoke.exe is not a PE32+ x86-64 program"; return 1; }
    [[ -f $prefix/plugins/platforms/qwindows.dll ]] || { say "no qwindows.dll platform plugin"; return 1; }

    local -A seen=()
    local queue=("$exe" "$prefix/plugins/platforms/qwindows.dll")
    while ((${#queue[@]})); do
        local file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r dll; do
            [[ -z ${seen[$dll]:-} ]] || continue
            where=$(find_dll "$dll") || { say "cannot find $dll (needed by ${file##*/})"; return 1; }
            seen[$dll]=$where
            [[ $where == windows ]] || queue+=("$where")
        done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
    local shipped
    shipped=$(for dll in "${!seen[@]}"; do
        [[ ${seen[$dll]} == windows ]] || echo "  ${seen[$dll]}"
    done | sort)
    say "DLLs smoke.exe needs beside it (and qwindows.dll in platforms/ beside it):"
    echo "$shipped"
    say "Windows' own DLLs it uses: $(for dll in "${!seen[@]}"; do
        [[ ${seen[$dll]} != windows ]] || printf '%s ' "$dll"
    done)"
    # The program ships exactly the DLLs that cmake/windows-dlls.txt names.
    local found listed
    found=$(for dll in "${!seen[@]}"; do [[ ${seen[$dll]} == windows ]] || echo "$dll"; done | sort)
    listed=$(awk '/^[a-z]+ / { print $2 }' "$root/cmake/windows-dlls.txt" | sort)
    if [[ $found != "$listed" ]]; then
        say "a Widgets program needs other DLLs than cmake/windows-dlls.txt names:"
        diff <(echo "$listed") <(echo "$found") | sed -n 's/^[<>]/ &/p' >&2
        return 1
    fi
    smoke_summary="a Widgets program needs beside it (and plugins/platforms/qwindows.dll in platforms/):
$shipped"
}

# A QLabel page built with the new Qt.
smoke_web() {
    local f size
    qt_smoke_build "Widgets" "qt_add_executable(smoke main.cpp)" "in the browser"
    for f in smoke.wasm smoke.js smoke.html qtloader.js; do
        [[ -f $smoke_dir/build/$f ]] || { say "the smoke build made no $f"; return 1; }
    done
    [[ $(head -c 4 "$smoke_dir/build/smoke.wasm" | od -An -tx1 | tr -d ' ') == 0061736d ]] ||
        { say "smoke.wasm is not WebAssembly"; return 1; }
    size=$(stat -c %s "$smoke_dir/build/smoke.wasm")
    say "smoke.wasm: $size bytes, $(gzip -9c "$smoke_dir/build/smoke.wasm" | wc -c) gzipped"
    smoke_summary="with Debian emscripten $(cat "$emscripten/emscripten-version.txt")
a one-label Widgets program, linked without optimisation: $size bytes of wasm"
}

# --- the build -----------------------------------------------------------------------
say "building Qt $qt_version ($target) into $prefix"
"$root/scripts/deps.sh" "$packages"
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[[ $host_qt == "$qt_version"* ]] ||
    { say "the host Qt is $host_qt; building Qt $qt_version needs host tools of the same version"; exit 1; }
timings=$qt_cache/src/timings-$suffix-$key.txt # kept across runs until the prefix is complete

src=$qt_cache/src/qt6-base-$qt_version
[[ -f $src/.zembrel-fetched ]] || src=$(timed fetch qt_source "$host_qt")

"$prepare"

build=$qt_cache/src/build-$suffix-$key
if [[ ! -f $build/.zembrel-configured ]]; then
    rm -rf "$build"
    mkdir -p "$build"
    # The host Qt's CMake files are in Debian's multiarch folder, not under -qt-host-path's lib/.
    configure() {
        (cd "$build" && "${low[@]}" "$src/configure" "${configure_flags[@]}" -prefix "$prefix" -- \
            "${toolchain_args[@]}" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir")
    }
    timed configure configure
    # Without the toolchain Qt quietly builds for the host: make sure it did not.
    grep -q "^set(CMAKE_CXX_COMPILER \"$compiler" "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake ||
        { say "configure did not pick the $target compiler"; exit 1; }
    touch "$build/.zembrel-configured"
fi
if [[ ! -f $build/.zembrel-built ]]; then
    timed build "${low[@]}" cmake --build "$build" --parallel "${ZEMBREL_JOBS:-$(nproc)}"
    touch "$build/.zembrel-built"
fi
timed install "${low[@]}" cmake --install "$build"
timed smoke-test "$smoke"

{
    echo "Qt $qt_version ($target) from Debian qt6-base $(cat "$src/.zembrel-fetched")"
    echo "configure ${configure_flags[*]}"
    echo "built $(date '+%F %T')"
    cat "$timings"
    echo "$smoke_summary"
} >"$prefix/.complete"
rm -rf "$smoke_dir"
if [[ ${ZEMBREL_KEEP_QT_BUILD:-0} != 1 ]]; then
    rm -rf "$build"
fi
rm -f "$timings"
say "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix" >&3
