#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Paste in a Wayland session (weston nested in Xvfb for a seat, as in wayland.sh): the
# program's own copy and another client's text paste, with no X11 involved.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1024x768
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
start_nested_weston tintwell-paste
log="$E2E_TMP/wayland.log"
env -u DISPLAY WAYLAND_DISPLAY=tintwell-paste XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
    "$TINTWELL" 2>"$log" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
titled() { grep -qs "xdg_toplevel@[0-9]*\.set_title(\"$MAIN_TITLE\")" "$log"; }
check "the main window is shown" eventually 10 titled
check "keys typed into weston's window reach the program" eventually 20 wayland_keys_arrive "$log"

# The sample, read off weston's window: kiosk-shell centres the 493x336 window in the
# 800x600 output, and the sample is at (352, 64) in its client area, below a 19-pixel menu.
shows() { [[ "$("$X11FIXTURE" pixel "$(weston_window)" $((153 + 352)) $((132 + 64 + 19)))" == "$1" ]]; }
# A client that sets or reads the selection takes the keyboard for a moment; keys wait
# until the program has it back.
keys Tab Tab Right Tab End Tab Right Right
check "the colour is set" eventually 20 shows 05FF0A
# The program's own copy: copied at blue 10, moved on to 20, pasted back, one step on.
keys alt+p
check "the program's copy is on the clipboard" eventually 20 wayland_clipboard_is tintwell-paste '#05FF0A'
eventually 20 wayland_has_keyboard "$log"
keys Right Right
check "blue moved" eventually 20 shows 05FF14
keys ctrl+v Right
check "the program's own copy pastes back" eventually 20 shows 05FF0F

# Another client's text, with a no-break space before it.
printf '\xc2\xa0#C80A50' | WAYLAND_DISPLAY=tintwell-paste timeout 10 wl-copy
check "another client holds the clipboard" eventually 20 wayland_clipboard_is tintwell-paste $'\xc2\xa0#C80A50'
eventually 20 wayland_has_keyboard "$log"
keys ctrl+v Right
check "another client's text pastes" eventually 20 shows C80A55
check "no X11 was involved" bash -c "! grep -qi xcb '$log'"
eventually 20 wayland_has_keyboard "$log"
keys alt+x
wait_for_exit 20
check_equal "Exit ends with status 0" 0 "$APP_ENDED"

finish
