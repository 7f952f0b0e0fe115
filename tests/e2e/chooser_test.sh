# The chooser on a 1920 x 1080 screen: where it shows and what, the hover
# marker and cursors, the Windows XP confirmation answered No and then Yes,
# the record files, the start of the main program, and the hand-off of the
# next start without any window.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
stand_in

launch
wait_window
[[ "$X,$Y,$WIDTH,$HEIGHT" == "660,200,600,680" ]] || fail "the chooser lies at $X,$Y, $WIDTH x $HEIGHT"
hints=$("$TOOL" hints "$WIN")
[[ $hints == "undecorated fixed_size skip_taskbar icon" ]] || fail "the chooser asks the desktop for: $hints"
# The start picture edge to edge, with the back button's picture on it.
expect_picture 0 0 start except 8 106 70 70
expect_picture 8 106 back
save_shot chooser
[[ -f $MARKER_FILE && ! -s $MARKER_FILE ]] || fail "the first start did not leave an empty launch marker"

# The Windows XP line: its marker shows beside it, the hand cursor over it
# (hot spot at the centre), the coloured hand over the header's left end.
move_to 120 293
expect_picture 33 271 marker
expect_cursor "hand 16 16"
move_to 100 20
expect_cursor "coloured_hand 16 16"
move_to 400 600
expect_cursor "other "

# The Windows 10 steps: an information box whose long lines wrap in a box of
# readable width; No by its mnemonic.
click_at 140 449
wait_dialog Information
expect_dialog_text Information "$("$TOOL" text prompt_windows_10)"
eval "$(xdotool getwindowgeometry --shell "$DIALOG" | sed 's/^/BOX_/')"
((BOX_WIDTH >= 300 && BOX_WIDTH <= 800 && BOX_HEIGHT < 1080)) || fail "the Windows 10 box is $BOX_WIDTH x $BOX_HEIGHT"
xdotool key alt+n
wait_until 10 window_gone Information || fail "Alt+N did not answer the box"
alive || fail "the launcher ended on No"

# No, by Enter: nothing is written and the chooser stays.
click_at 120 293
wait_dialog Avertissement
xdotool windowfocus --sync "$DIALOG"
xdotool key Return
wait_until 10 window_gone Avertissement || fail "Enter did not close the box"
alive || fail "the launcher ended on No"
[[ ! -e $CHOICE_FILE && ! -s $MARKER_FILE ]] || fail "No wrote a record file"
[[ $(starts) == 0 ]] || fail "No started the main program"

# The XP prompt; Escape and the close request leave the box open; Yes ends.
click_at 120 293
wait_dialog Avertissement
expect_dialog_text Avertissement "$("$TOOL" text prompt_windows_xp)"
xdotool key Escape
"$TOOL" close "$DIALOG"
sleep 0.5
dialog_shown Avertissement || fail "the Yes/No box closed without Yes or No"
[[ $(starts) == 0 ]] || fail "the main program started before Yes"
xdotool key alt+o
expect_handed_off "Windows XP" "XP"
[[ $(cat "$STARTS") == "started " ]] || fail "the main program got arguments: $(cat "$STARTS")"

# The next start hands off at once and never creates a window.
"$TOOL" watch >"$WORK/windows" &
WATCH_PID=$!
wait_until 10 grep -q ready "$WORK/windows" || fail "cannot watch the screen"
launch
wait_gone
((STATUS == 0)) || fail "the hand-off ended with status $STATUS"
wait_until 10 starts_are 2 || fail "the hand-off started the main program $(starts) times in all"
sleep 0.3
if grep -qv ready "$WORK/windows"; then fail "the hand-off made windows: $(grep -v ready "$WORK/windows")"; fi
expect_file "$MARKER_FILE" 10 "1"
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"
echo "chooser: ok"
