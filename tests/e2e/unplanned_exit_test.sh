# A test that ends where nobody planned it says where: the failing command,
# its status and its line, with the calls that led there, or, for an unset
# variable, the last command. A planned fail says only what it says, and a
# command that fails inside a subshell whose status is looked at says
# nothing. Each case is a test of its own that sources this library, and
# again one that sources only the library it shares with the Wine suite,
# where these ends are handled.
source "$(dirname "$0")/lib.sh"

# Runs BODY as a test over LIBRARY; its standard error's FAIL lines in
# FAILS, its exit status in STATUS.
run_test() {  # LIBRARY BODY
    printf 'source %q "$@"\n%s\n' "$1" "$2" >"$WORK/child_test.sh"
    STATUS=0
    TMPDIR=$WORK bash "$WORK/child_test.sh" "$LAUNCHER" "$TOOL" "$SHOTS" >/dev/null 2>"$WORK/child.err" || STATUS=$?
    FAILS=$(grep '^FAIL' "$WORK/child.err" || true)
}

while IFS='|' read -r body status expected; do
    for library in "$(dirname "$0")/lib.sh" "$(dirname "$0")/../lib/end_to_end.sh"; do
        run_test "$library" "$(printf "$body")"
        [[ $STATUS == "$status" && $FAILS == "$expected" ]] ||
            fail "the test [$body] over $(basename "$library") ended with status $STATUS and said [$FAILS], not $status and [$expected]"
    done
done <<'CASES'
step() { ls /nonexistent >/dev/null 2>&1; }\nstep\necho "not reached"|2|FAIL: [ls /nonexistent > /dev/null 2>&1] ended with status 2 at line 2 of child_test.sh, in step called from line 3 of child_test.sh
echo "$unset_variable"|1|FAIL: the test ended with status 1 after [echo "$unset_variable"]
fail "planned"|1|FAIL: planned
x=$(false; echo y)\n[[ $x == y ]]|0|
CASES
echo "unplanned exit: ok"
