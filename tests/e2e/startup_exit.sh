#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Placement at start and every way of ending, seen from outside the process.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Within a pixel of (screen - window) / 2: twips keep the half pixel until the end.
centred() {
    local screen="$1" size="$2" at="$3"
    awk -v s="$screen" -v w="$size" -v a="$at" 'BEGIN { d = a - (s - w) / 2; exit !(d <= 1 && d >= -1) }'
}

for screen in 1280x1024 400x300; do
    start_display "$screen"
    start_app
    width="${screen%x*}"
    height="${screen#*x}"
    x="$(window_x "$APP_WINDOW")"
    y="$(window_y "$APP_WINDOW")"
    check "centred across on $screen (left $x)" centred "$width" "$(window_width "$APP_WINDOW")" "$x"
    check "centred down on $screen (top $y)" centred "$height" "$(window_height "$APP_WINDOW")" "$y"
    if [[ "$screen" == 400x300 ]]; then
        check "wider than the screen: negative left" test "$x" -lt 0
        check "taller than the screen: negative top" test "$y" -lt 0
    fi
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    stop_display
    E2E_PIDS=()
done

start_display 1280x1024
ended_cleanly() {
    local how="$1"
    wait_for_exit 20
    check_equal "$how: exit status 0" 0 "$APP_ENDED"
    check_equal "$how: no window left" "" "$(window_by_title "$MAIN_TITLE")"
}

start_app
xdotool mousemove --window "$APP_WINDOW" 21 9 click 1
ended_cleanly "Exit clicked in the menu bar"

start_app
keys alt+x
ended_cleanly "Alt+X"

start_app
"$X11FIXTURE" close "$APP_WINDOW"
ended_cleanly "WM_DELETE_WINDOW"

start_app
kill -TERM "$APP_PID"
ended_cleanly "SIGTERM (logout, shutdown)"

start_app
kill -HUP "$APP_PID"
ended_cleanly "SIGHUP"

finish
