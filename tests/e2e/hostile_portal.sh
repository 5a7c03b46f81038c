#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Picking through a desktop portal that answers wrongly, never answers, or leaves the bus
# (tests/e2e/fakeportal.py, on a private session bus). The program runs as an X client in
# a Wayland session, as under XWayland: the portal picks, while Ctrl+K, the sample and the
# note below the window can still be driven and read from outside. For every answer:
# the program lives on, the colour changes only for a usable one, a refused one shows a
# note, and the next Ctrl+K asks the portal again.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

start_display 1280x1024
start_open_bus session bus
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/bus"
export XDG_SESSION_TYPE=wayland
dbus-monitor --session >"$E2E_TMP/monitor.log" 2>&1 &
E2E_PIDS+=("$!")
eventually 10 grep -qs 'member=NameAcquired' "$E2E_TMP/monitor.log"

NO_COLOUR="The desktop portal sent no usable color."
NOT_STARTED="The desktop portal could not start picking."
LEFT="The desktop portal left before a color was picked."
MODE="$E2E_TMP/mode"

# A fake portal of its own name, logging to $E2E_TMP/NAME.log; PORTAL_LOG is the latest.
start_portal() {
    PORTAL_LOG="$E2E_TMP/$1.log"
    /usr/bin/python3 "$here/fakeportal.py" "$MODE" "$PORTAL_LOG" 2>"$E2E_TMP/$1.err" &
    PORTAL_PID=$!
    E2E_PIDS+=("$PORTAL_PID")
    eventually 10 grep -qsx ready "$PORTAL_LOG"
}
calls() { grep -c "^$1" "$PORTAL_LOG" || true; }
more_calls() { (($(calls "$1") > $2)); }
last_request() { grep '^PickColor ' "$PORTAL_LOG" | tail -n1 | cut -d' ' -f2; }
closed() { grep -qx "Close $2" "$1"; }
note_says() { [[ -n "$(window_by_title "$1")" ]]; }
no_note() { [[ -z "$(xdotool search --onlyvisible --name '^The desktop portal' 2>/dev/null)" ]]; }

# Sets what the portal does next, presses Ctrl+K, and waits for the portal to be asked.
ask() {
    local before
    before=$(calls PickColor)
    echo "$1" >"$MODE"
    keys ctrl+k
    eventually 10 more_calls PickColor "$before"
}
picks() {
    ask "good:$1" && eventually 10 sample_is "$1" && no_note
}
# A refused answer: a note says so, and the colour stays what it was.
refused() {
    local shown
    shown="$(sample_colour)"
    ask "$1" && eventually 10 note_says "$2" && sample_is "$shown"
}

echo good:000000 >"$MODE"
start_portal first
start_app
check "a good portal picks" picks 3366FF

colours=(FF0000 00FF00 0000FF FFFF00 00FFFF FF00FF 808080 C80AFF 102030 E0D0C0 7F7F01 010203)
i=0
for mode in d dd iii sss yyy inf nan big args notmap nocolor code7; do
    check "$mode: refused with a note" refused "$mode" "$NO_COLOUR"
    check "$mode: the program lives on" still_running "$APP_PID"
    check "$mode: the next Ctrl+K asks again, and picks" picks "${colours[i]}"
    i=$((i + 1))
done
for mode in badhandle pickerror; do
    check "$mode: refused with a note" refused "$mode" "$NOT_STARTED"
    check "$mode: the next Ctrl+K asks again, and picks" picks 445566
done
check "values just outside [0, 1] are clamped" ask clamp
check "... to #00FF80, with no note" eventually 10 sample_is 00FF80
check "... and no note" no_note

# A request that never answers: Ctrl+K again closes it and asks anew.
check "a request that never answers" ask silent
silent="$(last_request)"
check "Ctrl+K while it is open asks again, and picks" picks 203040
check "... having closed the open request" eventually 10 closed "$PORTAL_LOG" "$silent"

# A portal that gives its name up mid-pick, still on the bus: the pick ends with a note,
# its request is closed, and the name's next owner is asked afresh.
check "a portal that gives its name up mid-pick" ask release
released="$(last_request)"
first_log="$PORTAL_LOG"
check "... ends the pick with a note" eventually 10 note_says "$LEFT"
check "... and closes its request" eventually 10 closed "$first_log" "$released"

echo badversion >"$MODE"
start_portal second
gets=$(calls Get)
keys ctrl+k
check "the next owner of the name is asked its version" eventually 10 more_calls Get "$gets"
check "a version that is no number: a note" eventually 10 note_says "$NOT_STARTED"
check "... and the program lives on" still_running "$APP_PID"
check "the next Ctrl+K asks again, and the portal leaves the bus mid-pick" ask leave
check "... which ends the pick with a note" eventually 10 note_says "$LEFT"
check "... and the program lives on" still_running "$APP_PID"

# No portal at all: asked, and found missing.
unknown() { grep -c 'error_name=org.freedesktop.DBus.Error.ServiceUnknown' "$E2E_TMP/monitor.log" || true; }
more_unknown() { (($(unknown) > $1)); }
unknown_before=$(unknown)
keys ctrl+k
check "with no portal on the bus, Ctrl+K finds none" eventually 10 more_unknown "$unknown_before"

echo good:000000 >"$MODE"
start_portal third
check "a portal that comes later is asked, and picks" picks 5A6B7C

kill -TERM "$APP_PID"
wait_for_exit 20
check_equal "the program ends on SIGTERM" 0 "$APP_ENDED"
if [[ "$CHECKS_FAILED" -ne 0 ]]; then
    for log in "$E2E_TMP"/first.log "$E2E_TMP"/second.log "$E2E_TMP"/third.log \
        "$E2E_TMP"/*.err; do
        echo "--- $log"
        cat "$log" 2>/dev/null || true
    done
fi
finish
