#!/usr/bin/env bash
# Compiles the Windows resource script with MinGW's windres, reads the result
# back, and checks the icon, the version record and the manifest in it.
set -euo pipefail
windres=$1 rc=$2 generated=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" --preprocessor=cpp --include-dir "$generated" --include-dir "$(dirname "$rc")" \
    -i "$rc" -O res -o "$work/zembrel.res"
"$windres" -J res -i "$work/zembrel.res" -O rc -o "$work/back.rc"

fail=0
expect() {
    if ! grep -q -F -- "$1" "$work/back.rc"; then
        echo "missing from the compiled resources: $1"
        fail=1
    fi
}
expect '"MAINICON" 14 /* RT_GROUP_ICON */'
expect '"\040\040\000\000", 1, 32,'
expect '1 VERSIONINFO'
expect 'FILEVERSION 2, 11, 0, 0'
expect 'PRODUCTVERSION 1, 0, 0, 0'
expect 'FILEOS 0x4'
expect 'FILETYPE 0x1'
expect 'BLOCK "040904E4"'
expect 'VALUE "CompanyName", "Zembrel"'
expect 'VALUE "FileDescription", "Zembrel"'
expect 'VALUE "FileVersion", "2.11.0.0"'
expect 'VALUE "ProductName", "Zembrel"'
expect 'VALUE "ProductVersion", "1.0.0.0"'
expect 'VALUE "ProgramID"'
expect 'VALUE "Translation", 0x409, 1252'
expect '1 24 /* RT_MANIFEST */'
expect 'PerMonitorV2'
expect 'true/pm'
expect 'level=""asInvoker"" uiAccess=""false""'
expect 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
expect 'LANGUAGE 9, 1'

[[ $fail -eq 0 ]] && echo "windows resources: passed"
exit $fail
