#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Picking is exact in the real program under Xvfb: every pixel of the desktop has a colour
# of its own (x11fixture pattern), and a pick at the corners, the edges and random places
# must copy that pixel's code, at whatever QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS say.
# The loupe shows the pixels round the pointer and the code, the keys move the pointer by
# one device pixel, and another program's grab stops a pick before it starts.
# Usage: exact_pick.sh [one-screen | two-screens | two-monitors]
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
require_programs xrandr

layout="${1:-one-screen}"
case "$layout" in
one-screen) start_display 1280x1024 ;;
two-screens) start_display 1280x1024 -screen 1 1024x768x24 ;;
two-monitors)
    # Side by side on one X screen, the right one at twice the scale.
    start_display 2304x1024
    xrandr --setmonitor left 1280/338x1024/270+0+0 none >/dev/null
    xrandr --setmonitor right 1024/270x1024/270+1280+0 none >/dev/null
    export QT_SCREEN_SCALE_FACTORS="left=1;right=2"
    ;;
*) echo "exact_pick.sh: no layout $layout" >&2 && exit 2 ;;
esac
"$X11FIXTURE" pattern
start_app
ROOT="$(xwininfo -root | awk '/Window id/ {print $4}')"

# The code of the pattern's pixel; as x11fixture's PatternColour.
pattern_code() {
    local screen="$1" x="$2" y="$3"
    printf '#%02X%02X%02X' $((x & 255)) $((y & 255)) \
        $((((x >> 8) & 15) | (((y >> 8) & 7) << 4) | ((screen & 1) << 7)))
}
read -r app_x app_y app_w app_h < <("$X11FIXTURE" frame "$APP_WINDOW")
# Outside the program's own window and the notes below it, where the pattern shows.
on_pattern() {
    (($1 < app_x || $1 >= app_x + app_w || $2 < app_y || $2 >= app_y + app_h + $(scaled 100)))
}

move_to() {
    local screen="$1"
    shift
    xdotool mousemove --screen "$screen" "$@"
}
loupe_window() { window_by_title '#[0-9A-F]{6}'; }
loupe_shown() { [[ -n "$(loupe_window)" ]]; }
loupe_gone() { [[ -z "$(loupe_window)" ]]; }
grabs_are() { [[ "$("$X11FIXTURE" grabs)" == "$1" ]]; }

# Pick and Copy at a device pixel: the clipboard must hold exactly that pixel's code.
picks=0
wrong=()
pick_at() {
    local screen="$1" x="$2" y="$3" expected
    expected="$(pattern_code "$screen" "$x" "$y")"
    keys ctrl+shift+k
    eventually 5 loupe_shown || true
    move_to "$screen" "$x" "$y"
    xdotool click 1
    picks=$((picks + 1))
    eventually 5 clipboard_is "$expected" ||
        wrong+=("($x,$y) on screen $screen: $(xclip -o -selection clipboard 2>/dev/null), not $expected")
    eventually 5 loupe_gone || true
}

# Corners, the middle of each edge, and random places off the program's window.
pick_everywhere() {
    local screen="$1" width="$2" height="$3" left="${4:-0}" count=0 x y
    local right=$((left + width - 1)) bottom=$((height - 1))
    for x in "$left" $((left + width / 2)) "$right"; do
        for y in 0 $((height / 2)) "$bottom"; do
            if [[ "$x,$y" != "$((left + width / 2)),$((height / 2))" ]] && on_pattern "$x" "$y"; then
                pick_at "$screen" "$x" "$y"
            fi
        done
    done
    while ((count < 8)); do
        x=$((left + RANDOM % width)) y=$((RANDOM % height))
        if ((screen != 0)) || on_pattern "$x" "$y"; then
            pick_at "$screen" "$x" "$y"
            count=$((count + 1))
        fi
    done
}

RANDOM=20260
picks=0 wrong=()
case "$layout" in
one-screen) pick_everywhere 0 1280 1024 ;;
two-screens)
    pick_everywhere 0 1280 1024
    pick_everywhere 1 1024 768
    ;;
two-monitors)
    pick_everywhere 0 1280 1024
    pick_everywhere 0 1024 1024 1280
    ;;
esac
check_equal "of $picks picks at corners, edges and random places, every one copies its pixel" \
    "" "${wrong[*]}"

# The loupe: its centre cell is the pixel under the pointer, the cells beside it the pixels
# beside that one, its title the code; it is never under the pointer, and stays on the
# monitor the pointer is on.
loupe_cell() {
    local window="$1" column="$2" row="$3"
    read -r lx ly _ _ < <("$X11FIXTURE" frame "$window")
    "$X11FIXTURE" pixel "$ROOT" $((lx + 1 + column * 10 + 5)) $((ly + 1 + row * 10 + 5))
}
loupe_title_is() { [[ "$(xdotool getwindowname "$(loupe_window)" 2>/dev/null)" == "$1" ]]; }
check_loupe() {
    local x="$1" y="$2" monitor_right="$3" monitor_bottom="$4" window lx ly lw lh
    move_to 0 "$x" "$y"
    eventually 5 loupe_title_is "$(pattern_code 0 "$x" "$y")" ||
        check "the loupe at ($x,$y) says $(pattern_code 0 "$x" "$y")" false
    window="$(loupe_window)"
    read -r lx ly lw lh < <("$X11FIXTURE" frame "$window")
    check "the loupe at ($x,$y) is not under the pointer" \
        test $((x < lx || x >= lx + lw || y < ly || y >= ly + lh)) -eq 1
    check "the loupe at ($x,$y) stays on its monitor" \
        test $((lx >= 0 && ly >= 0 && lx + lw - 1 <= monitor_right && ly + lh - 1 <= monitor_bottom)) -eq 1
    check_equal "the loupe's centre cell at ($x,$y)" "$(pattern_code 0 "$x" "$y" | tr -d '#')" \
        "$(loupe_cell "$window" 5 5)"
    check_equal "the cell right of the centre is the next device pixel" \
        "$(pattern_code 0 $((x + 1)) "$y" | tr -d '#')" "$(loupe_cell "$window" 6 5)"
    check_equal "the cell above the centre is the device pixel above" \
        "$(pattern_code 0 "$x" $((y - 1)) | tr -d '#')" "$(loupe_cell "$window" 5 4)"
}
keys ctrl+k
check "Ctrl+K: the loupe is shown" eventually 5 loupe_shown
check "while picking, the program holds the pointer and the keyboard" grabs_are "pointer held keyboard held"
check_loupe 60 40 1279 1023
check_loupe 1275 1020 1279 1023
check_loupe 4 1018 1279 1023
if [[ "$layout" == two-monitors ]]; then
    check_loupe 2300 1021 2303 1023
    check_loupe 1282 3 2303 1023
fi
keys Escape
check "Escape: the loupe goes" eventually 5 loupe_gone
check "Escape: the pointer and the keyboard are free again" eventually 5 grabs_are "pointer free keyboard free"

# A whole pick from the keyboard: one device pixel for each arrow, ten with Shift, the
# screen's edge stopping it; Enter or Space takes the pixel.
last_column=1279
[[ "$layout" != two-monitors ]] || last_column=2303
keys ctrl+shift+k
move_to 0 $((last_column - 2)) 1021
keys Right Right Right Right Down Return
check "arrows to the last column, then Enter, copy the pixel there" eventually 5 clipboard_is \
    "$(pattern_code 0 "$last_column" 1022)"
keys ctrl+shift+k
move_to 0 100 100
keys shift+Right Up Up space
check "Shift+Right, Up, Up and Space copy the pixel 10 right and 2 up" eventually 5 clipboard_is \
    "$(pattern_code 0 110 98)"

# Another program holds the pointer, as its menu would: no pick starts, the keyboard is
# left alone, and a note says why.
"$X11FIXTURE" hold-grab pointer "$E2E_TMP/grabbed" &
grabber=$!
E2E_PIDS+=("$grabber")
eventually 5 test -s "$E2E_TMP/grabbed"
keys ctrl+k
note_shown() { [[ -n "$(window_by_title "$1")" ]]; }
check "with the pointer held elsewhere, Ctrl+K shows a note" eventually 5 note_shown \
    'No color picked: another program holds the mouse pointer. Try again once it has let go.'
check "and holds no keyboard" grabs_are "pointer held keyboard free"
check "and shows no loupe" loupe_gone
end_processes "$grabber"
pick_at 0 640 2
check_equal "once it has let go, the next pick works" "" "${wrong[*]}"

# Alt+X during a pick still ends the program, and nothing stays grabbed.
keys ctrl+k
eventually 5 loupe_shown || true
keys alt+x
wait_for_exit 20
check_equal "Alt+X during a pick ends the program" 0 "$APP_ENDED"
check "after it, the pointer and the keyboard are free" grabs_are "pointer free keyboard free"

# So does closing its window.
start_app
keys ctrl+k
eventually 5 loupe_shown || true
"$X11FIXTURE" close "$APP_WINDOW"
wait_for_exit 20
check_equal "closing the window during a pick ends the program" 0 "$APP_ENDED"

finish
