# shellcheck shell=bash
# The Windows program's end-to-end suites under Wine: their common steps. Each
# scenario has a screen of its own (an Xvfb on a display number the server
# picks) and a run folder of its own; the Wine prefix is shared (the prefix
# fixture makes it) and so one scenario runs at a time. Waits poll for what
# the launcher shows, each for a bounded time, and a scenario that fails says
# where: fail's message, or for any other exit the command, its file and line,
# and the step it was at; its watchdog ends it in time with a word. What the
# suite shares with the Linux program's (failures that say where, bounded
# waits, the screen, window searches, record bytes) is tests/lib/end_to_end.sh.
#
# The 32-bit half of Wine is the private one of scripts/set-up-wine32.sh,
# which runs 32-bit processes under qemu; every Wine process of the tests
# starts through its loaders, so that 32-bit programs start at all.
#
# A scenario script is run as:
#   bash SCENARIO.sh PROGRAM WINDOWS_TOOLS_BUILD WORK_DIR LINUX_TOOLS_DIR
# PROGRAM is the launcher.exe under test; WINDOWS_TOOLS_BUILD the cross build
# that holds the stand-in main program (stand-in/Lancement.exe) and the box
# reader (test-tools/box_reader.exe); WORK_DIR holds the prefix, the run
# folders and the screenshots (WORK_DIR/shots); LINUX_TOOLS_DIR holds
# expected_frame, expected_box, expected_cursor and cursor_probe.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/end_to_end.sh"

scenario=$(basename "$0" .sh)
scenario=${scenario%_test}
launcher_exe=$(realpath "$1")
tools_build=$(realpath "$2")
work=$(realpath -m "$3")
tools=$(realpath -m "${4:-.}")
expected_frame=$tools/expected_frame
expected_cursor=$tools/expected_cursor
cursor_probe=$tools/cursor_probe
expected_box=$tools/expected_box
box_reader_exe=$tools_build/test-tools/box_reader.exe
stand_in_exe=$tools_build/stand-in/Lancement.exe
repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
shots=$work/shots
# The work folder is shared: each scenario's files carry its name.
SCRATCH=$work/$scenario.
mkdir -p "$work" "$shots"

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
t0=$(now_ms)
last_step="(none yet)"
step() {
    local ms=$(($(now_ms) - t0))
    last_step=$*
    printf '[%3d.%03ds] %s\n' $((ms / 1000)) $((ms % 1000)) "$*"
}

# A failure shows the screen and the windows on it, and the step it came at.
at_failure() {
    [[ -z ${shots:-} ]] || screen_at_failure "$shots/$scenario-failure.png"
    echo "last step: ${last_step:-(none yet)}" >&2
}

pids=()
cleanup_children() {
    local p
    # Wine's processes first, while their screen is still there.
    [[ -d $WINEPREFIX ]] && timeout 30 wineserver -k 2>/dev/null || true
    for p in "${pids[@]}" $XVFB_PID; do kill "$p" 2>/dev/null || true; done
}

watchdog=
stop_watchdog() {
    [[ -n $watchdog ]] || return 0
    kill $(ps -o pid= --ppid "$watchdog") "$watchdog" 2>/dev/null || true
    watchdog=
}
clean_up() {
    stop_watchdog
    cleanup_children
}
# ctest ends an overdue test with no word from it; the watchdog ends the
# scenario first, with one. WINE_E2E_TIMEOUT is the test's time in ctest; the
# shell takes the watchdog's signal once its command in the foreground has
# ended, and none of those waits longer than 60 s.
out_of_time() { fail "$scenario ran out of its time ($time_limit s); running: $BASH_COMMAND"; }
trap out_of_time TERM
time_limit=$((${WINE_E2E_TIMEOUT:-300} - 75))
{ sleep "$time_limit" && kill -TERM $$; } </dev/null >/dev/null 2>&1 &
watchdog=$!

# The program under test is the one users get: a 32-bit (i386) program file.
pe_header=$(od -An -tu4 -j60 -N4 "$launcher_exe" | tr -d ' ')
[[ $(od -An -tx1 -j$((pe_header + 4)) -N2 "$launcher_exe" | tr -d ' \n') == 4c01 ]] ||
    fail "$launcher_exe is not a 32-bit program file"

# The private Wine: its 64-bit loader starts 32-bit programs under qemu.
wine32=$(bash "$repository/scripts/set-up-wine32.sh" ${WINE32_SET_UP---check}) ||
    fail "the 32-bit Wine is not set up"
wine_loader=$wine32/root/usr/lib/wine/wine64
wine() { "$wine_loader" "$@"; }
# Windows' name of a folder.
winepath() { timeout 60 "$wine_loader" winepath "$@"; }

# Waits for the prefix's Wine processes to end, at most $1 seconds (with
# none running there is nothing to wait for).
wine_settles() { timeout "$1" wineserver -w 2>/dev/null || (($? != 124)); }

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

# The window's place and size in WIN_X, WIN_Y, WIN_WIDTH, WIN_HEIGHT; fails
# when the window has gone meanwhile.
window_geometry() {
    local shell
    shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$(sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=\([0-9]*\)$/WIN_\1=\2/p' <<<"$shell")"
}
# Window geometry as "X,Y WxH".
geometry() {
    window_geometry "$1" || fail "window $1 went away"
    echo "$WIN_X,$WIN_Y ${WIN_WIDTH}x$WIN_HEIGHT"
}
# Waits for the launcher's window and checks where it lies; its id in WIN.
expect_window_at() {  # "X,Y WxH" WHAT
    wait_until 60 window_shows Vista || fail "no $2 window"
    WIN=$FOUND
    [[ $(geometry "$WIN") == "$1" ]] || fail "$2 at $(geometry "$WIN")"
}
# A box by its title, waited for at most $2 seconds: its place and size in
# BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT.
wait_box() {  # TITLE SECONDS MESSAGE
    wait_until "$2" box_shows "$1" || fail "$3"
}
box_shows() {
    window_shows "$1" && window_geometry "$FOUND" || return 1
    BOX_X=$WIN_X BOX_Y=$WIN_Y BOX_WIDTH=$WIN_WIDTH BOX_HEIGHT=$WIN_HEIGHT
}
# Answers a box from the keyboard, as a user would: answer NAME KEY...
answer() {
    wait_until 10 window_shows "$1" || fail "no $1 box to answer"
    shift
    # No window manager gives the box the focus: the test does.
    xdotool windowfocus "$FOUND" 2>/dev/null || true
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

# Screenshot of a screen rectangle: shot NAME X Y W H
shot() { screenshot "$shots/$1.png" "${@:2}"; }
# Screenshot of the box found by wait_box.
shot_box() { shot "$1" "$BOX_X" "$BOX_Y" "$BOX_WIDTH" "$BOX_HEIGHT"; }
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
# frame_matches NAME EXPECTED [X Y W H]: the window's screenshot is the frame.
frame_matches() {
    shot "$1" "${3:-660}" "${4:-200}" "${5:-600}" "${6:-680}"
    diff=$(differing_pixels "$shots/$1.png" "$2")
    [[ $diff == 0 ]]
}

# The stand-in main program, in a folder of Wine's program search path.
stand_in_on_search_path() {
    local dir=$work/$scenario-bin
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$stand_in_exe" "$dir/Lancement.exe"
    WINEPATH=$(winepath -w "$dir") || fail "winepath does not name $dir"
    export WINEPATH
    # The main program writes its line a moment after the launcher has ended.
    STARTS=$dir/started.txt
}

fresh_run_dir() {
    run=$work/$scenario-run
    rm -rf "$run"
    mkdir -p "$run"
    cd "$run"
}

choice=SystèmeStart.vrk
marker=LanceProgramme.tmp

# read_box TITLE OUT: the buttons, default button and text of a shown box.
read_box() {
    local out
    rm -f "$2"
    out=$(winepath -w "$2") || fail "winepath does not name $2"
    timeout 60 "$wine_loader" "$box_reader_exe" "$1" "$out" || fail "box_reader finds no $1 box"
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

# A visible window of the launcher's other than its own window and boxes:
# its id in TIP and its place and size in WIN_X, WIN_Y, WIN_WIDTH, WIN_HEIGHT.
tooltip_shows() {
    local w name
    TIP=
    search_windows --name '' || return 1
    for w in $OUT; do
        name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
        [[ -z $name ]] || continue
        window_geometry "$w" || continue
        # The root window has no name either.
        ((WIN_WIDTH < 400 && WIN_HEIGHT < 100)) && TIP=$w && return 0
    done
    return 1
}
