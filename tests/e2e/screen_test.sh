# Where the chooser shows and how large, from the screen the launcher reads:
# the desktop's font scaling (Xft.dpi among the root window's resources)
# sizes it, a setting no screen has counts as 96 dpi, and without RandR the
# whole X screen is the monitor it is centred on. With several monitors the
# chooser and the notice are centred on the primary one wherever it lies in
# the X screen (right of and lower than another here), and the notice gives
# the primary monitor's resolution.
source "$(dirname "$0")/lib.sh"
stand_in

# The window's place and size once the root window holds RESOURCES.
expect_chooser() {  # RESOURCES X,Y,WIDTH,HEIGHT
    rm -f "$MARKER_FILE"
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$1"
    launch
    wait_window
    [[ "$X,$Y,$WIDTH,$HEIGHT" == "$2" ]] ||
        fail "with the resources [$1] the window lies at $X,$Y, $WIDTH x $HEIGHT, not $2"
    kill "$LPID"
    wait "$LPID" 2>/dev/null || true
    LPID=
}

# Without -noreset the server forgets the resources as soon as the client
# that set them leaves.
start_xvfb 1920x1080 -noreset
while IFS='|' read -r resources place; do
    expect_chooser "$(printf "$resources")" "$place"
done <<'CASES'
Xcursor.size:\t24\nXft.dpi:\t120\nXft.hinting:\t1\n|585,115,750,850
Xft.dpi: 0|660,200,600,680
Xft.dpi: 5000|660,200,600,680
Xft.dpi: large|660,200,600,680
CASES

kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
start_xvfb 3200x1392
"$TOOL" monitors 1280x1024+0+0 '*1920x1080+1280+312'
expect_chooser "Xft.dpi: 96" "1940,512,600,680"
"$TOOL" monitors '*1024x768+2176+624' 2176x1392+0+0
expect_chooser "Xft.dpi: 96" "2388,808,600,400"
launch
wait_window
expect_picture 0 0 notice except 477 234 123 30
"$TOOL" grab "$X" "$Y" "$WIDTH" "$HEIGHT" "$WORK/notice.ppm"
ink=$("$TOOL" colour "$WORK/notice.ppm" 477 234 123 30 0 192 192 40)
((ink > 30)) || fail "no resolution text in the notice on the primary monitor ($ink pixels)"
kill "$LPID"
wait "$LPID" 2>/dev/null || true
LPID=

kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
start_xvfb 1280x1024 -noreset -extension RANDR
expect_chooser "Xft.dpi: 96" "340,172,600,680"
echo "screen: ok"
