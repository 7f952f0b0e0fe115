# The Windows 7 instruction panel on a 1920 x 1080 screen: where it opens and
# what it shows, the tooltip of its link, the link's failure box when
# rundll32.exe cannot be found, the back button closing the panel, and a
# second press on it ending the launcher with nothing written.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
stand_in

launch
wait_window
click_at 140 370

# The panel at (0, 174): the steps picture, its validate button at (482, 238).
expect_picture 0 174 seven_steps except 482 412 70 70
"$TOOL" grab $((X + 482)) $((Y + 412)) 70 70 "$WORK/validate.ppm"
"$TOOL" compare "$WORK/validate.ppm" 0 0 validate 2>/dev/null ||
    "$TOOL" compare "$WORK/validate.ppm" 0 0 validate_hover || fail "the validate button shows neither of its pictures"
save_shot seven-panel

# The link of step 1: a tooltip shows when the mouse rests on it.
# GTK's tooltip is a popup of its own, titled like the program.
tooltip_shown() { search_windows --name '^launcher$' && grep -qvx "$WIN" <<<"$OUT"; }
move_to 296 302
move_to 300 306
expect_cursor hand
wait_until 10 tooltip_shown || fail "no tooltip over the link"

# Its applet cannot start here: the box says so and closes with OK.
click_at 300 306
wait_dialog "Erreur inconnue"
expect_dialog_text "Erreur inconnue" "$("$TOOL" text user_accounts_failure)"
xdotool key Return
wait_until 10 window_gone "Erreur inconnue" || fail "the failure box did not close"
alive || fail "the launcher ended after the link's failure"

# Back closes the panel: the start picture shows again in the band.
click_at 40 140
expect_picture 80 174 start 80 174 520 320
alive || fail "the first press on back ended the launcher"
click_at 40 140
wait_gone
((STATUS == 0)) || fail "back ended the launcher with status $STATUS"
[[ $(starts) == 0 ]] || fail "the main program was started"
[[ ! -e $CHOICE_FILE && ! -s $MARKER_FILE ]] || fail "a record file was written"
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"
echo "seven_panel: ok"
