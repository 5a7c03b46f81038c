#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# A window manager that says absurd things about its frames (hostile_wm, one per mode, each
# on an X server of its own, all at once): the main window still opens on the screen,
# centred as it is without any window manager, and does not move once up; with sane
# extents it is centred with its frame; with no answer at all, as without a manager.
# Usage: hostile_window_manager.sh [MODE]; with a mode (or "none"), one run that prints
# where the window appeared, where it stayed, and how the program ended.
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"

SCREEN=(1280 1024)
MODES=(huge-left all-ones huge-top negative-left over-quarter-top sane silent)

geometry() { echo "$(window_x "$1") $(window_y "$1") $(window_width "$1") $(window_height "$1")"; }

one_run() {
    local mode="$1"
    start_display "${SCREEN[0]}x${SCREEN[1]}"
    if [[ "$mode" != none ]]; then
        "$HOSTILE_WM" "$mode" "$E2E_TMP/wm.ready" >>"$E2E_TMP/wm.log" 2>&1 &
        E2E_PIDS+=("$!")
        if ! eventually 30 test -s "$E2E_TMP/wm.ready"; then
            echo "hostile_wm $mode did not take the screen" >&2
            cat "$E2E_TMP/wm.log" >&2
            return 1
        fi
    fi
    start_app
    echo "appeared $(geometry "$APP_WINDOW")"
    # Long enough for the program to have centred it again once up, had it meant to.
    sleep 0.5
    echo "stayed $(geometry "$APP_WINDOW")"
    "$X11FIXTURE" close "$APP_WINDOW"
    wait_for_exit 20
    echo "ended $APP_EXIT"
    if [[ "$APP_EXIT" != 0 ]]; then
        cat "$E2E_TMP/app.err" >&2
    fi
}

if [[ $# -eq 1 ]]; then
    one_run "$1"
    exit
fi

declare -A runs
for mode in none "${MODES[@]}"; do
    bash "$0" "$mode" >"$E2E_TMP/$mode.out" 2>"$E2E_TMP/$mode.err" &
    runs[$mode]=$!
    E2E_PIDS+=("$!")
done
for mode in none "${MODES[@]}"; do
    wait "${runs[$mode]}" || true
    sed "s/^/# $mode: /" "$E2E_TMP/$mode.out" "$E2E_TMP/$mode.err"
done

reported() { awk -v what="$2" '$1 == what { print $2, $3, $4, $5 }' "$E2E_TMP/$1.out"; }
# X Y where the window goes with its frame (left right top bottom) centred on the screen.
centred_at() {
    local width height
    read -r _ _ width height <<<"$(reported none appeared)"
    awk -v w="$width" -v h="$height" -v sw="${SCREEN[0]}" -v sh="${SCREEN[1]}" \
        -v l="$1" -v r="$2" -v t="$3" -v b="$4" \
        'BEGIN { printf "%d %d", int((sw - w - l - r) / 2) + l, int((sh - h - t - b) / 2) + t }'
}
# Within a pixel of X Y, and wholly on the screen.
near() {
    local x y width height
    read -r x y width height <<<"$1"
    awk -v x="$x" -v y="$y" -v w="$width" -v h="$height" -v ex="$2" -v ey="$3" \
        -v sw="${SCREEN[0]}" -v sh="${SCREEN[1]}" \
        'BEGIN { exit !(x != "" && (x - ex) ^ 2 <= 1 && (y - ey) ^ 2 <= 1 &&
                        x >= 0 && y >= 0 && x + w <= sw && y + h <= sh) }'
}

read -r plain_x plain_y _ <<<"$(centred_at 0 0 0 0)"
check "no window manager: centred (at $(reported none appeared))" \
    near "$(reported none appeared)" "$plain_x" "$plain_y"
for mode in "${MODES[@]}"; do
    case "$mode" in
    sane) read -r x y _ <<<"$(centred_at 4 4 20 4)" ;;
    *) read -r x y _ <<<"$(reported none appeared)" ;;
    esac
    check "$mode: appears on the screen where it belongs ($x $y; at $(reported "$mode" appeared))" \
        near "$(reported "$mode" appeared)" "$x" "$y"
    check "$mode: and stays there (at $(reported "$mode" stayed))" \
        near "$(reported "$mode" stayed)" "$x" "$y"
    check_equal "$mode: closing the window ends the program with status 0" 0 \
        "$(awk '$1 == "ended" { print $2 }' "$E2E_TMP/$mode.out")"
done

finish
