# Faults a user can meet: no display at all (none named, none there, a
# screen the display does not have); no memory for the window; a record
# file that is no regular file; a confirmed choice while the main program is
# nowhere on PATH (it lies in the current directory, which PATH does not
# name): the fatal error box, the end of the launcher with a failure status
# and the marker holding "1"; and the next start, which shows the same box
# without ever showing the chooser. Both boxes under a French desktop carry
# the system's text in French, in UTF-8 under a Latin-1 locale as well. Once
# PATH names the current directory (as "." or an empty entry) the start
# finds the program there and hands off.
source "$(dirname "$0")/lib.sh"

# The fatal error box with "Erreur d'exécution NUMBER :" and the system's
# text, closed with its OK.
close_fatal_box() {  # NUMBER TEXT
    wait_dialog Lanceur
    expect_dialog_text Lanceur "$(printf "Erreur d'exécution %s :\n\n%s" "$1" "$2")"
    xdotool key Return
}

start_xvfb 1920x1080
for display in unset :99999 "$DISPLAY.3"; do
    if [[ $display == unset ]]; then
        (cd "$RUN" && env -u DISPLAY "$LAUNCHER" </dev/null >"$WORK/out" 2>"$WORK/err") && status=0 || status=$?
        expected="launcher: no X display (DISPLAY is not set); start it from a graphical session"
    else
        (cd "$RUN" && DISPLAY=$display timeout 20 "$LAUNCHER" </dev/null >"$WORK/out" 2>"$WORK/err") &&
            status=0 || status=$?
        expected="launcher: cannot open the X display \"$display\""
    fi
    ((status != 0)) || fail "without a display ($display) the launcher ended with status 0"
    [[ $(cat "$WORK/err") == "$expected" && ! -s $WORK/out ]] ||
        fail "without a display ($display) the launcher said: $(cat "$WORK/out" "$WORK/err")"
    [[ ! -e $MARKER_FILE ]] || fail "without a display the launcher created a launch marker"
done

# No memory for the GTK desktop's pixbufs as it is made: the launcher has
# run out of memory and says so as it would anywhere else, in the fatal
# error box once the box can be made, else in one line on standard error;
# the choice file is not written.
for failures in 1 all; do
    : >"$WORK/launcher.err"
    LAUNCH_THROUGH=(env LD_PRELOAD="$PIXBUF_SHORTAGE" LAUNCHER_PIXBUF_FAILURES=$failures)
    launch
    expected_err="launcher: Erreur d'exécution 7 : Mémoire insuffisante"
    if [[ $failures == 1 ]]; then
        close_fatal_box 7 "Mémoire insuffisante"
        expected_err=
    fi
    wait_gone
    ((STATUS == 1)) || fail "out of memory ($failures) the launcher ended with status $STATUS"
    [[ $(cat "$WORK/launcher.err") == "$expected_err" ]] ||
        fail "out of memory ($failures) the launcher said [$(cat "$WORK/launcher.err")], not [$expected_err]"
    [[ ! -e $CHOICE_FILE ]] || fail "out of memory ($failures) the launcher wrote the choice file"
done
LAUNCH_THROUGH=()
: >"$WORK/launcher.err"

# A record file that is no regular file (a device through a link, a FIFO) is
# refused with the fatal error box and the system's text, before anything is
# read or written: at load for the marker, after Yes for the choice file,
# whose refusal leaves the marker empty and starts nothing.
stand_in
LAUNCH_THROUGH=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=fr_FR.UTF-8)
for row in "marker device" "marker fifo" "choice device" "choice fifo"; do
    read -r file kind <<<"$row"
    rm -f "$MARKER_FILE" "$CHOICE_FILE"
    target=$MARKER_FILE
    [[ $file == choice ]] && target=$CHOICE_FILE
    if [[ $kind == device ]]; then ln -s /dev/zero "$target"; else mkfifo "$target"; fi
    if [[ $file == marker ]]; then launch; else confirm_windows_xp; fi
    close_fatal_box 95 "Opération non supportée"
    wait_gone
    ((STATUS == 1)) || fail "($row) the launcher ended with status $STATUS"
    [[ $kind == device && -L $target || $kind == fifo && -p $target ]] || fail "($row) the file was replaced"
    [[ $file == marker || ! -s $MARKER_FILE ]] || fail "($row) the marker was written"
    [[ $(starts) == 0 ]] || fail "($row) the main program was started"
done
rm -f "$MARKER_FILE" "$CHOICE_FILE" "$BIN/Lancement.exe"
LAUNCH_THROUGH=()

stand_in "$RUN"
LAUNCHER_PATH="$WORK/empty:/usr/bin:/bin"
LAUNCH_THROUGH=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=fr_FR.UTF-8)
locale -a | grep -qi '^fr_FR\.utf-\?8$' || fail "no French locale (scripts/install-deps.sh makes fr_FR.UTF-8)"
no_such_file="Aucun fichier ou dossier de ce type"

confirm_windows_xp
close_fatal_box 2 "$no_such_file"
wait_gone
((STATUS != 0)) || fail "the launcher ended with status 0 after the fatal error box"
expect_file "$MARKER_FILE" 10 "1"
expect_file "$CHOICE_FILE" 100 "Windows XP" "XP"
[[ $(starts) == 0 ]] || fail "the program in the current directory was started"

# The next start: the box again, and no chooser at any moment.
"$TOOL" watch >"$WORK/windows" &
WATCH_PID=$!
wait_until 10 grep -q ready "$WORK/windows" || fail "cannot watch the screen"
launch
close_fatal_box 2 "$no_such_file"
wait_gone
((STATUS != 0)) || fail "the second start ended with status 0"
mapped=$(grep -c '^map' "$WORK/windows" || true)
((mapped == 1)) || fail "the second start mapped $mapped windows, not only its error box"
expect_file "$MARKER_FILE" 10 "1"
[[ $(starts) == 0 ]] || fail "the program in the current directory was started"
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"

for LAUNCHER_PATH in ".:/usr/bin:/bin" "/usr/bin::/bin"; do
    launch
    wait_gone
    ((STATUS == 0)) || fail "with PATH=$LAUNCHER_PATH the hand-off ended with status $STATUS"
    wait_until 10 starts_are 1 || fail "with PATH=$LAUNCHER_PATH the main program was started $(starts) times"
    rm "$STARTS"
done
# Under a French locale in Latin-1 the box carries the system's text all the
# same, in UTF-8 as every text on the desktop: nothing for GTK to warn of.
mkdir -p "$WORK/locales"
localedef -i fr_FR -f ISO-8859-1 "$WORK/locales/fr_FR.ISO-8859-1" ||
    fail "cannot make a Latin-1 French locale"
printf 'not a program\n' >"$BIN/Lancement.exe"
chmod 644 "$BIN/Lancement.exe"
LAUNCHER_PATH="$BIN:/usr/bin:/bin"
LAUNCH_THROUGH=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$WORK/locales" LANG=fr_FR.ISO-8859-1)
launch
close_fatal_box 13 "Permission non accordée"
wait_gone
((STATUS != 0)) || fail "under Latin-1 the launcher ended with status 0 after the fatal error box"
[[ ! -s $WORK/launcher.err ]] || fail "under Latin-1 the launcher wrote on standard error"
echo "faults: ok"
