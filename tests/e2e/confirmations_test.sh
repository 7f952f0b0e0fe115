# The five version confirmations in the real window, one fresh start each:
# the clicks that reach the question (a version line, or a panel's validate
# button), its title and text, and what Yes leaves behind: both record files
# byte for byte and one start of the main program.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
stand_in

# version | version line | panel it opens, its validate button | title | text | display name | code
cases=(
    "XP|120,293||Avertissement|prompt_windows_xp|Windows XP|XP"
    "Vista|160,332|vista_steps 514 421|Avertissement|prompt_windows_vista|Windows Vista|Vista"
    "7|140,370|seven_steps 482 412|Avertissement|prompt_windows_7|Windows 7|W7"
    "8|120,410||Information|prompt_windows_8|Windows 8|W8"
    "10|140,449||Information|prompt_windows_10|Windows 10|W10"
)
for row in "${cases[@]}"; do
    IFS='|' read -r version line panel title text name code <<<"$row"
    rm -f "$MARKER_FILE" "$CHOICE_FILE" "$STARTS"
    launch
    wait_window
    click_at "${line%,*}" "${line#*,}"
    if [[ -n $panel ]]; then
        read -r picture button_x button_y <<<"$panel"
        expect_picture 0 174 "$picture" except "$button_x" "$button_y" 70 70
        click_at $((button_x + 35)) $((button_y + 35))
    fi
    wait_dialog "$title"
    expect_dialog_text "$title" "$("$TOOL" text "$text")"
    xdotool key alt+o
    expect_handed_off "$name" "$code" "Windows $version"
done
[[ ! -s $WORK/launcher.err ]] || fail "the launcher wrote on standard error"
echo "confirmations: ok"
