#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Picking from the screen on Wayland, where only the desktop portal can: on weston with a
# session bus of its own, first with nothing on the bus, then with the real portal
# (xdg-desktop-portal) running without any backend that picks colours. Both times the
# window's picking command is turned off and says why. And the real program does not ask
# the portal while it starts. Needs PICK_TEST, the in-process test to run there, and
# TINTWELL.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
require_programs weston dbus-daemon

export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket=tintwell-pick --idle-time=0 \
    --shell=kiosk-shell.so >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=("$!")
eventually 10 test -S "$XDG_RUNTIME_DIR/tintwell-pick"

# A session bus that starts nothing by itself: whatever answers on it, this test started.
start_open_bus session bus
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/bus"

# Start-up asks no portal: the program is only watched, from a monitor on the same bus.
dbus-monitor --session >"$E2E_TMP/monitor.log" 2>&1 &
E2E_PIDS+=("$!")
eventually 10 grep -qs 'member=NameAcquired' "$E2E_TMP/monitor.log"
WAYLAND_DISPLAY=tintwell-pick XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$TINTWELL" \
    2>"$E2E_TMP/app.log" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
titled() { grep -qs "xdg_toplevel@[0-9]*\.set_title(\"$MAIN_TITLE\")" "$E2E_TMP/app.log"; }
check "the program starts on weston" eventually 10 titled
sleep 1 # whatever start-up would say on the bus, it has said by now
check "while it starts, the program asks no portal anything" \
    bash -c "! grep -q 'destination=org.freedesktop.portal' '$E2E_TMP/monitor.log'"
kill -TERM "$APP_PID"
wait_for_exit 20
check_equal "the program ends on SIGTERM" 0 "$APP_ENDED"

run_test() {
    TINTWELL_PORTAL=none WAYLAND_DISPLAY=tintwell-pick XDG_SESSION_TYPE=wayland \
        QT_QPA_PLATFORM=wayland "$PICK_TEST" >"$E2E_TMP/test.log" 2>&1
}
show_log() {
    { grep -E 'FAIL|Loc|Actual|Expected|Totals' "$E2E_TMP/test.log" || true; } | sed 's/^/# /'
}

check "nothing on the bus: picking is off, and the tooltip says why" run_test
show_log
check "the monitor does see a window ask the portal, once its menu opens" \
    grep -q 'destination=org.freedesktop.portal.Desktop' "$E2E_TMP/monitor.log"

portal=/usr/libexec/xdg-desktop-portal
mkdir -p "$E2E_TMP/portals"
# The real portal, with a directory of backends that holds none.
XDG_DESKTOP_PORTAL_DIR="$E2E_TMP/portals" "$portal" >"$E2E_TMP/portal.log" 2>&1 &
E2E_PIDS+=("$!")
portal_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
        grep -q 'boolean true'
}
check "xdg-desktop-portal answers on the bus" eventually 20 portal_up
check "the portal without a picking backend: picking is off, and the tooltip says why" run_test
show_log

finish
