#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (or $ZEMBREL_SANITIZE_DIR) and runs the whole suite there.
# Any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEMBREL_SANITIZE_DIR:-$root/build-sanitize}

# The sanitize preset (CMakePresets.json): -O1 with line tables, the sanitizers'
# recommended level, quicker to build than a release build and still readable stacks; a
# Debug configuration, so that Qt leaves QT_NO_DEBUG out and every Q_ASSERT of ours and of
# Qt's headers is checked.
cmake -S "$root" --preset sanitize -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# Assertions are on in every file compiled, or this run would pass over them unseen.
if grep -q 'QT_NO_DEBUG\|-DNDEBUG' "$build/compile_commands.json"; then
    echo "sanitize: some files in $build/compile_commands.json were compiled with assertions off" >&2
    exit 1
fi

# The first report ends the program with a failing code. Leaks are checked at
# exit; the suppressions name only libraries outside this project.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
# Qt 6.8's X11 platform asks the desktop portal for its version as it starts,
# and a program that ends before the answer (with no session bus, at once)
# leaks the call's watcher; Qt's own stacks have no frames to suppress it by,
# so under the sanitizers the question is not asked. Qt 6.4 never asks it.
export QT_NO_XDG_DESKTOP_PORTAL=1
cd "$build"
# The package test only repacks what the normal run already packed and started.
ctest --output-on-failure --timeout 600 --parallel "$(nproc)" --label-exclude package
