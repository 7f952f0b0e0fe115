# The end-to-end suite's common steps: a fresh directory and a fresh Xvfb for
# each test, a stand-in main program that records each start, and waits that
# poll for what the launcher shows instead of sleeping a fixed time.
#
# A test script is run as: bash TEST.sh LAUNCHER E2E_TOOL SHOTS_DIR
#
# A test that fails says so with fail, in a line that starts with "FAIL:";
# any other end with a failure status (a command that fails where nothing
# checks it, an unset variable) says where it happened too.
set -euo pipefail
# The ERR trap holds inside functions and subshells as well.
set -E

LAUNCHER=$(realpath "$1")
TOOL=$(realpath "$2")
SHOTS=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/launcher-e2e.XXXXXX")
RUN=$WORK/run        # the launcher's current directory
BIN=$WORK/bin        # holds the stand-in main program
STARTS=$WORK/starts  # one line per start of the stand-in
mkdir -p "$RUN" "$BIN" "$WORK/empty"
LAUNCHER_PATH="$BIN:/usr/bin:/bin"
XVFB_PID= LPID= WATCH_PID=
CHOICE_FILE="$RUN/SystèmeStart.vrk"
MARKER_FILE="$RUN/LanceProgramme.tmp"

FAILED=
fail() {
    FAILED=1
    echo "FAIL: $*" >&2
    if [[ -n ${DISPLAY:-} && -n $XVFB_PID ]]; then
        import -window root "$WORK/screen.png" 2>/dev/null || true
        echo "windows shown: $(xdotool search --onlyvisible --name '' 2>/dev/null | while read -r w; do
            printf '[%s %s] ' "$(xdotool getwindowname "$w")" "$(xdotool getwindowgeometry "$w" | tr -s ' \n' ' ')"
        done)" >&2
        [[ -n $LPID ]] && { kill -0 "$LPID" 2>/dev/null && echo "the launcher is running" >&2 || echo "the launcher has ended" >&2; }
    fi
    [[ -s $WORK/launcher.err ]] && { echo "launcher's standard error:" >&2; cat "$WORK/launcher.err" >&2; }
    exit 1
}

# A command that failed where set -e ends the test: the command, its status
# and its line, with the calls that led there. A subshell leaves it to the
# test's own shell, which sees the subshell fail where that matters.
unplanned() {  # STATUS COMMAND
    [[ $BASHPID == "$$" ]] || return "$1"
    FAILED=1
    local where="line ${BASH_LINENO[0]} of $(basename "${BASH_SOURCE[1]}")" i
    for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
        where+=", in ${FUNCNAME[i]} called from line ${BASH_LINENO[i]} of $(basename "${BASH_SOURCE[i + 1]}")"
    done
    echo "FAIL: [$2] ended with status $1 at $where" >&2
}
trap 'unplanned $? "$BASH_COMMAND"' ERR

cleanup() {  # LAST_COMMAND
    local status=$?
    ((status == 0)) || [[ -n $FAILED ]] || echo "FAIL: the test ended with status $status after [$1]" >&2
    for pid in $LPID $WATCH_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if ((status == 0)); then rm -rf "$WORK"; else echo "kept $WORK" >&2; fi
}
trap 'cleanup "$BASH_COMMAND"' EXIT

# Polls a command until it succeeds, for at most $1 seconds.
eventually() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# A fresh Xvfb on a free display, of size $1 and with the further options
# given; DISPLAY points at it once it answers. It keeps its state (the
# resource database) when its last client goes.
start_xvfb() {
    : >"$WORK/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset "${@:2}" 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    eventually 20 test -s "$WORK/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "$WORK/display")"
    eventually 20 xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb does not answer"
    xdotool mousemove 0 0
}

# A stand-in for the main program in directory $1 (the stand-in directory by
# default), recording each start with its arguments.
stand_in() {
    local dir=${1:-$BIN}
    printf '#!/bin/sh\necho "started $*" >> "%s"\n' "$STARTS" >"$dir/Lancement.exe"
    chmod +x "$dir/Lancement.exe"
}

starts() { [[ -f $STARTS ]] && wc -l <"$STARTS" || echo 0; }
starts_are() { [[ $(starts) == "$1" ]]; }

# Starts the launcher in the run directory, through the command in the
# array LAUNCH_THROUGH when a test sets one.
launch() {
    (cd "$RUN" && PATH=$LAUNCHER_PATH exec ${LAUNCH_THROUGH[@]+"${LAUNCH_THROUGH[@]}"} "$LAUNCHER" \
        </dev/null 2>>"$WORK/launcher.err") &
    LPID=$!
}

# Each look is a fresh search: xdotool dies on an X error when a window (a
# tooltip, a closing box) vanishes while it looks, so its --sync cannot be
# trusted. search_windows fails when the search broke; OUT holds the windows.
search_windows() {
    OUT=$(xdotool search --onlyvisible "$@" 2>"$WORK/search.err") || true
    ! grep -q 'X Error' "$WORK/search.err"
}
find_window() { search_windows "$@" && FOUND=$(head -1 <<<"$OUT") && [[ -n $FOUND ]]; }
no_window() { search_windows "$@" && [[ -z $OUT ]]; }

# The launcher's window, once it is mapped: WIN, and its X, Y, WIDTH, HEIGHT.
wait_window() {
    eventually 20 find_window --pid "$LPID" || fail "the launcher's window did not show"
    WIN=$FOUND
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# A dialog by its exact title: DIALOG.
wait_dialog() {
    eventually 20 find_window --name "^$1\$" || fail "no \"$1\" box"
    DIALOG=$FOUND
}

dialog_shown() { eventually 5 find_window --name "^$1\$"; }
dialog_gone() { no_window --name "^$1\$"; }

# The dialog's message, read back by selecting it: Tab moves from the
# default button into the text, which selects it whole.
primary_is() { [[ "$(xclip -o -selection primary 2>/dev/null)" == "$1" ]]; }
expect_dialog_text() {
    local expected=$2
    xdotool windowfocus --sync "$DIALOG"
    xdotool key --clearmodifiers Tab
    eventually 10 primary_is "$expected" ||
        fail "the \"$1\" box says [$(xclip -o -selection primary 2>/dev/null)], not [$expected]"
}

# Waits for the launcher to end; its exit status in STATUS.
wait_gone() {
    eventually 20 bash -c "! kill -0 $LPID 2>/dev/null" || fail "the launcher is still running"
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
    eventually 10 shot_matches "$@" || fail "window at $1,$2 is not $3 ${*:4}: $(cat "$WORK/compare.err")"
}

cursor_is() { [[ "$("$TOOL" cursor)" == "$1"* ]]; }
expect_cursor() { eventually 10 cursor_is "$1" || fail "the cursor is $("$TOOL" cursor), not $1"; }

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
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SHOTS/$1.png"
}

# A record file as the launcher writes it: each record a 16-bit count, the
# text and zero filler up to the record length ($1), then the texts.
expected_records() {
    local length=$1
    shift
    local text
    for text in "$@"; do
        printf "\\x$(printf %02x ${#text})\\x00%s" "$text"
        head -c $((length - 2 - ${#text})) /dev/zero
    done
}
expect_file() {  # FILE RECORD_LENGTH TEXTS...
    local file=$1
    shift
    cmp <(expected_records "$@") "$file" >/dev/null 2>&1 ||
        fail "$(basename "$file") holds $(od -An -c "$file" 2>/dev/null | head -3 | tr -s ' '), not the records $*"
}

# After Yes: the launcher has ended with status 0, both record files hold
# the choice and the main program was started once.
expect_handed_off() {  # DISPLAY_NAME OS_CODE [WHAT, for the messages]
    local what=${3:+($3) }
    wait_gone
    ((STATUS == 0)) || fail "${what}Yes ended the launcher with status $STATUS"
    expect_file "$CHOICE_FILE" 100 "$1" "$2"
    expect_file "$MARKER_FILE" 10 "1"
    eventually 10 starts_are 1 || fail "${what}the main program was started $(starts) times"
}
