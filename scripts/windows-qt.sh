#!/usr/bin/env bash
# Builds Qt 6.4.2 (qtbase: Core, Gui, Widgets, Test and the Windows platform plugin) as
# shared DLLs for Windows x64 with MinGW-w64, from Debian's qt6-base source package, into
# ~/.cache/zembrel/qt-6.4.2-mingw64-<key> (<key>: hash of the configure flags and of
# cmake/mingw-w64.cmake). Prints that prefix on the last line of stdout, progress on
# stderr; quiet when the prefix is already complete. Takes one to two hours the first time.
#   prefix=$(scripts/windows-qt.sh)
#   "$prefix/bin/qt-cmake" -DQT_HOST_PATH=/usr -G Ninja -S . -B build-windows
#   scripts/windows-qt.sh --check                prints the prefix when it is complete, else fails
#   scripts/windows-qt.sh --archive-name         prints qt-6.4.2-mingw64-<key>.tar.xz
#   scripts/windows-qt.sh --from-archive FILE    unpacks that packed prefix instead of building
#   scripts/windows-qt.sh --pack FOLDER          packs the complete prefix into FOLDER
# A packed prefix has FILE.sha256 beside it, and its key must be the one this script derives
# (see scripts/qt-cache.sh).
# Environment: ZEMBREL_CACHE_DIR (default ~/.cache/zembrel), ZEMBREL_JOBS (default nproc),
# ZEMBREL_QT_NICE (default 19), ZEMBREL_KEEP_QT_BUILD=1 keeps the build tree (several GB)
# after a good install.
set -euo pipefail
exec 3>&1 1>&2 # only the prefix goes to stdout

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt_name=windows-qt
qt_version=6.4.2
. "$root/scripts/qt-cache.sh"
cache=$qt_cache
toolchain=$root/cmake/mingw-w64.cmake
triple=x86_64-w64-mingw32
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake

configure_flags=(
    -xplatform win32-g++ -qt-host-path /usr -release
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-pkg-config -no-icu
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-tabletevent # Debian's source leaves out wintab.h
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
)
key=$({ echo "$qt_version"; printf '%s\n' "${configure_flags[@]}"; cat "$toolchain"; } |
    sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-mingw64-$key

qt_modes "$@"
qt_cached "$prefix"

mkdir -p "$cache/src"
exec 9>"$cache/windows-qt.lock"
flock 9 # one build at a time; a second caller waits and then finds the cache
qt_cached "$prefix"
if [[ $mode == from-archive ]]; then
    qt_unpack_archive "$mode_arg" "$prefix"
    echo "$prefix" >&3
    exit 0
fi
say "building Qt $qt_version for Windows into $prefix"
timings=$cache/src/timings-$key.txt # kept across runs until the prefix is complete

# --- 1. packages ---------------------------------------------------------------------
packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    dpkg-dev xz-utils cmake ninja-build perl python3 file
    qt6-base-dev qt6-base-dev-tools # moc, rcc, uic and their CMake files for -qt-host-path
)
qt_install_packages "${packages[@]}"
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[[ $host_qt == "$qt_version"* ]] ||
    { say "the host Qt is $host_qt; building Qt $qt_version needs host tools of the same version"; exit 1; }

# --- 2. Debian's qt6-base source -----------------------------------------------------
src=$qt_cache/src/qt6-base-$qt_version
[[ -f $src/.zembrel-fetched ]] || src=$(timed fetch qt_source "$host_qt")

# --- 3. configure, build, install ----------------------------------------------------
# Qt's qt-cmake loads the toolchain file it was configured with by its absolute path, so
# the prefix keeps its own copy: it stays usable when the checkout moves.
mkdir -p "$prefix/share/zembrel"
cmp -s "$toolchain" "$prefix/share/zembrel/mingw-w64.cmake" ||
    cp "$toolchain" "$prefix/share/zembrel/mingw-w64.cmake"

build=$cache/src/build-$key
if [[ ! -f $build/.zembrel-configured ]]; then
    rm -rf "$build"
    mkdir -p "$build"
    configure() {
        (cd "$build" && "${low[@]}" "$src/configure" "${configure_flags[@]}" -prefix "$prefix" -- \
            -DCMAKE_TOOLCHAIN_FILE="$prefix/share/zembrel/mingw-w64.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir")
    }
    timed configure configure
    # Without the toolchain file Qt quietly builds for the host: make sure it did not.
    grep -q "^set(CMAKE_CXX_COMPILER \".*/$triple-g++-posix\")" \
        "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake ||
        { say "configure did not pick the MinGW compiler"; exit 1; }
    touch "$build/.zembrel-configured"
fi
if [[ ! -f $build/.zembrel-built ]]; then
    timed build "${low[@]}" cmake --build "$build" --parallel "${ZEMBREL_JOBS:-$(nproc)}"
    touch "$build/.zembrel-built"
fi
timed install "${low[@]}" cmake --install "$build"

# --- 4. prove it: a QLabel window built with the new Qt --------------------------------
# Every DLL the program loads, directly or through another DLL, must be in the prefix,
# in MinGW's runtime, or a Windows DLL (one MinGW has an import library for).
find_dll() { # NAME: prints where the DLL lives, or "windows" for a system DLL
    local name=$1 lower found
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
smoke_test() {
    local tmp exe kind dll where
    qt_smoke_build "Widgets Test" "add_executable(smoke WIN32 main.cpp)" "for Windows" -DQT_HOST_PATH=/usr
    tmp=$smoke_dir
    exe=$tmp/build/smoke.exe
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
        done < <("$triple-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
    smoke_dlls=$(for dll in "${!seen[@]}"; do
        [[ ${seen[$dll]} == windows ]] || echo "  ${seen[$dll]}"
    done | sort)
    say "DLLs smoke.exe needs beside it (and qwindows.dll in platforms/ beside it):"
    echo "$smoke_dlls"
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
}
timed smoke-test smoke_test

{
    echo "Qt $qt_version for $triple from Debian qt6-base $(cat "$src/.zembrel-fetched")"
    echo "configure ${configure_flags[*]}"
    echo "built $(date '+%F %T')"
    cat "$timings"
    echo "a Widgets program needs beside it (and plugins/platforms/qwindows.dll in platforms/):"
    echo "$smoke_dlls"
} >"$prefix/.complete"
if [[ ${ZEMBREL_KEEP_QT_BUILD:-0} != 1 ]]; then
    rm -rf "$build"
fi
rm -f "$timings"
say "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix" >&3
