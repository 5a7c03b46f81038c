#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The copied code outlives the program: on its way out it is handed to the desktop's
# clipboard manager (a fixture of ours speaking SAVE_TARGETS), not thrown away.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
"$X11FIXTURE" clipboard-manager "$E2E_TMP/manager.ready" &
E2E_PIDS+=("$!")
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

finish
