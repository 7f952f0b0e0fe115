#!/usr/bin/env bash
# End-to-end tests of the Windows program under Wine, on Xvfb screens of
# their own, driven with xdotool and looked at with screenshots.
#
# usage: wine_e2e.sh SCENARIO WINDOWS_BUILD_DIR WORK_DIR [TOOLS_DIR]
# (TOOLS_DIR holds the Linux helpers expected_frame, expected_box,
# expected_cursor and cursor_probe)
#   prefix     a fresh Wine prefix in WORK_DIR, shared by the scenarios
#   chooser    1920 x 1080: the chooser, the Windows XP confirmation (No,
#              then Yes), the files, the stand-in main program, the hand-off
#   notice     1024 x 768: the resolution notice and its Quitter link
#   faults     1920 x 1080: a confirmed choice with no Lancement.exe to start,
#              a folder in the launch marker's place, a Lancement.exe that is
#              not a program
#   dpi-120    1920 x 1080 at 120 dpi: the window in twips, the zones in reach
#   seven      1920 x 1080: the Windows 7 panel, its link and its validate button
#   cleanup    ends the prefix's Wine processes
# Screenshots stay in WORK_DIR/shots.
set -euo pipefail

scenario=$1
win_build=$(realpath "$2")
work=$3
tools=${4:-}
expected_frame=$tools/expected_frame
expected_cursor=$tools/expected_cursor
cursor_probe=$tools/cursor_probe
expected_box=$tools/expected_box
box_reader_exe=$win_build/test-tools/box_reader.exe
launcher_exe=$win_build/launcher.exe
stand_in_exe=$win_build/stand-in/Lancement.exe

export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
shots=$work/shots

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
step() { local ms=$(($(now_ms) - t0)); printf '[%3d.%03ds] %s\n' $((ms / 1000)) $((ms % 1000)) "$*"; }
fail() {
    echo "FAIL: $*" >&2
    [[ -n ${DISPLAY:-} ]] && import -window root "$shots/$scenario-failure.png" 2>/dev/null || true
    exit 1
}
t0=$(now_ms)

# Polls a condition every 0.1 s for at most $1 seconds.
wait_until() {
    local limit=$1
    shift
    local deadline=$(($(date +%s) + limit))
    until "$@"; do
        (($(date +%s) < deadline)) || return 1
        sleep 0.1
    done
}

pids=()
cleanup_children() {
    local p
    # Wine's processes first, while their screen is still there.
    [[ -d $WINEPREFIX ]] && wineserver -k 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup_children EXIT

# A screen of its own, on a display number the server picks itself.
start_screen() {
    local fd_file=$work/$scenario.display
    rm -f "$fd_file"
    Xvfb -displayfd 7 -screen 0 "$1x$2x24" -nolisten tcp 7>"$fd_file" 2>"$work/$scenario.xvfb.log" &
    pids+=($!)
    wait_until 20 test -s "$fd_file" || fail "Xvfb did not start"
    export DISPLAY=:$(cat "$fd_file")
    wait_until 20 screen_answers || fail "Xvfb does not answer"
}
screen_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# Every window that appears on the screen from now on, as X map events.
watches=0
start_map_watch() {
    [[ -n ${watch_pid:-} ]] && kill "$watch_pid" 2>/dev/null || true
    watches=$((watches + 1))
    map_log=$work/$scenario.maps$watches
    xev -root -event substructure >"$map_log" 2>&1 &
    watch_pid=$!
    pids+=($watch_pid)
    # A probe window shows when the watch is listening; one that mapped
    # before the watch listened is tried again.
    local try probe seen=no
    for try in 1 2 3 4 5 6 7 8 9 10; do
        xev -name wine-e2e-probe -geometry 10x10+0+0 >/dev/null 2>&1 &
        probe=$!
        wait_until 2 grep -q '^MapNotify' "$map_log" && seen=yes
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        [[ $seen == yes ]] && break
    done
    [[ $seen == yes ]] || fail "the map watch does not see windows"
    maps_before=$(grep -c '^MapNotify' "$map_log")
}
maps_since_watch() { echo $(($(grep -c '^MapNotify' "$map_log") - maps_before)); }

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# Waits for the launcher's window and checks where it lies; its id in WIN.
expect_window_at() {  # "X,Y WxH" WHAT
    wait_until 60 window_shows Vista || fail "no $2 window"
    WIN=$(visible_window Vista)
    [[ $(geometry "$WIN") == "$1" ]] || fail "$2 at $(geometry "$WIN")"
}
window_shows() { [[ -n $(visible_window "$1") ]]; }
window_gone() { [[ -z $(visible_window "$1") ]]; }
# Answers a box from the keyboard, as a user would: box NAME KEY...
answer() {
    local box
    box=$(visible_window "$1")
    shift
    # No window manager gives the box the focus: the test does.
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key "$@"
}
running() { kill -0 "$launcher_pid" 2>/dev/null; }
not_running() { ! running; }

# Starts the launcher in the current directory, in the background.
start_launcher() {
    wine "$launcher_exe" >"$work/$scenario.wine.log" 2>&1 &
    launcher_pid=$!
}
# Waits for the launcher to end; its exit status is left in $launcher_status.
wait_for_end() {
    wait_until "$1" not_running || fail "the launcher did not end"
    launcher_status=0
    wait "$launcher_pid" || launcher_status=$?
}

# Window geometry as "X,Y WxH".
geometry() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y ${WIDTH}x$HEIGHT"
}

# Screenshot of a screen rectangle: shot NAME X Y W H
shot() {
    import -window root "$shots/$1-screen.png"
    convert "$shots/$1-screen.png" -crop "$4x$5+$2+$3" +repage "$shots/$1.png"
    rm -f "$shots/$1-screen.png"
}
# How many pixels of two pictures differ (in an optional region W H X Y).
differing_pixels() {
    local a=$1 b=$2
    if (($# > 2)); then
        convert "$a" -crop "$3x$4+$5+$6" +repage "$work/a.png"
        convert "$b" -crop "$3x$4+$5+$6" +repage "$work/b.png"
        a=$work/a.png b=$work/b.png
    fi
    compare -metric AE "$a" "$b" null: 2>&1 || true
}
# Pixels of exactly one colour in a picture.
pixels_of_colour() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}

hex() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }
# A string record: count, text and zero filler up to the record length.
record() {
    local text=$1 length=$2
    printf "\\x$(printf %02x $((${#text} & 255)))\\x$(printf %02x $((${#text} >> 8)))%s" "$text"
    head -c $((length - 2 - ${#text})) /dev/zero
}
# same_bytes FILE EXPECTED: the file holds exactly the expected bytes (the
# expected side may be a pipe, read once).
same_bytes() {
    cat "$2" >"$work/expected.bin"
    cmp -s "$1" "$work/expected.bin" || fail "$1: $(hex "$1") is not $(hex "$work/expected.bin")"
}

# The stand-in main program, in a folder of Wine's program search path.
stand_in_on_search_path() {
    local dir=$work/$scenario-bin
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$stand_in_exe" "$dir/Lancement.exe"
    export WINEPATH=$(winepath -w "$dir")
    started_log=$dir/started.txt
}
starts() { [[ -f $started_log ]] && wc -l <"$started_log" || echo 0; }
# The main program writes its line a moment after the launcher has ended.
starts_are() { [[ $(starts) == "$1" ]]; }

fresh_run_dir() {
    run=$work/$scenario-run
    rm -rf "$run"
    mkdir -p "$run"
    cd "$run"
}

choice=SystèmeStart.vrk
marker=LanceProgramme.tmp

scenario_prefix() {
    # Everything of an earlier run goes: prefix, screenshots, run folders.
    [[ $(basename "$work") == wine-e2e ]] || fail "the work folder must be called wine-e2e"
    rm -rf "$work"
    mkdir -p "$work" "$shots"
    start_screen 1024 768
    wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(tail -3 "$work/wineboot.log")"
    wineserver -w
    step "prefix ready"
}

scenario_chooser() {
    start_screen 1920 1080
    stand_in_on_search_path
    fresh_run_dir
    start_map_watch
    start_launcher
    expect_window_at "660,200 600x680" chooser
    step "chooser shown"
    local win=$WIN
    [[ -f $marker && ! -s $marker && ! -e $choice ]] || fail "a first start leaves an empty marker only"
    # What Wine tells the X desktop of the window: no taskbar entry, no
    # decorations, a fixed size and the 32 x 32 window icon.
    local props
    props=$(xprop -id "$win")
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
    local TIP_X TIP_Y TIP_WIDTH TIP_HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$tip" | sed 's/^/TIP_/')"
    shot tooltip-quit "$TIP_X" "$TIP_Y" "$TIP_WIDTH" "$TIP_HEIGHT"
    (($(pixels_of_colour "$shots/tooltip-quit.png" "rgb(0,0,0)") > 20)) || fail "the tooltip shows no text"
    step "tooltip over the quit zone"

    # No (Enter: the default button) writes nothing and the window stays.
    xdotool mousemove $((660 + 150)) $((200 + 293)) click 1
    wait_until 30 window_shows Avertissement || fail "no Avertissement box"
    local box
    box=$(visible_window Avertissement)
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
    shot xp-question "$BOX_X" "$BOX_Y" "$BOX_WIDTH" "$BOX_HEIGHT"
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
    window_shows Vista || fail "the chooser went away on No"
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
    { record "Windows XP" 100; record "XP" 100; } >"$work/choice.expected"
    record "1" 10 >"$work/marker.expected"
    same_bytes "$choice" "$work/choice.expected"
    same_bytes "$marker" "$work/marker.expected"
    local expected_start
    expected_start="$(winepath -w "$run")|1|Lancement.exe"
    [[ $(tr -d '\r' <"$started_log") == "$expected_start" ]] || fail "started: $(cat "$started_log"), not $expected_start"
    (($(maps_since_watch) > 0)) || fail "the map watch saw none of the chooser's windows"
    step "Yes: files written, main program started once, launcher ended"

    # The next start hands off at once: no window ever maps.
    wineserver -w 2>/dev/null || true
    start_map_watch
    start_launcher
    wait_for_end 60
    ((launcher_status == 0)) || fail "the hand-off ended with status $launcher_status"
    wait_until 30 starts_are 2 || fail "the hand-off started the main program $(starts) times in all"
    same_bytes "$choice" "$work/choice.expected"
    same_bytes "$marker" "$work/marker.expected"
    (($(maps_since_watch) == 0)) || fail "the hand-off mapped $(maps_since_watch) windows"
    step "hand-off: main program started, no window mapped"
}

# frame_matches NAME EXPECTED [X Y W H]: the window's screenshot is the frame.
frame_matches() {
    shot "$1" "${3:-660}" "${4:-200}" "${5:-600}" "${6:-680}"
    diff=$(differing_pixels "$shots/$1.png" "$2")
    [[ $diff == 0 ]]
}

# read_box TITLE OUT: the buttons, default button and text of a shown box.
read_box() {
    rm -f "$2"
    wine "$box_reader_exe" "$1" "$(winepath -w "$2")" || fail "box_reader finds no $1 box"
}
# The fatal error box: OK alone, the system's error number and its text,
# its inserts filled (no %1 left).
fatal_box_says() {
    read_box Lanceur "$work/fatal-box.txt"
    [[ $(head -2 "$work/fatal-box.txt" | tr '\n' ' ') == "buttons: 1 default: 1 " ]] ||
        fail "the error box has $(head -2 "$work/fatal-box.txt" | tr '\n' ' ')"
    [[ $(sed -n 3p "$work/fatal-box.txt") == "Erreur d'exécution $1 :" && -n $(sed -n 5p "$work/fatal-box.txt") ]] ||
        fail "the error box says: $(tail -n +3 "$work/fatal-box.txt")"
    ! grep -q '%[0-9]' "$work/fatal-box.txt" || fail "the error box shows a raw insert: $(tail -n +3 "$work/fatal-box.txt")"
}

# cursor_is hand|coloured_hand: the pointer shows that embedded image.
cursor_is() {
    cursor_seen=$("$cursor_probe" "$work/cursor.ppm")
    [[ $cursor_seen == "32 32 16 16" ]] && [[ $(differing_pixels "$work/cursor.ppm" "$work/$1.ppm") == 0 ]]
}
cursor_is_not_a_hand() {
    cursor_seen=$("$cursor_probe" "$work/cursor.ppm")
    [[ $cursor_seen != "32 32 16 16" ]] ||
        { [[ $(differing_pixels "$work/cursor.ppm" "$work/hand.ppm") != 0 ]] &&
          [[ $(differing_pixels "$work/cursor.ppm" "$work/coloured_hand.ppm") != 0 ]]; }
}

# A visible window of the launcher's other than its own window and boxes.
tooltip_shows() {
    local w
    tip=
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        [[ -z $(xdotool getwindowname "$w" 2>/dev/null) ]] || continue
        local WINDOW X Y WIDTH HEIGHT SCREEN
        eval "$(xdotool getwindowgeometry --shell "$w")"
        # The root window has no name either.
        ((WIDTH < 400 && HEIGHT < 100)) && tip=$w && return 0
    done
    return 1
}

scenario_notice() {
    start_screen 1024 768
    stand_in_on_search_path
    # Without a marker, none is created; with a marker that holds "1", the
    # notice shows all the same and nothing starts.
    local case
    for case in no-marker marker-1; do
        fresh_run_dir
        [[ $case == marker-1 ]] && record "1" 10 >"$marker"
        start_launcher
        expect_window_at "212,184 600x400" "$case: notice"
        xdotool mousemove 212 184
        shot "notice-$case" 212 184 600 400
        # Outside the resolution text the window is the core's frame; the
        # text itself is Windows' Arial in the label's colour.
        "$expected_frame" "$work/notice.ppm" 1024 768 96 0 0
        local outside
        outside=$(differing_pixels "$shots/notice-$case.png" "$work/notice.ppm" 600 226 0 0)
        outside=$((outside + $(differing_pixels "$shots/notice-$case.png" "$work/notice.ppm" 600 136 0 264)))
        ((outside == 0)) || fail "$case: the notice differs from the core's frame in $outside pixels"
        convert "$shots/notice-$case.png" -crop 123x38+477+226 +repage "$work/resol.png"
        local ink
        ink=$(pixels_of_colour "$work/resol.png" "rgb(0,192,192)")
        ((ink > 40)) || fail "$case: the resolution text shows $ink pixels of its colour"
        xdotool mousemove $((212 + 560)) $((184 + 390)) click 1
        wait_for_end 30
        ((launcher_status == 0)) || fail "$case: Quitter ended with status $launcher_status"
        [[ $(starts) == 0 ]] || fail "$case: the notice started the main program"
        if [[ $case == no-marker ]]; then
            [[ ! -e $marker ]] || fail "$case: the notice created a marker"
        else
            same_bytes "$marker" <(record "1" 10)
        fi
        step "notice, $case: shown at 212,184, Quitter ends it"
    done
}

scenario_faults() {
    start_screen 1920 1080
    unset WINEPATH
    started_log=/nonexistent
    fresh_run_dir
    start_launcher
    wait_until 60 window_shows Vista || fail "no chooser window"
    xdotool mousemove $((660 + 150)) $((200 + 293)) click 1
    wait_until 30 window_shows Avertissement || fail "no Avertissement box"
    answer Avertissement Tab space
    wait_until 30 window_shows Lanceur || fail "no fatal error box"
    local box
    box=$(visible_window Lanceur)
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
    shot fatal-error "$BOX_X" "$BOX_Y" "$BOX_WIDTH" "$BOX_HEIGHT"
    fatal_box_says 2  # ERROR_FILE_NOT_FOUND
    answer Lanceur Return
    wait_for_end 30
    ((launcher_status == 1)) || fail "the fatal error ended with status $launcher_status"
    same_bytes "$marker" <(record "1" 10)
    [[ $(stat -c %s "$choice") == 200 ]] || fail "the choice file is not written"
    step "no main program: fatal error box, the launcher ends, the marker holds 1"

    # Every later start ends the same way, without the chooser.
    start_map_watch
    start_launcher
    wait_until 60 window_shows Lanceur || fail "no fatal error box at the next start"
    window_shows Vista && fail "the chooser showed"
    fatal_box_says 2
    answer Lanceur Return
    wait_for_end 30
    ((launcher_status == 1)) || fail "the next start ended with status $launcher_status"
    step "next start: the fatal error box again, no chooser"

    # A folder where the launch marker should be: the file cannot be opened,
    # the error box tells so before any window, and the launcher ends.
    fresh_run_dir
    mkdir "$marker"
    start_launcher
    wait_until 60 window_shows Lanceur || fail "no fatal error box for a folder in the marker's place"
    window_shows Vista && fail "the chooser showed"
    box=$(visible_window Lanceur)
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
    shot fatal-error-marker "$BOX_X" "$BOX_Y" "$BOX_WIDTH" "$BOX_HEIGHT"
    fatal_box_says 5  # ERROR_ACCESS_DENIED
    answer Lanceur Return
    wait_for_end 30
    ((launcher_status == 1)) || fail "the marker failure ended with status $launcher_status"
    [[ -d $marker && ! -e $choice ]] || fail "the folder was changed or a choice written"
    step "a folder in the marker's place: the fatal error box, no window"

    # A Lancement.exe that is not a program: the hand-off fails, and the
    # system's text names the program the command line starts.
    fresh_run_dir
    local bin=$work/$scenario-bin
    rm -rf "$bin"
    mkdir -p "$bin"
    echo "pas un programme" >"$bin/Lancement.exe"
    export WINEPATH=$(winepath -w "$bin")
    record "1" 10 >"$marker"
    start_launcher
    wait_until 60 window_shows Lanceur || fail "no fatal error box for a Lancement.exe that is not a program"
    box=$(visible_window Lanceur)
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
    shot fatal-error-bad-exe "$BOX_X" "$BOX_Y" "$BOX_WIDTH" "$BOX_HEIGHT"
    fatal_box_says 193  # ERROR_BAD_EXE_FORMAT
    grep -q 'Lancement\.exe' <<<"$(sed -n '5,$p' "$work/fatal-box.txt")" ||
        fail "the error box does not name Lancement.exe: $(tail -n +3 "$work/fatal-box.txt")"
    answer Lanceur Return
    wait_for_end 30
    ((launcher_status == 1)) || fail "the failed hand-off ended with status $launcher_status"
    same_bytes "$marker" <(record "1" 10)
    step "a Lancement.exe that is not a program: the error box names it"
}

# At 120 dpi (12 twips a pixel) the window keeps its twips: 750 x 850 px,
# centred, the start picture in its top left corner and the zones a quarter
# further out, where the clicks land.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot set $1 dpi"
    wineserver -w
}
scenario_dpi_120() {
    start_screen 1920 1080
    stand_in_on_search_path
    trap 'set_dpi 96; cleanup_children' EXIT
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
}

# The whole Windows 7 path: the panel opens over the list, its link starts
# the User Accounts applet minimized, its validate button asks, No keeps
# everything, Yes writes "Windows 7" and "W7" and hands off.
scenario_seven() {
    start_screen 1920 1080
    stand_in_on_search_path
    fresh_run_dir
    # A stand-in rundll32.exe in the current directory, which Windows'
    # program search looks at before the system folder.
    cp "$stand_in_exe" rundll32.exe
    local applet_log=$run/started.txt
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
    local expected_applet
    expected_applet="$(winepath -w "$run")|2|rundll32.exe shell32.dll,Control_RunDLL nusrmgr.cpl"
    [[ $(tr -d '\r' <"$applet_log") == "$expected_applet" ]] || fail "the link started: $(cat "$applet_log")"
    window_shows "Erreur inconnue" && fail "a box followed a start that worked"
    step "the link started the User Accounts applet minimized"

    local validate_x=$((660 + 517)) validate_y=$((200 + 447))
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
    same_bytes "$choice" <(record "Windows 7" 100; record "W7" 100; tail -c +201 "$work/choice.before")
    same_bytes "$marker" <(record "1" 10; tail -c +11 "$work/marker.before")
    step "validate: No keeps everything, Yes writes Windows 7 / W7 over the old records and hands off"
}

scenario_cleanup() {
    [[ -d $WINEPREFIX ]] && wineserver -k 2>/dev/null || true
}

mkdir -p "$work" "$shots"
case $scenario in
    prefix) scenario_prefix ;;
    chooser) scenario_chooser ;;
    notice) scenario_notice ;;
    faults) scenario_faults ;;
    dpi-120) scenario_dpi_120 ;;
    seven) scenario_seven ;;
    cleanup) scenario_cleanup ;;
    *) fail "unknown scenario $scenario" ;;
esac
step "passed"
