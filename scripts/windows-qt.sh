#!/usr/bin/env bash
# The Qt for Windows (MinGW-w64): scripts/qt-build.sh windows, which says what it takes.
exec "$(dirname "${BASH_SOURCE[0]}")/qt-build.sh" windows "$@"
