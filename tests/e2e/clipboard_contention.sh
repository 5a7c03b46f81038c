#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Another X client takes the clipboard back right after every copy, many times over:
# the program neither hangs nor fails, and the next copy is right.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

ROUNDS=60
start_display 1280x1024
start_app
keys Tab Tab End Tab Right

"$X11FIXTURE" steal-clipboard "$ROUNDS" stolen >"$E2E_TMP/thief.log" &
thief=$!
E2E_PIDS+=("$thief")
eventually 5 grep -q ready "$E2E_TMP/thief.log"

taken() { [[ "$(grep -c took "$E2E_TMP/thief.log")" -ge "$1" ]]; }
all_taken=true
for ((round = 1; round <= ROUNDS; round++)); do
    keys alt+p
    if ! eventually 5 taken "$round"; then
        all_taken=false
        break
    fi
done
check "every copy was made and taken back ($ROUNDS rounds)" $all_taken
check "the program is still running" kill -0 "$APP_PID"
check_equal "no error box came up" "" "$(window_by_title Tintwell)"
check "the thief holds the clipboard" eventually 2 clipboard_is stolen
kill "$thief"
wait "$thief" 2>/dev/null || true

# Still answering: one more step and copy come out right.
keys Right
check "sample follows the next key" eventually 5 sample_is FF0A00
keys alt+p
check "the next copy is right" eventually 5 clipboard_is '#FF0A00'

# Alt+P pressed while the program is held up, and another client sets the clipboard
# before the program gets to the key: the copy comes later and must land, not be turned
# down by the X server for carrying the older time of the key press.
kill -STOP "$APP_PID"
keys Right alt+p
printf 'meanwhile' | xclip -i -selection clipboard 2>/dev/null
eventually 5 clipboard_is meanwhile || true
kill -CONT "$APP_PID"
check "a copy asked for before another client's change still lands" \
    eventually 5 clipboard_is '#FF0F00'
check_equal "and no error box came up" "" "$(window_by_title Tintwell)"

finish
