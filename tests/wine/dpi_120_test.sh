#!/usr/bin/env bash
# 1920 x 1080 at 120 dpi (12 twips a pixel): the window keeps its twips,
# 750 x 850 px, centred, the start picture in its top left corner and the
# zones a quarter further out, where the clicks land.
source "$(dirname "$0")/lib.sh"

set_dpi() {
    timeout 60 "$wine_loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot set $1 dpi"
    wine_settles 60 || fail "Wine's processes did not end after setting $1 dpi"
}
start_screen 1920x1080
stand_in_on_search_path
# The prefix is shared: it gets its 96 dpi back however the scenario ends.
on_exit_at_96_dpi() {  # LAST_COMMAND
    local status=$?
    # Nothing may cut the way back short, the watchdog's signal included.
    trap - ERR
    trap '' TERM
    stop_watchdog
    set +eE
    timeout 60 "$wine_loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 ||
        echo "FAIL: cannot set the prefix back to 96 dpi" >&2
    timeout 60 wineserver -w 2>/dev/null
    (exit "$status")
    end_of_test "$1"
}
trap 'on_exit_at_96_dpi "$BASH_COMMAND"' EXIT
set_dpi 120
fresh_run_dir
start_launcher
expect_window_at "585,115 750x850" "120 dpi chooser"
xdotool mousemove 585 115
"$expected_frame" "$work/chooser-120.ppm" 1920 1080 120 0 0
wait_until 10 frame_matches chooser-120 "$work/chooser-120.ppm" 585 115 750 850 ||
    fail "the 120 dpi chooser differs from the core's frame: $diff pixels"
step "120 dpi: chooser 750x850 at 585,115, as the core composes it"
# The Windows XP zone, (1155, 4140) twips, now at (96, 345) px.
xdotool mousemove $((585 + 150)) $((115 + 360)) click 1
wait_until 30 window_shows Avertissement || fail "no Avertissement box from the XP zone"
answer Avertissement Return
wait_until 30 window_gone Avertissement || fail "the box stays after Enter"
# The back button, (120, 1590) twips, now at (10, 133) px: with no
# overlay open it ends the program.
xdotool mousemove $((585 + 45)) $((115 + 168)) click 1
wait_for_end 30
((launcher_status == 0)) || fail "the back button ended with status $launcher_status"
[[ ! -s $marker && ! -e $choice && $(starts) == 0 ]] || fail "something was written or started"
step "120 dpi: the XP zone asks, the back button ends the program"
step "passed"
