# Configures a build quietly (sourced, not run): cmake's output goes to BUILD/configure.log
# and shows only when configuring fails or warns.
#   . scripts/configure.sh
#   configure_quietly BUILD CMAKE [ARG...]    CMAKE is cmake or a Qt's qt-cmake
configure_quietly() {
    local build=$1 log
    shift
    mkdir -p "$build"
    log=$build/configure.log
    if ! "$@" -B "$build" >"$log" 2>&1; then
        cat "$log" >&2
        echo "Configuring $build failed; the output above is also in $log." >&2
        return 1
    fi
    if grep -q '^CMake \(Deprecation \)\?Warning' "$log"; then
        cat "$log" >&2
        echo "Configuring $build warned; the output above is also in $log." >&2
    fi
}
