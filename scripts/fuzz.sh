#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with Clang into build-fuzz/ (or
# $ZEMBREL_FUZZ_DIR) and runs each for $ZEMBREL_FUZZ_SECONDS (60) seconds from
# the committed seeds, all at once. Any crash, sanitizer report, leak or
# allocation past the limit fails the run; the input that caused it is left in
# build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEMBREL_FUZZ_DIR:-$root/build-fuzz}
seconds=${ZEMBREL_FUZZ_SECONDS:-60}
targets=(fuzz_password fuzz_wav)

cmake -S "$root" --preset fuzz -B "$build" >/dev/null # CMakePresets.json: Clang, ZEMBREL_FUZZ
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
rm -rf "$build/artifacts" "$build/logs"
mkdir -p "$build/artifacts" "$build/logs"

# The working corpus grows in the build tree; the committed seeds stay as they are.
fuzz() {
    local target=$1 name=${1#fuzz_}
    mkdir -p "$build/corpus/$name"
    # 512 MB is far more than an accepted sound or password may take. An input that takes a
    # minute is a hang and fails; one that merely took long while the shared machine was busy
    # is not kept as a "slow unit" (libFuzzer would leave it among the artifacts at 10 s).
    "$build/bin/$target" "$build/corpus/$name" "$root/fuzz/corpus/$name" \
        -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=512 -rss_limit_mb=2048 \
        -timeout=60 -report_slow_units=3600 \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 \
        >"$build/logs/$name.log" 2>&1
}

export -f fuzz
export build root seconds
failed=0
printf '%s\n' "${targets[@]}" | xargs -P "${#targets[@]}" -I{} bash -c 'fuzz {}' || failed=1

for target in "${targets[@]}"; do
    name=${target#fuzz_}
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "$target: $runs inputs in ${seconds}s, corpus $(ls "$build/corpus/$name" | wc -l) files"
done
if [[ $failed -ne 0 ]] || [[ -n $(ls -A "$build/artifacts") ]]; then
    ls -l "$build/artifacts"
    for log in "$build"/logs/*.log; do
        echo "== $log"
        tail -60 "$log"
    done
    echo "fuzzing found a problem; inputs in $build/artifacts" >&2
    exit 1
fi
