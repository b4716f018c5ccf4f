#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly, in the Wine prefix
# $ZEMBREL_WINEPREFIX (default: ./wine), which it makes on first use. The test
# suites of the Windows build run through it.
#   wine.sh PROGRAM.exe [ARGUMENTS...]
# With ZEMBREL_WINE_LOG naming the file a program writes its report to, that
# file is shown after the program's own output.
set -euo pipefail
export WINEPREFIX=${ZEMBREL_WINEPREFIX:-$PWD/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko to install or to ask for; no menu entries on the host.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

if [[ ! -f $WINEPREFIX/.zembrel-ready ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9 # tests started together make the prefix once
    if [[ ! -f $WINEPREFIX/.zembrel-ready ]]; then
        rm -rf "$WINEPREFIX"
        DISPLAY= wine wineboot --init >/dev/null 2>&1
        wineserver -w
        # Windows has Tahoma among its own fonts; Wine has its copy of it
        # (fonts-wine) but lists it to programs only from the Windows folder.
        cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
            "$WINEPREFIX/drive_c/windows/Fonts/"
        touch "$WINEPREFIX/.zembrel-ready"
    fi
    exec 9>&-
fi
# The Wine services that start with the program outlive it and keep whatever
# output they inherit open; through a file, they cannot hold up a reader
# waiting for the program's output to end.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
[[ -z ${ZEMBREL_WINE_LOG:-} ]] || { mkdir -p "$(dirname "$ZEMBREL_WINE_LOG")"; rm -f "$ZEMBREL_WINE_LOG"; }
wine "$@" >"$log" 2>&1 </dev/null || status=$?
cat "$log"
[[ -z ${ZEMBREL_WINE_LOG:-} || ! -f $ZEMBREL_WINE_LOG ]] || cat "$ZEMBREL_WINE_LOG"
exit $status
