#!/usr/bin/env bash
# The Qt for the browser (WebAssembly): scripts/qt-build.sh web, which says what it takes.
exec "$(dirname "${BASH_SOURCE[0]}")/qt-build.sh" web "$@"
