#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Under a real clipboard manager that refills an empty clipboard and takes over new ones
# (klipper or diodon, the first argument), many copies in a row, each of a new code: every
# one leaves exactly that code on the clipboard, with no error, first on an idle machine,
# then with the program's CPU shared with a busy loop. Usage: clipboard_managers.sh MANAGER
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=desktop.sh
source "$here/desktop.sh"

MANAGER="$1"
ROUNDS="${TINTWELL_CLIPBOARD_ROUNDS:-200}"

start_display 1280x1024
start_session_bus
start_clipboard_manager "$MANAGER"

# Keys that each give a new colour, and the code each gives: red up by 5 to 255, then
# green, then blue, then red down again (204 codes in all), starting on the red slider.
plan_keys=()
plan_codes=()
plan_run() {
    local first="$1" key="$2" channel="$3" delta="$4" step
    for ((step = 1; step <= 51; step++)); do
        rgb[channel]=$((rgb[channel] + delta))
        if ((step == 1)); then
            plan_keys+=("$first $key")
        else
            plan_keys+=("$key")
        fi
        plan_codes+=("$(printf '#%02X%02X%02X' "${rgb[@]}")")
    done
}
rgb=(0 0 0)
plan_run "" Right 0 5
plan_run Tab Right 1 5
plan_run Tab Right 2 5
plan_run "shift+Tab shift+Tab" Left 0 -5

error_box() { [[ -n "$(window_by_title Tintwell)" ]]; }

# Runs the rounds on a freshly started program; prints what went wrong, one line each.
copies_in_a_row() {
    local how="$1" round code previous="" wrong=0 overwritten=0
    start_app
    keys Tab Tab
    for ((round = 0; round < ROUNDS; round++)); do
        # What the last copy left must still be there: not undone by the manager since.
        if [[ -n "$previous" ]] && ! clipboard_is "$previous"; then
            overwritten=$((overwritten + 1))
            echo "# $how, copy $round: $previous was replaced by '$(xclip -o -selection clipboard 2>/dev/null)'"
        fi
        code="${plan_codes[round]}"
        # shellcheck disable=SC2086 # a plan entry is one or more keys
        keys ${plan_keys[round]}
        keys alt+p
        previous="$code"
        if ! eventually 5 clipboard_is "$code"; then
            wrong=$((wrong + 1))
            previous=""
            echo "# $how, copy $((round + 1)): the clipboard reads '$(xclip -o -selection clipboard 2>/dev/null)', not $code"
        fi
        if error_box || ! still_running "$APP_PID"; then
            break
        fi
    done
    check_equal "$how: $ROUNDS copies made" "$ROUNDS" "$round"
    check_equal "$how: each copy left exactly its code on the clipboard" 0 "$wrong"
    check_equal "$how: no copy was undone afterwards" 0 "$overwritten"
    check "$how: no error box came up" bash -c "[[ -z \"\$(xdotool search --onlyvisible --name '^Tintwell\$' 2>/dev/null)\" ]]"
    check "$how: the program is still running" still_running "$APP_PID"
    # One more copy, and Exit at once, before anyone could have read it.
    local last="${plan_codes[ROUNDS]}"
    # shellcheck disable=SC2086 # a plan entry is one or more keys
    keys ${plan_keys[ROUNDS]} ctrl+c alt+x
    wait_for_exit 20
    check_equal "$how: Exit ends it with status 0" 0 "$APP_EXIT"
    if [[ "$APP_EXIT" == running ]]; then
        kill -KILL "$APP_PID"
        wait "$APP_PID" 2>/dev/null || true
    fi
    # The manager keeps the last code once the program has gone.
    check "$how: $MANAGER keeps $last, copied just before Exit, after the program ends" \
        eventually 5 clipboard_is "$last"
}

copies_in_a_row "$MANAGER, idle"
share_a_cpu_with_busy_loop 300
copies_in_a_row "$MANAGER, CPU shared with a busy loop"

finish
