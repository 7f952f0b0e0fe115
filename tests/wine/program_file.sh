#!/usr/bin/env bash
# The Windows program file users get, as Windows loads it: an i386 GUI program
# (no console) whose header lets Windows XP SP3 load it, importing exactly the
# functions of the reviewed list, each there since Windows XP SP3 or earlier;
# stripped, system DLLs only, and its resources: the committed manifest
# (common controls 6, system-DPI-aware, as invoker), the window icon, the
# French version text.
# usage: program_file.sh EXE_32 ALLOWED_IMPORTS RESOURCE_DUMP MANIFEST [ICON_FILE]
# Any exit other than the end's says where (tests/lib/end_to_end.sh); a
# failed check here is counted and the checks go on.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/end_to_end.sh"
exe32=$1
allowed=$2
resource_dump=$3
manifest=$4
icon=${5:-}
work=$(mktemp -d)
failures=0
fail() { FAILED=1; echo "FAIL: $*" >&2; failures=$((failures + 1)); }
clean_up() { rm -rf "$work"; }

# Little-endian numbers in a file: u16 FILE OFFSET, u32 FILE OFFSET.
u16() { od -An -tu2 -j"$2" -N2 --endian=little "$1" | tr -d ' '; }
u32() { od -An -tu4 -j"$2" -N4 --endian=little "$1" | tr -d ' '; }

# The PE header: machine, optional header kind, symbol table.
pe_machine() { printf '%04x' "$(u16 "$1" $(($(u32 "$1" 60) + 4)))"; }
pe_symbols() { local pe; pe=$(u32 "$1" 60); echo "$(u32 "$1" $((pe + 12))) $(u32 "$1" $((pe + 16)))"; }
# A field of objdump's header listing: header_field HEADERS NAME
header_field() { awk -v name="$2" '$1 == name { print $2; exit }' <<<"$1"; }

# "DLL Function" a line, DLL names in capitals, from objdump's import table;
# an import by ordinal is "DLL #N". A line that fits neither fails the test,
# so no import goes unseen.
imports_of() {
    awk '
        /^\tDLL Name: / { dll = toupper($3); next }
        dll && /^\tvma:/ { in_list = 1; next }
        in_list && /^[[:space:]]*$/ { in_list = 0; dll = ""; next }
        in_list && $0 ~ /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+/ {
            if ($3 == "<none>") print dll " #" $2; else print dll " " $3
            next
        }
        in_list { print "UNREADABLE " $0; exit 1 }
    ' <<<"$1" | sort
}

# Stripped (no symbol table, no debug sections) and system DLLs only.
check_common() {  # EXE OBJDUMP HEADERS WHAT
    local exe=$1 objdump=$2 headers=$3 what=$4
    [[ $(pe_symbols "$exe") == "0 0" ]] || fail "$what: has a symbol table ($(pe_symbols "$exe"): offset, count)"
    local debug
    debug=$("$objdump" -h "$exe" | awk '$1 ~ /^[0-9]+$/ && ($2 ~ /^\.debug/ || $2 ~ /^\/[0-9]+$/) { print $2 }' | tr '\n' ' ')
    [[ -z $debug ]] || fail "$what: has debug sections: $debug"
    [[ $(header_field "$headers" Subsystem) == 00000002 ]] || fail "$what: not a GUI-subsystem program"
    local dlls
    dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'a-z' 'A-Z' | sort -u | tr '\n' ' ')
    for dll in $dlls; do
        case $dll in
            KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
            *) fail "$what: imports $dll (all: $dlls)" ;;
        esac
    done
    echo "$what: stripped, GUI subsystem, imports from $dlls"
}

headers32=$(i686-w64-mingw32-objdump -p "$exe32") || { fail "$exe32 is not a 32-bit x86 program file"; exit 1; }
check_common "$exe32" i686-w64-mingw32-objdump "$headers32" "32-bit"

# The 32-bit header. A subsystem version below 4.0 would make Windows treat
# the program as one written for Windows 3.x; above 5.1, XP refuses it.
[[ $(pe_machine "$exe32") == 014c ]] || fail "32-bit: machine $(pe_machine "$exe32"), not i386 (014c)"
[[ $(header_field "$headers32" Magic) == 010b ]] || fail "32-bit: not a PE32 optional header"
for kind in OSystem Subsystem; do
    major=$(header_field "$headers32" "Major${kind}Version")
    minor=$(header_field "$headers32" "Minor${kind}Version")
    version=$((major * 100 + minor))
    ((version >= 400 && version <= 501)) || fail "32-bit: ${kind} version $major.$minor is not within 4.0 to 5.1"
    echo "32-bit: i386, ${kind} version $major.$minor"
done

# The 32-bit imports against the reviewed list: a new one fails until it is
# looked up and added, one gone fails until it is taken out, and every entry
# names a Windows no later than XP SP3 as its documented minimum.
imports_of "$headers32" >"$work/imports" || fail "32-bit: an import table line not understood: $(grep UNREADABLE "$work/imports")"
grep -v '^[[:space:]]*\(#\|$\)' "$allowed" | sed 's/[[:space:]]*#.*//' >"$work/allowed-lines"
awk '{ print toupper($1) " " $2 }' "$work/allowed-lines" | sort >"$work/allowed"
comm -23 "$work/imports" "$work/allowed" >"$work/new"
comm -13 "$work/imports" "$work/allowed" >"$work/gone"
[[ ! -s $work/new ]] || fail "32-bit: imports not on the reviewed list $allowed: $(tr '\n' ',' <"$work/new")"
[[ ! -s $work/gone ]] || fail "32-bit: on the reviewed list but no longer imported: $(tr '\n' ',' <"$work/gone")"
while read -r dll function since; do
    case ${dll^^}:$since in
        MSVCRT.DLL:"msvcrt.dll of Windows XP") ;;
        MSVCRT.DLL:*) fail "$dll $function: \"$since\" is not the msvcrt.dll of Windows XP" ;;
        *:"Windows 2000" | *:"Windows XP") ;;
        *) fail "$dll $function: its documented minimum \"$since\" is not Windows XP SP3 or earlier" ;;
    esac
done <"$work/allowed-lines"
echo "32-bit: $(wc -l <"$work/imports") imports, all on the reviewed list"

# Resources.
"$resource_dump" "$exe32" "$work/res32" >/dev/null || fail "32-bit: resources unreadable"
res=$work/res32
echo "resources: $(ls "$res" | tr '\n' ' ')(type-name-language)"

# The manifest: the committed one, which asks for the common controls 6,
# system-DPI awareness and the invoker's rights.
cmp -s "$res/24-1-0" "$manifest" || fail "the manifest resource (24, 1, neutral) is not $manifest"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$manifest" || fail "the manifest does not ask for the common controls 6"
grep -q '<dpiAware>true</dpiAware>' "$manifest" || fail "the manifest does not make the program system-DPI-aware"
grep -q 'requestedExecutionLevel level="asInvoker"' "$manifest" || fail "the manifest does not run as the invoker"
grep -q 'processorArchitecture="\(amd64\|x86\)"' "$manifest" && fail "the manifest names one processor"
echo "manifest: $manifest"

# The French version text (language 1036); its ASCII in UTF-16 reads as
# ASCII once the zero bytes are gone.
if [[ -f $res/16-1-1036 ]]; then
    tr -d '\000' <"$res/16-1-1036" >"$work/version-text"
    for text in 040C04B0 FileDescription Lanceur OriginalFilename launcher.exe; do
        grep -q -a -F "$text" "$work/version-text" || fail "the version text has no $text"
    done
    echo "version text: French"
else
    fail "no French version resource (16, 1, 1036)"
fi

# The icon: each image of the window icon, and its group entry.
if [[ -n $icon ]]; then
    count=$(u16 "$icon" 4)
    [[ -f $res/14-1-0 ]] || fail "no icon group (14, 1, neutral) though $icon exists"
    [[ $(u16 "$res/14-1-0" 4) == "$count" ]] || fail "the icon group has not the $count images of $icon"
    for ((i = 0; i < count; i++)); do
        entry=$((6 + 16 * i))
        size=$(u32 "$icon" $((entry + 8)))
        offset=$(u32 "$icon" $((entry + 12)))
        tail -c +$((offset + 1)) "$icon" | head -c "$size" >"$work/image"
        id=$(u16 "$res/14-1-0" $((6 + 14 * i + 12)))
        cmp -s "$work/image" "$res/3-$id-0" || fail "icon image $((i + 1)) of $icon is not resource (3, $id)"
        cmp -s <(tail -c +$((entry + 1)) "$icon" | head -c 12) <(tail -c +$((6 + 14 * i + 1)) "$res/14-1-0" | head -c 12) ||
            fail "icon group entry $((i + 1)) does not describe image $((i + 1)) of $icon"
    done
    echo "icon: $icon, $count image(s)"
else
    echo "icon: none yet in launcher/pictures"
fi

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
