# The X server goes away under the chooser, and under a box: the launcher
# says so in one line on standard error, as it does without a display,
# and ends with status 1, having written nothing.
source "$(dirname "$0")/lib.sh"
stand_in

for under in chooser box; do
    rm -f "$MARKER_FILE" "$CHOICE_FILE"
    : >"$WORK/launcher.err"
    start_xvfb 1920x1080
    display=$DISPLAY
    launch
    wait_window
    if [[ $under == box ]]; then
        click_at 120 293
        wait_dialog Avertissement
    fi
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    unset DISPLAY
    wait_gone
    ((STATUS == 1)) || fail "the X server gone under the $under, the launcher ended with status $STATUS"
    expected="launcher: lost the connection to the X display \"$display\""
    [[ $(cat "$WORK/launcher.err") == "$expected" ]] ||
        fail "the X server gone under the $under, the launcher said [$(cat "$WORK/launcher.err")], not [$expected]"
    [[ ! -s $MARKER_FILE && ! -e $CHOICE_FILE && $(starts) == 0 ]] ||
        fail "the X server gone under the $under, the launcher wrote or started something"
done
echo "display lost: ok"
