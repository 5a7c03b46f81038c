#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# In a Wayland session (weston: headless, then nested in Xvfb for a seat) the program runs
# as a native Wayland client, not through X11, copies, and ends cleanly.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
require_programs weston

export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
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
    wait_for_exit 20
    if [[ "$APP_ENDED" != 0 ]]; then
        echo "# cycle $cycle: status '$APP_ENDED'"
        failures=$((failures + 1))
    fi
done
check_equal "each main window is a Wayland toplevel with its title" 0 "$not_titled"
check_equal "no X11 was involved" 0 "$with_x11"
check_equal "$CYCLES starts ended by SIGTERM, each with status 0" 0 "$failures"

# A Wayland socket that is not there, and no X11 either: one line, status 1.
status=0
WAYLAND_DISPLAY=no-such-socket XDG_SESSION_TYPE=wayland "$TINTWELL" >/dev/null 2>"$E2E_TMP/err" || status=$?
check_equal "unreachable Wayland and no X11: status 1" 1 "$status"
check_equal "unreachable Wayland and no X11: one line" 1 "$(wc -l <"$E2E_TMP/err")"

# Copying needs a seat, which the headless backend has none of. Weston nested in Xvfb
# (its X11 backend) makes the X server's keyboard a Wayland seat: xdotool types into
# weston's window, and wl-paste, another Wayland client, reads the selection back.
start_display 1024x768
start_nested_weston tintwell-seat
log="$E2E_TMP/wayland-seat.log"
env -u DISPLAY WAYLAND_DISPLAY=tintwell-seat XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
    "$TINTWELL" 2>"$log" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
shown_with_keyboard() { titled "$log" && grep -qs 'wl_keyboard@[0-9]*\.enter(' "$log"; }
check "with a seat: the main window is shown and has the keyboard" eventually 10 shown_with_keyboard
check "keys typed into weston's window reach the program" eventually 20 wayland_keys_arrive "$log"

keys Tab Tab Right Tab End Tab Right Right alt+p
check "copy on Wayland: the selection holds the code and nothing else" \
    eventually 20 wayland_clipboard_is tintwell-seat '#05FF0A'
check "copy on Wayland: offered as plain text" \
    bash -c "WAYLAND_DISPLAY=tintwell-seat timeout 5 wl-paste --list-types | grep -qx 'text/plain'"
# The keyboard is back with the program once wl-paste has gone: blue to 255, copy again.
# Keys typed while another wl-paste took the keyboard are lost, so the keys are such that
# pressing them again does no harm.
copy_blue_at_most() {
    eventually 10 wayland_has_keyboard "$log" || true
    keys End alt+p
    eventually 3 wayland_clipboard_is tintwell-seat '#05FFFF'
}
check "copy on Wayland again after another client read it" eventually 20 copy_blue_at_most
check "no X11 was involved with a seat either" bash -c "! grep -qi xcb '$log'"
# Alt+X once the last wl-paste has given the keyboard back; again, should it have been lost.
for attempt in 1 2; do
    eventually 20 wayland_has_keyboard "$log" || true
    keys alt+x
    wait_for_exit $((attempt * 10))
    [[ "$APP_EXIT" == running ]] || break
done
check_equal "Exit on Wayland ends with status 0" 0 "$APP_ENDED"

finish
