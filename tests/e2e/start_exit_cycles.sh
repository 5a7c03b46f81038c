#!/usr/bin/env bash
# Many starts and Exits in a row: each one ends with status 0 and leaves nothing behind.
source "$(dirname "$0")/lib.sh"

CYCLES="${TINTWELL_CYCLES:-200}"
start_display 1280x1024
failures=0
for ((cycle = 1; cycle <= CYCLES; cycle++)); do
    start_app
    keys alt+x
    wait_for_exit 5
    if [[ "$APP_EXIT" != 0 || -n "$(window_by_title "$MAIN_TITLE")" ]]; then
        echo "cycle $cycle: status '$APP_EXIT'"
        failures=$((failures + 1))
    fi
done
check_equal "$CYCLES starts and Exits, each with status 0 and no window left" 0 "$failures"
check_equal "no process left behind" "" "$(pgrep -f "^$TINTWELL" || true)"

finish
