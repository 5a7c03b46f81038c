#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Random keys, clicks, drags, copies and About from a printed seed, on the real program:
# after every copy the clipboard holds exactly the code of the colour on screen.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

SEED="${TINTWELL_STORM_SEED:-20261218}"
STEPS="${TINTWELL_E2E_STORM_STEPS:-250}"
echo "storm seed $SEED, $STEPS steps (TINTWELL_STORM_SEED and TINTWELL_E2E_STORM_STEPS replay it)"
RANDOM=$SEED

start_display 1280x1024
start_app
# Move once first: before any movement a copy rightly leaves the clipboard alone.
keys Tab Tab Right Left
eventually 5 sample_is 000000

slider_rows=(2670 3397 4110) # vertical centres of the three sliders, in twips
keys_on_slider=(Left Right Up Down Prior Next Home End)
copy_matches_sample() {
    [[ "$(clipboard_bytes)" == "$(bytes_of "#$(sample_colour)")" ]]
}

failed_at=""
for ((step = 1; step <= STEPS; step++)); do
    case $((RANDOM % 7)) in
    0 | 1) keys "${keys_on_slider[RANDOM % 8]}" ;;
    2) keys Tab ;;
    3) click_at_twips $((840 + RANDOM % 4455)) "${slider_rows[RANDOM % 3]}" ;;
    4)
        y=$((${slider_rows[RANDOM % 3]} / 15 + MENU_HEIGHT))
        xdotool mousemove --window "$APP_WINDOW" $((56 + RANDOM % 297)) "$y" mousedown 1
        xdotool mousemove --window "$APP_WINDOW" $((RANDOM % 493)) "$y"
        xdotool mousemove --window "$APP_WINDOW" $((RANDOM % 493)) "$y" mouseup 1
        ;;
    5)
        keys alt+p
        if ! eventually 5 copy_matches_sample; then
            failed_at="step $step: clipboard $(clipboard_bytes), sample $(sample_colour)"
            break
        fi
        ;;
    6)
        keys alt+a
        sleep 0.05
        keys Escape
        xdotool windowfocus "$APP_WINDOW"
        ;;
    esac
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        failed_at="step $step: the program ended"
        break
    fi
done
check "clipboard always matched the sample ${failed_at:+($failed_at)}" test -z "$failed_at"
keys alt+p
check "a final copy matches the sample" eventually 5 copy_matches_sample

finish
