# shellcheck shell=bash
# What the end-to-end suites share, the Linux program's (tests/e2e/lib.sh)
# and the Windows program's under Wine (tests/wine/lib.sh), each of which
# sources this first: a test that fails says where, waits are bounded polls,
# a screen of its own on an Xvfb, its screenshots, window searches that an
# X error cannot fool, and record files checked byte for byte.
#
# A test that fails says so with fail, in a line that starts with "FAIL:";
# any other end with a failure status (a command that fails where nothing
# checks it, an unset variable) says where it happened too, in one such line.
#
# The suite sets, once it has sourced this:
#   SCRATCH   what the names of the files written here start with (a folder
#             and a slash, or a folder, a slash and a name of the test's own)
#   STARTS    the file with a line per start of the stand-in main program
# and it may define the hooks:
#   at_failure       what it shows of a failure, after the FAIL line
#   clean_up STATUS  what it ends and removes at the end of a test
set -eEuo pipefail

SCRATCH=${TMPDIR:-/tmp}/
XVFB_PID=
at_failure() { :; }
clean_up() { :; }

# The planned way out of a failing check.
FAILED=
fail() {
    FAILED=1
    echo "FAIL: $*" >&2
    at_failure
    exit 1
}

# A command that failed where set -e ends the test: the command, its status
# and its line, with the calls that led there. A subshell leaves it to the
# test's own shell, which sees the subshell fail where that matters (a
# command substitution's caller fails in turn).
UNPLANNED=
unplanned() {  # STATUS COMMAND
    [[ $BASHPID == "$$" ]] || return "$1"
    local where="line ${BASH_LINENO[0]} of $(basename "${BASH_SOURCE[1]}")" i
    for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
        where+=", in ${FUNCNAME[i]} called from line ${BASH_LINENO[i]} of $(basename "${BASH_SOURCE[i + 1]}")"
    done
    UNPLANNED="[$2] ended with status $1 at $where"
}
trap 'unplanned $? "$BASH_COMMAND"' ERR

# The end of every test: an unplanned failing end says where (set -u gives
# no ERR, so then the last command), then the suite cleans up. A suite that
# takes the EXIT trap for a step of its own calls this from there.
end_of_test() {  # LAST_COMMAND
    local status=$?
    set +eEu
    # Once the test ends, no signal (a suite's watchdog) cuts its report or
    # its clean-up short.
    trap - ERR
    trap '' TERM
    if ((status != 0)) && [[ -z $FAILED ]]; then
        FAILED=1
        echo "FAIL: ${UNPLANNED:-the test ended with status $status after [$1]}" >&2
        at_failure
    fi
    clean_up "$status"
    exit "$status"
}
trap 'end_of_test "$BASH_COMMAND"' EXIT

# Polls a command every 0.1 s until it succeeds, for at most $1 (whole)
# seconds.
wait_until() {  # SECONDS COMMAND...
    local wait_now=${EPOCHREALTIME/[.,]/}
    local wait_deadline=$((wait_now + $1 * 1000000))
    shift
    until "$@"; do
        wait_now=${EPOCHREALTIME/[.,]/}
        ((wait_now < wait_deadline)) || return 1
        sleep 0.1
    done
}

# A fresh Xvfb of size $1 (WIDTHxHEIGHT) with the further options given, on
# a display number the server picks itself, so that tests running side by
# side do not meet; DISPLAY points at it once it answers, XVFB_PID is its.
start_screen() {  # WIDTHxHEIGHT [XVFB_OPTION...]
    : >"${SCRATCH}display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp "${@:2}" 3>"${SCRATCH}display" 2>"${SCRATCH}xvfb.log" &
    XVFB_PID=$!
    wait_until 20 test -s "${SCRATCH}display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "${SCRATCH}display")"
    wait_until 20 screen_answers || fail "Xvfb does not answer"
}
screen_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# A rectangle of the screen as a picture.
screenshot() {  # PICTURE X Y WIDTH HEIGHT
    import -window root -crop "$4x$5+$2+$3" +repage "$1"
}

# What the screen showed when the test failed: a screenshot in $1 and the
# visible windows, each with its name and geometry.
screen_at_failure() {  # PICTURE
    [[ -n ${DISPLAY:-} && -n $XVFB_PID ]] || return 0
    import -window root "$1" 2>/dev/null || true
    echo "windows shown: $(xdotool search --onlyvisible --name '' 2>/dev/null | while read -r w; do
        printf '[%s %s] ' "$(xdotool getwindowname "$w")" "$(xdotool getwindowgeometry "$w" | tr -s ' \n' ' ')"
    done)" >&2
}

# Each look is a fresh search, and one that broke says so: xdotool dies on
# an X error when a window (a tooltip, a closing box) vanishes while it
# looks, so its --sync cannot be trusted, and it fails when it finds
# nothing. search_windows fails when the search broke; OUT holds the windows
# found.
search_windows() {  # XDOTOOL_SEARCH_ARGS...
    OUT=$(xdotool search --onlyvisible "$@" 2>"${SCRATCH}search.err") || true
    ! grep -q 'X Error' "${SCRATCH}search.err"
}
# FOUND is the first window found.
find_window() { search_windows "$@" && FOUND=$(head -1 <<<"$OUT") && [[ -n $FOUND ]]; }
no_window() { search_windows "$@" && [[ -z $OUT ]]; }
# A window by its exact name (a box by its title).
window_shows() { find_window --name "^$1\$"; }
window_gone() { no_window --name "^$1\$"; }

# Record files as the launcher writes them: each record a 16-bit
# little-endian count, the text and zero filler up to the record length.
records() {  # LENGTH TEXT...
    local length=$1 text
    shift
    for text in "$@"; do
        printf "\\x$(printf %02x $((${#text} & 255)))\\x$(printf %02x $((${#text} >> 8)))%s" "$text"
        head -c $((length - 2 - ${#text})) /dev/zero
    done
}
hex() {
    [[ -e $1 ]] || { echo "(no file)"; return 0; }
    od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'
}
# The file holds exactly the expected bytes (which may come from a pipe,
# read once); WHAT says what they are.
same_bytes() {  # FILE EXPECTED [WHAT]
    cat "$2" >"${SCRATCH}expected.bin"
    cmp -s "$1" "${SCRATCH}expected.bin" ||
        fail "$1 holds $(hex "$1"), not $(hex "${SCRATCH}expected.bin")${3:+ ($3)}"
}

# How many times the stand-in main program was started.
starts() { [[ -f ${STARTS:-} ]] && wc -l <"$STARTS" || echo 0; }
starts_are() { [[ $(starts) == "$1" ]]; }
