#!/usr/bin/env bash
# 1024 x 768: the resolution notice and its Quitter link, without a launch
# marker and with one that holds "1".
source "$(dirname "$0")/lib.sh"

start_screen 1024x768
stand_in_on_search_path
# Without a marker, none is created; with a marker that holds "1", the
# notice shows all the same and nothing starts.
for case in no-marker marker-1; do
    fresh_run_dir
    [[ $case == marker-1 ]] && records 10 "1" >"$marker"
    start_launcher
    expect_window_at "212,184 600x400" "$case: notice"
    xdotool mousemove 212 184
    shot "notice-$case" 212 184 600 400
    # Outside the resolution text the window is the core's frame; the
    # text itself is Windows' Arial in the label's colour.
    "$expected_frame" "$work/notice.ppm" 1024 768 96 0 0
    outside=$(differing_pixels "$shots/notice-$case.png" "$work/notice.ppm" 600 226 0 0)
    outside=$((outside + $(differing_pixels "$shots/notice-$case.png" "$work/notice.ppm" 600 136 0 264)))
    ((outside == 0)) || fail "$case: the notice differs from the core's frame in $outside pixels"
    convert "$shots/notice-$case.png" -crop 123x38+477+226 +repage "$work/resol.png"
    ink=$(pixels_of_colour "$work/resol.png" "rgb(0,192,192)")
    ((ink > 40)) || fail "$case: the resolution text shows $ink pixels of its colour"
    xdotool mousemove $((212 + 560)) $((184 + 390)) click 1
    wait_for_end 30
    ((launcher_status == 0)) || fail "$case: Quitter ended with status $launcher_status"
    [[ $(starts) == 0 ]] || fail "$case: the notice started the main program"
    if [[ $case == no-marker ]]; then
        [[ ! -e $marker ]] || fail "$case: the notice created a marker"
    else
        same_bytes "$marker" <(records 10 "1")
    fi
    step "notice, $case: shown at 212,184, Quitter ends it"
done
step "passed"
