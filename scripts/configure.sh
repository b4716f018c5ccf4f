# Configures a build quietly (sourced, not run): cmake's output goes to BUILD/configure.log
# and shows only when configuring fails or warns.
#   . scripts/configure.sh
#   configure_quietly BUILD CMAKE [ARG...]    CMAKE is cmake or a Qt's qt-cmake; BUILD
#                                             comes last, as -B BUILD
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

# Builds the generators for this machine into BUILD (the release preset without tests),
# for a cross build (Windows, the browser) that runs them during its own build and imports
# them from BUILD/ZembrelHostTools.cmake.
#   build_host_tools BUILD SOURCE
build_host_tools() {
    configure_quietly "$1" cmake -S "$2" --preset release \
        -DZEMBREL_BUILD_TESTS=OFF -DZEMBREL_BUILD_BENCH=OFF
    nice -n 10 cmake --build "$1" --parallel "$(nproc)" --target dictgen zembrel-assetgen
}
