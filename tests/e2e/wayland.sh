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

# Each start is ended the way a logout ends it, soon after its window appears, while the
# connection is still busy: the program must end every time, with status 0.
CYCLES="${TINTWELL_WAYLAND_CYCLES:-20}"
titled() { grep -qs "xdg_toplevel@[0-9]*\.set_title(\"$MAIN_TITLE\")" "$1"; }
not_titled=0
with_x11=0
failures=0
for ((cycle = 1; cycle <= CYCLES; cycle++)); do
    log="$E2E_TMP/wayland.$cycle.log"
    WAYLAND_DISPLAY=tintwell-test XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
        "$TINTWELL" 2>"$log" &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    eventually 10 titled "$log" || not_titled=$((not_titled + 1))
    ! grep -qi xcb "$log" || with_x11=$((with_x11 + 1))
    kill -TERM "$APP_PID"
    wait_for_exit 1
    if [[ "$APP_EXIT" != 0 ]]; then
        echo "# cycle $cycle: status '$APP_EXIT'"
        failures=$((failures + 1))
    fi
done
check_equal "each main window is a Wayland toplevel with its title" 0 "$not_titled"
check_equal "no X11 was involved" 0 "$with_x11"
check_equal "$CYCLES starts ended by SIGTERM, each with status 0 within a second" 0 "$failures"
if ! grep -q '"wl_seat"' "$E2E_TMP/wayland.1.log"; then
    echo "# this compositor offers no seat (no keyboard or pointer), so copying is not driven here"
fi

# A Wayland socket that is not there, and no X11 either: one line, status 1.
status=0
WAYLAND_DISPLAY=no-such-socket XDG_SESSION_TYPE=wayland "$TINTWELL" >/dev/null 2>"$E2E_TMP/err" || status=$?
check_equal "unreachable Wayland and no X11: status 1" 1 "$status"
check_equal "unreachable Wayland and no X11: one line" 1 "$(wc -l <"$E2E_TMP/err")"

finish
