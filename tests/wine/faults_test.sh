#!/usr/bin/env bash
# 1920 x 1080: a confirmed choice with no Lancement.exe to start, a folder in
# the launch marker's place, a marker that is not a disk file (a FIFO, a link
# to a device), a Lancement.exe that is not a program.
source "$(dirname "$0")/lib.sh"

start_screen 1920x1080
unset WINEPATH
STARTS=/nonexistent
fresh_run_dir
start_launcher
wait_until 60 window_shows Vista || fail "no chooser window"
xdotool mousemove $((660 + 150)) $((200 + 293)) click 1
wait_until 30 window_shows Avertissement || fail "no Avertissement box"
answer Avertissement Tab space
wait_box Lanceur 30 "no fatal error box"
shot_box fatal-error
fatal_box_says 2  # ERROR_FILE_NOT_FOUND
answer Lanceur Return
wait_for_end 30
((launcher_status == 1)) || fail "the fatal error ended with status $launcher_status"
same_bytes "$marker" <(records 10 "1")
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
# The box was the only window ever mapped: the chooser never showed.
(($(maps_since_watch) == 1)) || fail "the next start mapped $(maps_since_watch) windows, not the box alone"
step "next start: the fatal error box again, no chooser"

# A folder where the launch marker should be: the file cannot be opened,
# the error box tells so before any window, and the launcher ends.
fresh_run_dir
mkdir "$marker"
start_launcher
wait_box Lanceur 60 "no fatal error box for a folder in the marker's place"
window_shows Vista && fail "the chooser showed"
shot_box fatal-error-marker
fatal_box_says 5  # ERROR_ACCESS_DENIED
answer Lanceur Return
wait_for_end 30
((launcher_status == 1)) || fail "the marker failure ended with status $launcher_status"
[[ -d $marker && ! -e $choice ]] || fail "the folder was changed or a choice written"
step "a folder in the marker's place: the fatal error box, no window"

# A launch marker that opens but is no disk file: a FIFO, whose read would
# wait for a writer for ever, and a link to a device that reads as zeros and
# swallows what is written. Each is refused when opened: the error box tells
# so before any window, nothing is written and the launcher ends.
for case in fifo device; do
    fresh_run_dir
    case $case in
        fifo) mkfifo "$marker"; is_as_made() { [[ -p $marker ]]; } ;;
        device) ln -s /dev/zero "$marker"; is_as_made() { [[ -L $marker && $(readlink "$marker") == /dev/zero ]]; } ;;
    esac
    start_launcher
    wait_box Lanceur 60 "$case: no fatal error box for a marker that is no disk file"
    window_shows Vista && fail "$case: the chooser showed"
    shot_box "fatal-error-marker-$case"
    fatal_box_says 5  # ERROR_ACCESS_DENIED
    answer Lanceur Return
    wait_for_end 30
    ((launcher_status == 1)) || fail "$case: the marker failure ended with status $launcher_status"
    is_as_made && [[ ! -e $choice ]] || fail "$case: the marker was changed or a choice written"
    step "a $case as the marker: the fatal error box, no window, nothing written"
done

# A Lancement.exe that is not a program: the hand-off fails, and the
# system's text names the program the command line starts.
fresh_run_dir
bin=$work/$scenario-bin
rm -rf "$bin"
mkdir -p "$bin"
echo "pas un programme" >"$bin/Lancement.exe"
WINEPATH=$(winepath -w "$bin") || fail "winepath does not name $bin"
export WINEPATH
records 10 "1" >"$marker"
start_launcher
wait_box Lanceur 60 "no fatal error box for a Lancement.exe that is not a program"
shot_box fatal-error-bad-exe
fatal_box_says 193  # ERROR_BAD_EXE_FORMAT
grep -q 'Lancement\.exe' <<<"$(sed -n '5,$p' "$work/fatal-box.txt")" ||
    fail "the error box does not name Lancement.exe: $(tail -n +3 "$work/fatal-box.txt")"
answer Lanceur Return
wait_for_end 30
((launcher_status == 1)) || fail "the failed hand-off ended with status $launcher_status"
same_bytes "$marker" <(records 10 "1")
step "a Lancement.exe that is not a program: the error box names it"
step "passed"
