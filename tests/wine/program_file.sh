#!/usr/bin/env bash
# The Windows program file as Windows loads it: a GUI program (no console)
# that imports only system DLLs, carries the manifest that makes it
# system-DPI-aware, and the window icon once the pictures hold it.
# usage: program_file.sh LAUNCHER_EXE [ICON_FILE]
set -euo pipefail
exe=$1
icon=${2:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe")

grep -q 'Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI-subsystem program"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'a-z' 'A-Z' | sort -u | tr '\n' ' ')
for dll in $imports; do
    case $dll in
        KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
        *) fail "imports $dll (all: $imports)" ;;
    esac
done
echo "imports: $imports"

resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>/dev/null || true)
grep -q 'Type: 24' <<<"$resources" || fail "no manifest resource"
grep -a -q '<dpiAware>true</dpiAware>' "$exe" || fail "the manifest does not make it system-DPI-aware"
grep -a -q 'requestedExecutionLevel level="asInvoker"' "$exe" || fail "the manifest does not run as the invoker"
echo "manifest: system-DPI-aware, as invoker"

if [[ -n $icon ]]; then
    grep -q 'RT_GROUP_ICON' <<<"$resources" || fail "no program icon though $icon exists"
    echo "icon: $icon"
else
    echo "icon: none yet in launcher/pictures"
fi
