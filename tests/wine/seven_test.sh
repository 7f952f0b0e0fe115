#!/usr/bin/env bash
# 1920 x 1080, the whole Windows 7 path: the panel opens over the list, its
# link starts the User Accounts applet minimized, its validate button asks,
# No keeps everything, Yes writes "Windows 7" and "W7" and hands off.
source "$(dirname "$0")/lib.sh"

start_screen 1920x1080
stand_in_on_search_path
fresh_run_dir
# A stand-in rundll32.exe in the current directory, which Windows'
# program search looks at before the system folder.
cp "$stand_in_exe" rundll32.exe
applet_log=$run/started.txt
# Older, longer record files: what the launcher does not write stays.
head -c 300 /dev/zero | tr '\0' '\356' >"$choice"
head -c 16 /dev/zero | tr '\0' '\356' >"$marker"
cp "$choice" "$work/choice.before"
cp "$marker" "$work/marker.before"
start_launcher
wait_until 60 window_shows Vista || fail "no chooser window"
xdotool mousemove $((660 + 140)) $((200 + 370))
xdotool click 1
"$expected_frame" "$work/seven.ppm" 1920 1080 96 140 370 click 140 370
wait_until 10 frame_matches seven "$work/seven.ppm" || fail "the Windows 7 panel differs from the core's frame: $diff pixels"
step "Windows 7 panel open, as the core composes it"

xdotool mousemove $((660 + 306)) $((200 + 306))
xdotool click 1
wait_until 30 test -s "$applet_log" || fail "the link started nothing"
run_windows=$(winepath -w "$run") || fail "winepath does not name $run"
expected_applet="$run_windows|2|rundll32.exe shell32.dll,Control_RunDLL nusrmgr.cpl"
[[ $(tr -d '\r' <"$applet_log") == "$expected_applet" ]] || fail "the link started: $(cat "$applet_log")"
window_shows "Erreur inconnue" && fail "a box followed a start that worked"
step "the link started the User Accounts applet minimized"

validate_x=$((660 + 517)) validate_y=$((200 + 447))
xdotool mousemove "$validate_x" "$validate_y" click 1
wait_until 30 window_shows Avertissement || fail "the validate button asks nothing"
"$expected_box" "$work/seven-box.expected" 1920 1080 140 370 517 447 >/dev/null
read_box Avertissement "$work/seven-box.txt"
cmp -s "$work/seven-box.txt" "$work/seven-box.expected" ||
    fail "the Windows 7 box shows: $(cat "$work/seven-box.txt")"
answer Avertissement Return
wait_until 30 window_gone Avertissement || fail "the box stays after Enter"
same_bytes "$choice" "$work/choice.before"
same_bytes "$marker" "$work/marker.before"
[[ $(starts) == 0 ]] || fail "No started the main program"
xdotool mousemove "$validate_x" "$validate_y" click 1
wait_until 30 window_shows Avertissement || fail "the validate button asks nothing the second time"
answer Avertissement Tab space
wait_for_end 60
((launcher_status == 0)) || fail "the launcher ended with status $launcher_status"
wait_until 30 starts_are 1 || fail "the main program was started $(starts) times"
same_bytes "$choice" <(records 100 "Windows 7" "W7"; tail -c +201 "$work/choice.before")
same_bytes "$marker" <(records 10 "1"; tail -c +11 "$work/marker.before")
step "validate: No keeps everything, Yes writes Windows 7 / W7 over the old records and hands off"
step "passed"
