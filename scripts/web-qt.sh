#!/usr/bin/env bash
# The Qt for the browser (WebAssembly): Qt 6.8, built by scripts/qt-build.sh web-6.8 (which
# says what it takes) in a Debian 13 system of its own.
#   scripts/web-qt.sh [--check]    prints its prefix, building it first unless --check
#   scripts/web-qt.sh ARGS         otherwise as scripts/qt-build.sh web-6.8 ARGS
# Until a machine has Qt 6.8, built or unpacked, the Qt 6.4 the page was first built with
# (scripts/qt-build.sh web) stands in where the cache has it, and the page is built with that:
# it then lacks what only Qt 6.8 gives it: text from an input method or a phone's keyboard.
# The first line on standard error says so; tests/web reads which Qt the page has.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
case "${1:-}" in
    "" | --check)
        if prefix=$("$here/qt-build.sh" web-6.8 --check 2>/dev/null); then
            echo "$prefix"
        elif prefix=$("$here/qt-build.sh" web --check 2>/dev/null); then
            echo "web-qt: no Qt 6.8 for the browser here (scripts/qt-build.sh web-6.8 builds it):" \
                "the page is built with Qt 6.4, which takes no text from input methods" >&2
            echo "$prefix"
        elif [[ ${1:-} == --check ]]; then
            exit 1
        else
            exec "$here/qt-build.sh" web-6.8
        fi
        ;;
    *) exec "$here/qt-build.sh" web-6.8 "$@" ;;
esac
