#!/usr/bin/env bash
# Builds Qt 6.4.2 (qtbase: Core, Gui, Widgets, Test and the Windows platform plugin) as
# shared DLLs for Windows x64 with MinGW-w64, from Debian's qt6-base source package, into
# ~/.cache/zembrel/qt-6.4.2-mingw64-<key> (<key>: hash of the configure flags and of
# cmake/mingw-w64.cmake). Prints that prefix on the last line of stdout, progress on
# stderr; quiet when the prefix is already complete. Takes one to two hours the first time.
#   prefix=$(scripts/windows-qt.sh)
#   "$prefix/bin/qt-cmake" -DQT_HOST_PATH=/usr -G Ninja -S . -B build-windows
#   scripts/windows-qt.sh --check   prints the prefix when it is complete, else fails at once
# Environment: ZEMBREL_CACHE_DIR (default ~/.cache/zembrel), ZEMBREL_JOBS (default nproc),
# ZEMBREL_KEEP_QT_BUILD=1 keeps the build tree (several GB) after a good install.
set -euo pipefail
exec 3>&1 1>&2 # only the prefix goes to stdout

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain=$root/cmake/mingw-w64.cmake
cache=${ZEMBREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zembrel}
qt_version=6.4.2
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

if [[ -f $prefix/.complete ]]; then
    echo "$prefix" >&3
    exit 0
fi
[[ ${1:-} != --check ]] || exit 1

say() { echo "windows-qt: $*"; }
timed() { # NAME COMMAND...: runs it and logs its wall-clock time, also in $timings
    local name=$1 t0 t1
    shift
    t0=$(date +%s)
    say "$name started at $(date -d "@$t0" '+%F %T')"
    "$@"
    t1=$(date +%s)
    say "$name took $((t1 - t0)) s"
    echo "$name took $((t1 - t0)) s, from $(date -d "@$t0" '+%F %T')" >>"$timings"
}
# Heavy steps give way to everything else on the machine.
low=(nice -n 19)
if command -v ionice >/dev/null && ionice -c3 true 2>/dev/null; then
    low=(ionice -c3 nice -n 19)
fi

mkdir -p "$cache/src"
exec 9>"$cache/windows-qt.lock"
flock 9 # one build at a time; a second caller waits and then finds the cache
if [[ -f $prefix/.complete ]]; then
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
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed' ||
        missing+=("$pkg")
done
if ((${#missing[@]})); then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { say "installing ${missing[*]} needs root or sudo"; exit 1; }
        sudo=(sudo)
    fi
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[[ $host_qt == "$qt_version"* ]] ||
    { say "the host Qt is $host_qt; building Qt $qt_version needs host tools of the same version"; exit 1; }

# --- 2. Debian's qt6-base source -----------------------------------------------------
# The deb-src entries come from this machine's own apt sources (its release's suites
# only), in a private apt state under the cache, so the system's apt is left as it is.
derive_deb_src() {
    local codename f
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n $codename ]] || { say "no VERSION_CODENAME in /etc/os-release"; return 1; }
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] || continue
        awk -v release="$codename" '
            /^[ \t]*deb[ \t]/ {
                line = $0; sub(/^[ \t]*deb[ \t]+/, "", line); options = ""
                if (line ~ /^\[/) { options = substr(line, 1, index(line, "]")); line = substr(line, index(line, "]") + 1) }
                n = split(line, w, /[ \t]+/); i = (w[1] == "") ? 2 : 1
                if (w[i + 1] != release && index(w[i + 1], release "-") != 1 && index(w[i + 1], release "/") != 1) next
                printf "deb-src %s", options
                for (; i <= n; i++) printf " %s", w[i]
                print ""
            }' "$f"
    done | awk 'NF && !seen[$0]++ { print }' >"$1/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] || continue
        awk -v release="$codename" '
            function flush(   i, n, s, kept, types) {
                if (nf && tolower(val["enabled"]) != "no") {
                    n = split(val["types"], types, /[ \t]+/); s = 0
                    for (i = 1; i <= n; i++) if (types[i] == "deb") s = 1
                    kept = ""
                    n = split(val["suites"], types, /[ \t]+/)
                    for (i = 1; i <= n; i++)
                        if (types[i] == release || index(types[i], release "-") == 1 || index(types[i], release "/") == 1)
                            kept = kept " " types[i]
                    if (s && kept != "") {
                        print "Types: deb-src"
                        print "Suites:" kept
                        for (i = 1; i <= nf; i++)
                            if (name[i] != "types" && name[i] != "suites" && name[i] != "architectures" && name[i] != "enabled")
                                print text[i]
                        print ""
                    }
                }
                nf = 0; delete val
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { text[nf] = text[nf] "\n" $0; next }
            {
                nf++; name[nf] = tolower(substr($0, 1, index($0, ":") - 1)); text[nf] = $0
                v = substr($0, index($0, ":") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); val[name[nf]] = v
            }
            END { flush() }' "$f"
    done >"$1/sources.list.d/deb-src.sources"
    if ! grep -q . "$1/sources.list" "$1/sources.list.d/deb-src.sources"; then
        say "found no $codename entry in the apt sources to derive deb-src from"
        return 1
    fi
}

fetch_source() {
    local apt=$cache/apt tmp dir
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    derive_deb_src "$apt"
    local apt_opts=(
        -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
    )
    [[ $(id -u) -ne 0 ]] || apt_opts+=(-o APT::Sandbox::User=root) # _apt cannot enter ~root
    apt-get "${apt_opts[@]}" -qq update
    rm -rf "$cache"/src/fetch.*
    tmp=$(mktemp -d "$cache/src/fetch.XXXXXX")
    (cd "$tmp" && "${low[@]}" apt-get "${apt_opts[@]}" -qq source --only-source "qt6-base=$host_qt" >/dev/null)
    dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    [[ -n $dir && -x $dir/configure ]] || { say "apt-get source gave no qt6-base tree"; return 1; }
    grep -q "^#define QT_VERSION_STR \"$qt_version\"" "$dir/src/corelib/global/qtversion.h" \
        "$dir/src/corelib/global/qglobal.h" 2>/dev/null ||
        grep -q "QT_REPO_MODULE_VERSION \"$qt_version\"" "$dir/.cmake.conf" ||
        { say "the qt6-base source is not Qt $qt_version"; return 1; }
    rm -rf "$src"
    mv "$dir" "$src"
    echo "$host_qt" >"$src/.zembrel-fetched"
    rm -rf "$tmp" "$apt"
}

src=$cache/src/qt6-base-$qt_version
if [[ ! -f $src/.zembrel-fetched ]]; then
    timed fetch fetch_source
fi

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
smoke_dir=
trap '[[ -z $smoke_dir ]] || rm -rf "$smoke_dir"' EXIT
smoke_test() {
    local tmp exe kind dll where
    smoke_dir=$(mktemp -d)
    tmp=$smoke_dir
    mkdir "$tmp/src"
    cat >"$tmp/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(smoke LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
add_executable(smoke WIN32 main.cpp)
target_link_libraries(smoke PRIVATE Qt6::Widgets)
EOF
    cat >"$tmp/src/main.cpp" <<'EOF'
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Zembrel: Qt " QT_VERSION_STR " for Windows"));
    label.show();
    return app.exec();
}
EOF
    "${low[@]}" "$prefix/bin/qt-cmake" -DQT_HOST_PATH=/usr -G Ninja -S "$tmp/src" -B "$tmp/build" >/dev/null
    "${low[@]}" cmake --build "$tmp/build" >/dev/null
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
