# The resolution notice at 144 dpi on a 1920 x 1080 screen (19200 x 10800
# twips, so the notice shows): the window keeps its twips and grows to
# 900 x 600 while the notice picture keeps its 600 x 400 pixels, and the
# start panel that shows beside and below it stays out of reach: no hand
# cursor, no hover marker, no box, no file; only Quitter ends the launcher.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
"$TOOL" resources "$(printf 'Xft.dpi:\t144\n')"
stand_in

launch
wait_window
[[ "$X,$Y,$WIDTH,$HEIGHT" == "510,240,900,600" ]] || fail "the notice lies at $X,$Y, $WIDTH x $HEIGHT"
expect_picture 0 0 notice except 477 234 123 30
sleep 0.5
"$TOOL" grab "$X" "$Y" "$WIDTH" "$HEIGHT" "$WORK/before.ppm"

# The Windows XP and Windows 7 zones lie below the notice picture at this
# density; their markers would show left of them, at x 50-109.
for place in "200 430" "150 540" "40 150"; do
    read -r px py <<<"$place"
    move_to "$px" "$py"
    expect_cursor other
    click_at "$px" "$py"
    sleep 0.5
    no_window --name "^(Avertissement|Information|Erreur)$" || fail "a click at $place brought up a box"
    alive || fail "a click at $place ended the launcher"
done
move_to 300 300
sleep 0.5
"$TOOL" grab "$X" "$Y" "$WIDTH" "$HEIGHT" "$WORK/after.ppm"
cmp -s "$WORK/before.ppm" "$WORK/after.ppm" || fail "the moves changed what the window shows"
[[ ! -e $MARKER_FILE && ! -e $CHOICE_FILE ]] || fail "the notice wrote a record file"

move_to 840 580
expect_cursor hand
click_at 840 580
wait_gone
((STATUS == 0)) || fail "Quitter ended the launcher with status $STATUS"
[[ $(starts) == 0 ]] || fail "the main program was started"
[[ ! -e $MARKER_FILE ]] || fail "the notice created a launch marker"
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"
echo "notice at 144 dpi: ok"
