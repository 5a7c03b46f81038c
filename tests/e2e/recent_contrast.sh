#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Recent Colors and the contrast window in the real program under Xvfb: colours pasted in
# from xclip and picked off another program's window come back from the submenu newest
# first, and choosing one shows what a slider refresh shows. The contrast window's samples
# are measured off the screen and agree with the figures it states.
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"

start_display 1280x1024
start_app

shot() { import -window "$APP_WINDOW" "$E2E_TMP/$1.png"; }
differing() { compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 || true; }
red_is_zero() { [[ "$(sample_colour)" == 00* ]]; }
# Opens the context menu with a right click on the caption at the bottom, which leaves the
# keyboard's focus on the red slider, opens its Recent Colors submenu with its access key,
# and chooses the entry given (1 is the newest) with the keys.
choose_recent() {
    local downs=()
    for ((i = 1; i < $1; ++i)); do downs+=(Down); done
    xdotool mousemove --window "$APP_WINDOW" "$(scaled 200)" $(($(scaled 300) + MENU_HEIGHT)) click 3
    sleep 0.3
    keys e
    sleep 0.3
    keys "${downs[@]}" Return
}

# The red slider has the focus from here on.
keys Tab Tab
for code in C80AFF 05FF10 336699; do
    printf '#%s' "$code" | xclip -i -selection clipboard
    keys ctrl+v
    eventually 5 sample_is "$code"
done
display -geometry +40+60 -size 60x40 xc:'#3C7A2D' 2>/dev/null &
E2E_PIDS+=("$!")
check "a window of colour 3C7A2D is shown" eventually 10 \
    bash -c "[[ \"\$('$X11FIXTURE' pixel \"\$(xwininfo -root | awk '/Window id/ {print \$4}')\" 70 80)\" == 3C7A2D ]]"
keys ctrl+k
sleep 0.3
xdotool mousemove 70 80 click 1
check "a pick takes 3C7A2D" eventually 5 sample_is 3C7A2D
# Pasted again: to the top, once.
printf 'rgb(5, 255, 16)' | xclip -i -selection clipboard
keys ctrl+v
eventually 5 sample_is 05FF10

number=1
for code in 05FF10 3C7A2D 336699 C80AFF; do
    # Red at 0 first, so that only the entry chosen can show its colour.
    keys Home
    eventually 5 red_is_zero
    choose_recent "$number"
    check "Recent Colors entry $number is $code" eventually 5 sample_is "$code"
    shot chosen
    nudge_red "$code"
    shot refreshed
    check_equal "entry $number: the window shows what a slider refresh shows" 0 \
        "$(differing chosen refreshed)"
    number=$((number + 1))
done
keys Home
eventually 5 red_is_zero
choose_recent 5
sleep 0.5
check "four entries only: Down wraps round to the newest" sample_is 05FF10
check "nothing was written to disk" test ! -e "$HOME/.config/tintwell"

# The contrast window, with the second colour pasted into it.
printf '#C80AFF' | xclip -i -selection clipboard
keys ctrl+v
eventually 5 sample_is C80AFF
keys ctrl+t
check "Ctrl+T opens Check Contrast" eventually 5 window_titled "Check Contrast"
contrast="$(window_by_title "Check Contrast")"
xdotool windowfocus --sync "$contrast" 2>/dev/null || true
printf '#336699' | xclip -i -selection clipboard
keys ctrl+v
sleep 0.5
import -window "$contrast" -depth 8 "ppm:$E2E_TMP/contrast.ppm"
# Each sample measured off the screen: the pair's background, the current colour's text,
# and the ratio the window states for it (cut to hundredths, so within one).
samples=(
    "white:240,2040,1680,540:FFFFFF:4.24" "white large:1920,2040,840,540:FFFFFF:4.24"
    "black:240,2640,1680,540:000000:4.94" "black large:1920,2640,840,540:000000:4.94"
    "second:240,3240,1680,540:336699:1.41" "second large:1920,3240,840,540:336699:1.41"
)
for sample in "${samples[@]}"; do
    IFS=: read -r name box background ratio <<<"$sample"
    IFS=, read -r left top width height <<<"$box"
    measured="$(python3 "$here/contrast.py" "$E2E_TMP/contrast.ppm" \
        "s:$((left / 15)),$((top / 15)),$((width / 15)),$((height / 15))")"
    read -r _ measured_ratio measured_background measured_text <<<"$measured"
    check_equal "sample on $name: drawn on $background in C80AFF" "$background C80AFF" \
        "$measured_background $measured_text"
    check "sample on $name: measures $measured_ratio, the window says $ratio" \
        awk -v a="$measured_ratio" -v b="$ratio" 'BEGIN { d = a - b; exit !(d >= 0 && d <= 0.01) }'
done

# Swap from the keyboard: the main window takes the second colour (seen once the contrast
# window, which covers it, is put away).
keys alt+s
current_swatch_is() { [[ "$("$X11FIXTURE" pixel "$contrast" 124 24)" == "$1" ]]; }
check "Alt+S: the contrast window's current color is 336699" eventually 5 current_swatch_is 336699
keys Escape
check "Escape hides the contrast window" eventually 5 no_window_titled "Check Contrast"
check "Alt+S had swapped: the main window shows 336699" eventually 5 sample_is 336699
# No window manager: give the keyboard back to the main window the way one would.
xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true

keys alt+x
wait_for_exit 20
check_equal "Alt+X still ends the program" 0 "$APP_ENDED"
finish
