#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The real program under Xvfb: keys and mouse from xdotool, the sample read from the
# screen and the clipboard read by xclip, byte for byte.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
start_app

check_equal "main window title" "$MAIN_TITLE" "$(xdotool getwindowname "$APP_WINDOW")"
check_equal "client area is 493 pixels wide" 493 "$(window_width "$APP_WINDOW")"
check "a menu bar sits above the client area" test "$MENU_HEIGHT" -gt 10
check "sample shows the window background before any movement" eventually 5 sample_is FFFFFF
# Labels are drawn beneath the sliders: Label3 ("Green") reaches one pixel column into
# hsbGreen (left 840 twips, top 3240, height 315), which shows the slider's edge there.
edge_column() {
    local y
    for ((y = 3240 / 15; y < (3240 + 315) / 15; y++)); do
        "$X11FIXTURE" pixel "$APP_WINDOW" $((840 / 15)) $((y + MENU_HEIGHT))
    done
}
no_teal() { ! grep -qx 008080 <<<"$1"; }
check "the green slider's left edge column is the slider's, not teal" no_teal "$(edge_column)"
check "the window offers its icon to the desktop" \
    bash -c "xprop -id '$APP_WINDOW' _NET_WM_ICON | grep -q 'Icon (32 x 32)'"

# What the user had copied survives a copy before any slider has moved.
printf 'keep me' | xclip -i -selection clipboard
keys alt+p
sleep 0.3
check_equal "copy before any movement leaves the clipboard alone" "$(bytes_of 'keep me')" "$(clipboard_bytes)"

# Focus starts on the sample, then the button, then the three sliders.
keys Tab Tab Right Tab End Tab Right Right
check "keyboard mixes 5, 255, 10" eventually 5 sample_is 05FF0A
keys alt+p
check "clipboard holds the code and nothing else" eventually 5 clipboard_is '#05FF0A'

# Arrow button and trough of the green slider (top 3240, height 315).
click_at_twips 930 3397
check "left arrow steps green down by 5" eventually 5 sample_is 05FA0A
click_at_twips 2000 3397
check "trough left of the thumb steps green down by 20" eventually 5 sample_is 05E60A

# A real drag of the red thumb (top 2520, height 300): the sample follows while the
# button is still down, not only when it is let go.
xdotool mousemove --window "$APP_WINDOW" 85 $((2670 / 15 + MENU_HEIGHT)) mousedown 1
previous=05
rising=true
for x in 115 145 175 205; do
    xdotool mousemove --window "$APP_WINDOW" "$x" $((2670 / 15 + MENU_HEIGHT))
    red_moved() { [[ "$(sample_colour | cut -c1-2)" != "$previous" ]]; }
    eventually 5 red_moved || rising=false
    now="$(sample_colour)"
    [[ "${now:2}" == E60A && $((16#${now:0:2})) -gt $((16#$previous)) ]] || rising=false
    previous="${now:0:2}"
done
check "sample follows the thumb during the drag" $rising
check "mid-drag red is an intermediate value" test $((16#$previous)) -lt 255
xdotool mousemove --window "$APP_WINDOW" 480 $((2670 / 15 + MENU_HEIGHT))
xdotool mouseup 1
check "drag past the end stops at 255" eventually 5 sample_is FFE60A
xdotool mousemove --window "$APP_WINDOW" 10 $((4700 / 15 + MENU_HEIGHT))
keys alt+p
check "copy after the drag" eventually 5 clipboard_is '#FFE60A'

# Copy twice with no movement between: the same code again, over another program's text.
printf 'other' | xclip -i -selection clipboard
click_at_twips 3487 1987
check "button click copies again" eventually 5 clipboard_is '#FFE60A'

finish
