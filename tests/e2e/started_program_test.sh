# What the main program is started with: the signal dispositions and mask
# the launcher itself was started with, both when a confirmed choice starts
# it and when a later start hands off at once. The launcher ignores SIGCHLD
# and GTK ignores SIGPIPE; neither may reach the main program, while a
# signal the launcher got ignored (SIGHUP, as nohup leaves it) or blocked
# (SIGUSR1) is passed on as it was.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080

SIGNALS=$WORK/signals  # per start its SigBlk and SigIgn lines
# grep reads its own state, which exec kept: the shell's own, read while it
# waits for a child, would show the mask of its wait.
printf '#!/bin/sh\necho "started $*" >> "%s"\nexec grep -E "^Sig(Ign|Blk):" /proc/self/status >> "%s"\n' \
    "$STARTS" "$SIGNALS" >"$BIN/Lancement.exe"
chmod +x "$BIN/Lancement.exe"
# The sets of the Nth start, as one line, once it has written them.
reported() {
    wait_until 10 test "$(wc -l <"$SIGNALS")" -ge $((2 * $1)) || fail "start $1 did not report"
    sed -n "$((2 * $1 - 1)),$((2 * $1))p" "$SIGNALS" | tr -s '\t\n' '  '
}
LAUNCH_THROUGH=("$TOOL" run "$(kill -l HUP)" "$(kill -l USR1)")

# What the launcher is started with: the stand-in started the same way.
(LAUNCHER=$BIN/Lancement.exe; launch; wait "$LPID") || fail "the stand-in did not run"
expected=$(reported 1)
read -r _ blocked _ ignored <<<"$expected"  # SigBlk comes first
bit() { (((16#$1 >> ($2 - 1)) & 1)); }
bit "$ignored" "$(kill -l HUP)" && bit "$blocked" "$(kill -l USR1)" ||
    fail "the launcher would not be started with SIGHUP ignored and SIGUSR1 blocked: $expected"
! bit "$ignored" "$(kill -l PIPE)" && ! bit "$ignored" "$(kill -l CHLD)" ||
    fail "the launcher would be started with SIGPIPE or SIGCHLD ignored: $expected"
rm "$STARTS"

# After a confirmed choice, from the window.
confirm_windows_xp
expect_handed_off "Windows XP" "XP"
got=$(reported 2)
[[ $got == "$expected" ]] || fail "after a choice the main program got [$got], not [$expected]"

# The hand-off at load.
launch
wait_gone
((STATUS == 0)) || fail "the hand-off ended with status $STATUS"
wait_until 10 starts_are 2 || fail "the hand-off started the main program $(starts) times in all"
got=$(reported 3)
[[ $got == "$expected" ]] || fail "at the hand-off the main program got [$got], not [$expected]"
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"
echo "started program: ok"
