#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Many starts and Exits in a row: each one ends with status 0 and leaves nothing behind.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

CYCLES="${TINTWELL_CYCLES:-200}"
start_display 1280x1024
failures=0
started=()
for ((cycle = 1; cycle <= CYCLES; cycle++)); do
    start_app
    started+=("$APP_PID")
    keys alt+x
    wait_for_exit 20
    if [[ "$APP_ENDED" != 0 || -n "$(window_by_title "$MAIN_TITLE")" ]]; then
        echo "cycle $cycle: status '$APP_ENDED'"
        failures=$((failures + 1))
    fi
done
check_equal "$CYCLES starts and Exits, each with status 0 and no window left" 0 "$failures"
left=0
for pid in "${started[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
        left=$((left + 1))
    fi
done
check_equal "none of the $CYCLES processes is left behind" 0 "$left"
check_equal "no window of the program is left on the display" "" \
    "$({ xdotool search --name 'Tintwell|About' 2>/dev/null || true; } | head -n1)"

finish
