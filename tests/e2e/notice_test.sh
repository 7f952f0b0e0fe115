# The resolution notice on a 1024 x 768 screen, with and without a launch
# marker that holds "1": where it shows, the notice picture with the screen's
# resolution written after its sentence, and Quitter (or the desktop's close)
# ending the launcher without reading, creating or changing the marker. On a
# French desktop the notice is the same to the pixel: its numbers keep "."
# (the last row).
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768
stand_in

for row in "none Quitter" "holds_one Quitter" "none close" "none Quitter French"; do
    read -r marker leave desktop <<<"$row"
    rm -f "$MARKER_FILE"
    [[ $marker == holds_one ]] && records 10 "1" >"$MARKER_FILE"
    LAUNCH_THROUGH=()
    [[ $desktop == French ]] && LAUNCH_THROUGH=(env -u LC_ALL -u LC_NUMERIC LANG=fr_FR.UTF-8)
    launch
    wait_window
    [[ "$X,$Y,$WIDTH,$HEIGHT" == "212,184,600,400" ]] ||
        fail "($marker) the notice lies at $X,$Y, $WIDTH x $HEIGHT"
    # The picture everywhere but where the resolution is written, at (477, 234).
    expect_picture 0 0 notice except 477 234 123 30
    "$TOOL" grab "$X" "$Y" "$WIDTH" "$HEIGHT" "$WORK/notice.ppm"
    ink=$("$TOOL" colour "$WORK/notice.ppm" 477 234 123 30 0 192 192 40)
    ((ink > 30)) || fail "($marker) no resolution text in the notice's colour ($ink pixels)"
    ink_before=$("$TOOL" colour "$WORK/notice.ppm" 0 0 477 400 0 192 192 40)
    ((ink_before == 0)) || fail "($marker) the resolution text starts left of its place"
    [[ $row == "none Quitter" ]] && save_shot notice && cp "$WORK/notice.ppm" "$WORK/notice-c.ppm"
    [[ $desktop != French ]] || cmp -s "$WORK/notice.ppm" "$WORK/notice-c.ppm" ||
        fail "on a French desktop the notice differs (its resolution text?)"

    if [[ $leave == Quitter ]]; then click_at 560 388; else "$TOOL" close "$WIN"; fi
    wait_gone
    ((STATUS == 0)) || fail "($marker) $leave ended the launcher with status $STATUS"
    [[ $(starts) == 0 ]] || fail "($marker) the main program was started"
    if [[ $marker == none ]]; then
        [[ ! -e $MARKER_FILE ]] || fail "the notice created a launch marker"
    else
        expect_file "$MARKER_FILE" 10 "1"
    fi
done
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"
echo "notice: ok"
