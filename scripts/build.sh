#!/usr/bin/env bash
# Configures (CMakePresets.json: release) and builds the Release build into build/ (or
# $ZEMBREL_BUILD_DIR); arguments are cmake's, after the preset's. Configure output is kept
# in the build's configure.log and shown when it fails or warns.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEMBREL_BUILD_DIR:-$root/build}
. "$root/scripts/configure.sh"
configure_quietly "$build" cmake -S "$root" --preset release "$@"
cmake --build "$build" --parallel "$(nproc)"
