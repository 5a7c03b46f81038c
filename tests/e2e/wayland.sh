#!/usr/bin/env bash
# In a Wayland session (here weston's headless compositor) the program runs as a native
# Wayland client, not through X11, and ends cleanly.
source "$(dirname "$0")/lib.sh"

export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket=tintwell-test --idle-time=0 \
    --shell=kiosk-shell.so >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=("$!")
eventually 10 test -S "$XDG_RUNTIME_DIR/tintwell-test"

WAYLAND_DISPLAY=tintwell-test XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
    "$TINTWELL" 2>"$E2E_TMP/wayland.log" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
titled() { grep -q "xdg_toplevel@[0-9]*\.set_title(\"$MAIN_TITLE\")" "$E2E_TMP/wayland.log"; }
check "the main window is a Wayland toplevel with its title" eventually 10 titled
check "no X11 was involved" bash -c "! grep -qi xcb '$E2E_TMP/wayland.log'"
if ! grep -q '"wl_seat"' "$E2E_TMP/wayland.log"; then
    echo "# this compositor offers no seat (no keyboard or pointer), so copying is not driven here"
fi
kill -TERM "$APP_PID"
wait_for_exit 1
check_equal "ends with status 0 within a second" 0 "$APP_EXIT"

# A Wayland socket that is not there, and no X11 either: one line, status 1.
status=0
WAYLAND_DISPLAY=no-such-socket XDG_SESSION_TYPE=wayland "$TINTWELL" >/dev/null 2>"$E2E_TMP/err" || status=$?
check_equal "unreachable Wayland and no X11: status 1" 1 "$status"
check_equal "unreachable Wayland and no X11: one line" 1 "$(wc -l <"$E2E_TMP/err")"

finish
