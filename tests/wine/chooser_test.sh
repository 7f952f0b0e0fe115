#!/usr/bin/env bash
# 1920 x 1080: the chooser, what Wine tells the X desktop of its window, its
# frame, cursors and tooltip, the Windows XP confirmation (No, then Yes), the
# files, the stand-in main program, and the hand-off at the next start.
source "$(dirname "$0")/lib.sh"

start_screen 1920x1080
stand_in_on_search_path
fresh_run_dir
start_map_watch
start_launcher
expect_window_at "660,200 600x680" chooser
step "chooser shown"
win=$WIN
[[ -f $marker && ! -s $marker && ! -e $choice ]] || fail "a first start leaves an empty marker only"
# What Wine tells the X desktop of the window: no taskbar entry, no
# decorations, a fixed size and the 32 x 32 window icon.
props=$(xprop -id "$win") || fail "xprop cannot read the chooser's window"
grep -q '_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" || fail "the window has a taskbar entry"
grep -q '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x[0-9a-f]*, 0x[0-9a-f]*, 0x0,' <<<"$props" || fail "the window is decorated"
grep -q 'minimum size: 600 by 680' <<<"$props" && grep -q 'maximum size: 600 by 680' <<<"$props" ||
    fail "the window's size is not fixed"
grep -q 'Icon (32 x 32)' <<<"$props" || fail "the window has no 32 x 32 icon"

# The window shows the core's frame pixel for pixel, also after a move
# over the Windows XP line brings up its marker.
xdotool mousemove 660 200
"$expected_frame" "$work/chooser.ppm" 1920 1080 96 0 0
wait_until 10 frame_matches chooser "$work/chooser.ppm" || fail "chooser differs from the core's frame: $diff pixels"
xdotool mousemove $((660 + 150)) $((200 + 293))
"$expected_frame" "$work/chooser-xp.ppm" 1920 1080 96 0 0 150 293
wait_until 10 frame_matches chooser-xp "$work/chooser-xp.ppm" || fail "XP hover differs: $diff pixels"
step "frames match"

# The pointer over a version zone is the hand cursor and over the header's
# left end the coloured hand, both the embedded images with their hot
# spot at the centre; over bare background it is the system's arrow.
"$expected_cursor" "$work/hand.ppm" hand
"$expected_cursor" "$work/coloured_hand.ppm" coloured_hand
wait_until 10 cursor_is hand || fail "over the XP line the cursor is $cursor_seen"
xdotool mousemove $((660 + 100)) $((200 + 30))
wait_until 10 cursor_is coloured_hand || fail "over the header the cursor is $cursor_seen"
xdotool mousemove $((660 + 550)) $((200 + 600))
wait_until 10 cursor_is_not_a_hand || fail "over the background the cursor is $cursor_seen"
step "cursors: hand, coloured hand, arrow"

# Resting on the quit zone below the back button brings up its tooltip,
# a window of its own beside the pointer with dark text in it.
xdotool mousemove $((660 + 40)) $((200 + 200))
xdotool mousemove $((660 + 42)) $((200 + 202))
wait_until 10 tooltip_shows || fail "no tooltip over the quit zone"
shot tooltip-quit "$WIN_X" "$WIN_Y" "$WIN_WIDTH" "$WIN_HEIGHT"
(($(pixels_of_colour "$shots/tooltip-quit.png" "rgb(0,0,0)") > 20)) || fail "the tooltip shows no text"
step "tooltip over the quit zone"

# No (Enter: the default button) writes nothing and the window stays.
xdotool mousemove $((660 + 150)) $((200 + 293)) click 1
wait_box Avertissement 30 "no Avertissement box"
shot_box xp-question
# The box holds the core's prompt to the letter, line breaks included,
# with Yes and No and No as the default button.
[[ $("$expected_box" "$work/xp-box.expected" 1920 1080 150 293) == Avertissement ]] ||
    fail "the core's XP box is not titled Avertissement"
read_box Avertissement "$work/xp-box.txt"
cmp -s "$work/xp-box.txt" "$work/xp-box.expected" ||
    fail "the XP box shows: $(cat "$work/xp-box.txt"); the core asked: $(cat "$work/xp-box.expected")"
answer Avertissement Return
wait_until 30 window_gone Avertissement || fail "the box stays after Enter"
running || fail "the launcher ended on No"
wait_until 10 window_shows Vista || fail "the chooser went away on No"
[[ ! -s $marker && ! -e $choice && $(starts) == 0 ]] || fail "No wrote or started something"
step "No: nothing written"

# Yes (the other button) writes both files, starts the main program once
# and ends the launcher.
xdotool mousemove $((660 + 150)) $((200 + 293)) click 1
wait_until 30 window_shows Avertissement || fail "no Avertissement box the second time"
answer Avertissement Tab space
wait_for_end 60
((launcher_status == 0)) || fail "the launcher ended with status $launcher_status"
wait_until 30 starts_are 1 || fail "the main program was started $(starts) times"
records 100 "Windows XP" "XP" >"$work/choice.expected"
records 10 "1" >"$work/marker.expected"
same_bytes "$choice" "$work/choice.expected"
same_bytes "$marker" "$work/marker.expected"
run_windows=$(winepath -w "$run") || fail "winepath does not name $run"
expected_start="$run_windows|1|Lancement.exe"
[[ $(tr -d '\r' <"$STARTS") == "$expected_start" ]] || fail "started: $(cat "$STARTS"), not $expected_start"
(($(maps_since_watch) > 0)) || fail "the map watch saw none of the chooser's windows"
step "Yes: files written, main program started once, launcher ended"

# The next start hands off at once: no window ever maps.
wine_settles 60 || fail "Wine's processes of the first start did not end"
start_map_watch
start_launcher
wait_for_end 60
((launcher_status == 0)) || fail "the hand-off ended with status $launcher_status"
wait_until 30 starts_are 2 || fail "the hand-off started the main program $(starts) times in all"
same_bytes "$choice" "$work/choice.expected"
same_bytes "$marker" "$work/marker.expected"
(($(maps_since_watch) == 0)) || fail "the hand-off mapped $(maps_since_watch) windows"
step "hand-off: main program started, no window mapped"
step "passed"
