#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Many starts and Exits in a row: each one ends with status 0 and leaves nothing behind.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

CYCLES="${TINTWELL_CYCLES:-200}"
start_display 1280x1024
failures=0
for ((cycle = 1; cycle <= CYCLES; cycle++)); do
    start_app
    keys alt+x
    wait_for_exit 20
    if [[ "$APP_ENDED" != 0 || -n "$(window_by_title "$MAIN_TITLE")" ]]; then
        echo "cycle $cycle: status '$APP_ENDED'"
        failures=$((failures + 1))
    fi
done
check_equal "$CYCLES starts and Exits, each with status 0 and no window left" 0 "$failures"
# Asked of this shell's children, not of the recorded ids: on a busy machine an ended
# program's id is soon another process's.
left="$(pgrep -c -P $$ -x "$(basename "$TINTWELL")" || true)"
check_equal "none of the $CYCLES processes is left behind" 0 "$left"
check_equal "no window of the program is left on the display" "" \
    "$({ xdotool search --name 'Tintwell|About' 2>/dev/null || true; } | head -n1)"

finish
