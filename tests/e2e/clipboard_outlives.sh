#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The copied code outlives the program: on its way out it is handed to the desktop's
# clipboard manager (a fixture of ours speaking SAVE_TARGETS), not thrown away; and a
# manager that only reads each copy (as diodon and klipper do), slowly, reads the last
# one before the program ends.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
"$X11FIXTURE" clipboard-manager "$E2E_TMP/manager.ready" &
manager="$!"
E2E_PIDS+=("$manager")
eventually 10 test -s "$E2E_TMP/manager.ready"

copy_then_end() {
    local how="$1" code="$2"
    shift 2
    start_app
    keys Tab Tab "$@"
    keys alt+p
    if ! eventually 5 clipboard_is "$code"; then
        check "$how: copied $code" false
        return
    fi
    case "$how" in
    Exit) keys alt+x ;;
    WM_DELETE_WINDOW) "$X11FIXTURE" close "$APP_WINDOW" ;;
    SIGTERM) kill -TERM "$APP_PID" ;;
    esac
    wait_for_exit 20
    check_equal "$how: ended with status 0" 0 "$APP_ENDED"
    check "$how: process gone" bash -c "! kill -0 $APP_PID 2>/dev/null"
    check "$how: clipboard still reads $code" eventually 2 clipboard_is "$code"
}

copy_then_end Exit '#FF0000' End
copy_then_end WM_DELETE_WINDOW '#050000' Right
copy_then_end SIGTERM '#140000' Next

# No SAVE_TARGETS manager now; one that reads each copy 700 ms after it is made.
kill "$manager"
"$X11FIXTURE" late-reader 700 "$E2E_TMP/reader.ready" &
E2E_PIDS+=("$!")
eventually 10 test -s "$E2E_TMP/reader.ready"
start_app
keys Tab Tab
for code in '#050000' '#0A0000'; do
    keys Right ctrl+c
    eventually 5 clipboard_is "$code"
    sleep 1 # the manager reads it
done
keys Right ctrl+c alt+x
wait_for_exit 20
check_equal "copy and Exit at once: ended with status 0" 0 "$APP_ENDED"
check "copy and Exit at once: the slow manager read #0F0000 before the end" \
    eventually 5 clipboard_is '#0F0000'

finish
