# The Linux program's end-to-end suite: a fresh directory and a fresh Xvfb for
# each test, a stand-in main program that records each start, and waits that
# poll for what the launcher shows instead of sleeping a fixed time. What it
# shares with the Wine suite (failures that say where, bounded waits, the
# screen, window searches, record bytes) is tests/lib/end_to_end.sh.
#
# A test script is run as: bash TEST.sh LAUNCHER E2E_TOOL SHOTS_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/end_to_end.sh"

LAUNCHER=$(realpath "$1")
TOOL=$(realpath "$2")
SHOTS=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/launcher-e2e.XXXXXX")
RUN=$WORK/run        # the launcher's current directory
BIN=$WORK/bin        # holds the stand-in main program
STARTS=$WORK/starts  # one line per start of the stand-in
SCRATCH=$WORK/
mkdir -p "$RUN" "$BIN" "$WORK/empty"
LAUNCHER_PATH="$BIN:/usr/bin:/bin"
LPID= WATCH_PID=
CHOICE_FILE="$RUN/SystèmeStart.vrk"
MARKER_FILE="$RUN/LanceProgramme.tmp"

# A failure shows the screen, the windows on it and whether the launcher
# still runs, and what the launcher wrote on its standard error.
at_failure() {
    screen_at_failure "$WORK/screen.png"
    if [[ -n ${DISPLAY:-} && -n $XVFB_PID && -n $LPID ]]; then
        if alive; then echo "the launcher is running" >&2; else echo "the launcher has ended" >&2; fi
    fi
    if [[ -s $WORK/launcher.err ]]; then
        echo "launcher's standard error:" >&2
        cat "$WORK/launcher.err" >&2
    fi
}

clean_up() {  # STATUS
    for pid in $LPID $WATCH_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if (($1 == 0)); then rm -rf "$WORK"; else echo "kept $WORK" >&2; fi
}

# A fresh Xvfb of size $1 with the further options given, the pointer in
# its corner. It keeps its state (the resource database) when its last
# client goes: a test sets the desktop's resources before the launcher starts.
start_xvfb() {
    start_screen "$1" -noreset "${@:2}"
    xdotool mousemove 0 0
}

# A stand-in for the main program in directory $1 (the stand-in directory by
# default), recording each start with its arguments.
stand_in() {
    local dir=${1:-$BIN}
    printf '#!/bin/sh\necho "started $*" >> "%s"\n' "$STARTS" >"$dir/Lancement.exe"
    chmod +x "$dir/Lancement.exe"
}

# Starts the launcher in the run directory, through the command in the
# array LAUNCH_THROUGH when a test sets one.
launch() {
    (cd "$RUN" && PATH=$LAUNCHER_PATH exec ${LAUNCH_THROUGH[@]+"${LAUNCH_THROUGH[@]}"} "$LAUNCHER" \
        </dev/null 2>>"$WORK/launcher.err") &
    LPID=$!
}

# The launcher's window, once it is mapped: WIN, and its X, Y, WIDTH, HEIGHT.
wait_window() {
    wait_until 20 find_window --pid "$LPID" || fail "the launcher's window did not show"
    WIN=$FOUND
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# A dialog by its exact title: DIALOG.
wait_dialog() {
    wait_until 20 window_shows "$1" || fail "no \"$1\" box"
    DIALOG=$FOUND
}

dialog_shown() { wait_until 5 window_shows "$1"; }

# The dialog's message, read back by selecting it: Tab moves from the
# default button into the text, which selects it whole.
primary_is() { [[ "$(xclip -o -selection primary 2>/dev/null)" == "$1" ]]; }
expect_dialog_text() {
    local expected=$2
    xdotool windowfocus --sync "$DIALOG"
    xdotool key --clearmodifiers Tab
    wait_until 10 primary_is "$expected" ||
        fail "the \"$1\" box says [$(xclip -o -selection primary 2>/dev/null)], not [$expected]"
}

# Waits for the launcher to end; its exit status in STATUS.
wait_gone() {
    wait_until 20 bash -c "! kill -0 $LPID 2>/dev/null" || fail "the launcher is still running"
    STATUS=0
    wait "$LPID" || STATUS=$?
    LPID=
}
alive() { kill -0 "$LPID" 2>/dev/null; }

# Screen pixels against a picture: SX SY PICTURE [PX PY W H], retried while
# the window repaints.
shot_matches() {
    "$TOOL" grab "$X" "$Y" "$WIDTH" "$HEIGHT" "$WORK/shot.ppm" &&
        "$TOOL" compare "$WORK/shot.ppm" "$@" 2>"$WORK/compare.err"
}
expect_picture() {
    wait_until 10 shot_matches "$@" || fail "window at $1,$2 is not $3 ${*:4}: $(cat "$WORK/compare.err")"
}

cursor_is() { [[ "$("$TOOL" cursor)" == "$1"* ]]; }
expect_cursor() { wait_until 10 cursor_is "$1" || fail "the cursor is $("$TOOL" cursor), not $1"; }

# Moves or clicks at window pixels.
move_to() { xdotool mousemove $((X + $1)) $((Y + $2)); }
click_at() { move_to "$1" "$2"; xdotool click 1; }

# Starts the launcher on the chooser and answers Yes to the Windows XP box.
confirm_windows_xp() {
    launch
    wait_window
    click_at 120 293
    wait_dialog Avertissement
    xdotool windowfocus --sync "$DIALOG"
    xdotool key alt+o
}

# Saves what the screen shows of the window for the README.
save_shot() {
    mkdir -p "$SHOTS"
    screenshot "$SHOTS/$1.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# The file holds the records of that length with those texts.
expect_file() {  # FILE RECORD_LENGTH TEXTS...
    local file=$1
    shift
    same_bytes "$file" <(records "$@") "the records $*"
}

# After Yes: the launcher has ended with status 0, both record files hold
# the choice and the main program was started once.
expect_handed_off() {  # DISPLAY_NAME OS_CODE [WHAT, for the messages]
    local what=${3:+($3) }
    wait_gone
    ((STATUS == 0)) || fail "${what}Yes ended the launcher with status $STATUS"
    expect_file "$CHOICE_FILE" 100 "$1" "$2"
    expect_file "$MARKER_FILE" 10 "1"
    wait_until 10 starts_are 1 || fail "${what}the main program was started $(starts) times"
}
