#!/usr/bin/env bash
# The fixture of the Windows program's suites under Wine: the 32-bit Wine set
# up (scripts/set-up-wine32.sh, a no-op once it is) and a fresh prefix with
# both halves in WORK_DIR, which the scenarios share. Everything of an earlier
# run goes: prefix, screenshots, run folders.
WINE32_SET_UP=
source "$(dirname "$0")/lib.sh"

[[ $(basename "$work") == wine-e2e ]] || fail "the work folder must be called wine-e2e"
rm -rf "$work"
mkdir -p "$work" "$shots"
start_screen 1024x768
timeout 240 "$wine_loader" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -3 "$work/wineboot.log")"
wine_settles 60 || fail "the prefix's Wine processes did not end"
[[ -f $WINEPREFIX/drive_c/windows/syswow64/kernel32.dll ]] || fail "the prefix has no 32-bit side"
step "prefix ready"
