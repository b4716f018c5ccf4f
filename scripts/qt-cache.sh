# shellcheck shell=bash
# shellcheck disable=SC2154 # qt_name, qt_version, prefix and timings are the caller's
# The helpers of scripts/qt-build.sh (sourced, not run; it defines functions and variables
# only), after the caller has set qt_name (the name its messages carry), qt_version, prefix
# and timings:
#   qt_cache                 the cache folder: ZEMBREL_CACHE_DIR, else ~/.cache/zembrel
#   say MESSAGE              progress on stderr
#   low=(...)                runs a heavy step at a low priority
#   timed NAME COMMAND...    runs it and logs its wall-clock time, also in $timings
#   qt_source DEBIAN_VERSION            prints the qt6-base source tree, fetched once
#   qt_unpack_archive FILE PREFIX       unpacks a packed prefix (see below)
#   qt_smoke_build ...       builds a one-label program against the new Qt (see below)

. "$(dirname "${BASH_SOURCE[0]}")/aptsources.sh"

qt_cache=${ZEMBREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zembrel}

say() { echo "$qt_name: $*" >&2; }

timed() {
    local name=$1 t0 t1
    shift
    t0=$(date +%s)
    say "$name started at $(date -d "@$t0" '+%F %T')"
    "$@"
    t1=$(date +%s)
    say "$name took $((t1 - t0)) s"
    echo "$name took $((t1 - t0)) s, from $(date -d "@$t0" '+%F %T')" >>"$timings"
}

# Heavy steps give way to everything else on the machine (ZEMBREL_QT_NICE, default 19: on
# a machine that is never idle, 10 keeps the build moving).
low=(nice -n "${ZEMBREL_QT_NICE:-19}")
if command -v ionice >/dev/null && ionice -c3 true 2>/dev/null; then
    low=(ionice -c3 "${low[@]}")
fi

# Debian's qt6-base source of the host Qt's version, in the cache under src/; both Qt
# builds share it. It comes from this machine's own apt sources (its release's suites
# only), through a private apt state, so the system's apt is left as it is.
qt_source() {
    local debian_version=$1
    local src=$qt_cache/src/qt6-base-$qt_version
    mkdir -p "$qt_cache/src"
    (
        flock 8
        [[ ! -f $src/.zembrel-fetched ]] || exit 0
        say "fetching Debian's qt6-base $debian_version"
        rm -rf "$qt_cache"/src/fetch.*
        tmp=$(mktemp -d "$qt_cache/src/fetch.XXXXXX")
        apt_get_source "$tmp" "qt6-base=$debian_version" || exit 1
        dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
        [[ -n $dir && -x $dir/configure ]] || { say "apt-get source gave no qt6-base tree"; exit 1; }
        grep -q "QT_REPO_MODULE_VERSION \"$qt_version\"" "$dir/.cmake.conf" ||
            { say "the qt6-base source is not Qt $qt_version"; exit 1; }
        rm -rf "$src"
        mv "$dir" "$src"
        echo "$debian_version" >"$src/.zembrel-fetched"
        rm -rf "$tmp"
    ) 8>"$qt_cache/src/qt-source.lock" || return 1
    echo "$src"
}

# A prefix packed with `tar -C CACHE -cJf NAME.tar.xz NAME` after a complete build, with
# `sha256sum NAME.tar.xz >NAME.tar.xz.sha256` beside it. Its name must be the prefix's own
# (the same Qt, flags and toolchain give the same key), its checksum must match, and it must
# hold a complete prefix. The prefix's files name the folder it was built in; they are
# rewritten to name PREFIX, so the archive unpacks into any cache folder.
qt_unpack_archive() {
    local archive=$1 prefix=$2 name tmp old files
    name=${prefix##*/}
    [[ -f $archive ]] || { say "no archive $archive"; return 1; }
    [[ ${archive##*/} == "$name.tar.xz" ]] ||
        { say "${archive##*/} is not $name.tar.xz: it was built with other flags or another toolchain"; return 1; }
    [[ -f $archive.sha256 ]] || { say "no checksum $archive.sha256 beside the archive"; return 1; }
    (cd "$(dirname "$archive")" && sha256sum --quiet --strict -c "${archive##*/}.sha256") ||
        { say "$archive does not match its checksum"; return 1; }
    mkdir -p "$qt_cache"
    tmp=$(mktemp -d "$qt_cache/unpack.XXXXXX")
    if ! tar -C "$tmp" -xJf "$archive" "$name" || [[ ! -f $tmp/$name/.complete ]]; then
        rm -rf "$tmp"
        say "$archive holds no complete $name"
        return 1
    fi
    old=$(grep -rhoI -m1 "/[^\"' ;:]*/$name" "$tmp/$name/lib/cmake" | head -n 1)
    if [[ -n $old && $old != "$prefix" ]]; then
        mapfile -t files < <(grep -rlIF -- "$old" "$tmp/$name")
        ((${#files[@]} == 0)) || sed -i "s|$old|$prefix|g" "${files[@]}"
    fi
    rm -rf "$prefix"
    mv "$tmp/$name" "$prefix"
    rm -rf "$tmp"
    say "unpacked $(du -sh "$prefix" | cut -f1) into $prefix"
}

# Builds a one-label Widgets program against the new Qt: qt_smoke_build COMPONENTS
# ADD_EXECUTABLE WHERE [QT_CMAKE_ARG...]. COMPONENTS are the Qt components it finds,
# ADD_EXECUTABLE the line that makes the program, WHERE what its label says. It is built
# in $smoke_dir/build, in the cache, which the caller removes once the prefix is complete;
# after a failure it stays there to look at until the next try.
qt_smoke_build() {
    local components=$1 executable=$2 where=$3
    shift 3
    smoke_dir=$qt_cache/src/smoke-$qt_name
    rm -rf "$smoke_dir"
    mkdir -p "$smoke_dir/src"
    cat >"$smoke_dir/src/CMakeLists.txt" <<SMOKE
cmake_minimum_required(VERSION 3.16)
project(smoke LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS $components)
$executable
target_link_libraries(smoke PRIVATE Qt6::Widgets)
SMOKE
    cat >"$smoke_dir/src/main.cpp" <<SMOKE
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Zembrel: Qt " QT_VERSION_STR " $where"));
    label.show();
    return app.exec();
}
SMOKE
    "${low[@]}" "$prefix/bin/qt-cmake" "$@" -G Ninja -S "$smoke_dir/src" -B "$smoke_dir/build" >/dev/null
    "${low[@]}" cmake --build "$smoke_dir/build" >/dev/null
}
