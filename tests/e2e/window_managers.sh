#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Under a real window manager (openbox or xfwm4, the first argument): both windows open
# with their frames centred on the screen; the About window, moved by the window manager
# and put away with OK, comes back where it was moved to; Alt+F4 and the frame's close
# box end the program with status 0. Usage: window_managers.sh MANAGER
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=desktop.sh
source "$here/desktop.sh"

MANAGER="$1"
# Where the close box sits, from the frame's top right corner, in the default theme.
case "$MANAGER" in
openbox) CLOSE_BOX=(10 10) ;;
xfwm4) CLOSE_BOX=(15 15) ;;
esac

start_display 1280x1024
start_session_bus
start_window_manager "$MANAGER"

ABOUT_TITLE="About..."
about_window() { window_by_title "$ABOUT_TITLE"; }
about_shown() { [[ -n "$(about_window)" ]]; }
about_gone() { [[ -z "$(about_window)" ]]; }

# Managed: the window manager has put its frame round the window and says how thick.
managed() {
    local frame
    frame="$(frame_of "$1")"
    [[ "${frame% * *}" != "$(window_x "$1") $(window_y "$1")" ]] &&
        xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =
}
# Prints how far the frame's left and top edges are from where the rule puts them:
# (screen - outer size) / 2, both within 1 pixel.
off_centre() {
    local x y width height
    read -r x y width height <<<"$(frame_of "$1")"
    awk -v x="$x" -v y="$y" -v w="$width" -v h="$height" \
        'BEGIN { printf "%.1f %.1f", x - (1280 - w) / 2, y - (1024 - h) / 2 }'
}
centred() {
    local dx dy
    read -r dx dy <<<"$(off_centre "$1")"
    awk -v dx="$dx" -v dy="$dy" 'BEGIN { exit !(dx <= 1 && dx >= -1 && dy <= 1 && dy >= -1) }'
}
# The frame stays put for a moment: the window manager is done placing it.
settled() {
    local before
    before="$(frame_of "$1")"
    sleep 0.2
    [[ "$(frame_of "$1")" == "$before" ]]
}
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
    eventually 5 is_active "$1"
}

start_app
check "$MANAGER manages the main window" eventually 10 managed "$APP_WINDOW"
first_frame="$(frame_of "$APP_WINDOW")"
eventually 5 settled "$APP_WINDOW" || true
echo "# main window frame: $(frame_of "$APP_WINDOW"), off centre by $(off_centre "$APP_WINDOW")"
check "main window: its frame is centred within a pixel" centred "$APP_WINDOW"
check_equal "main window: it stays where its frame first appeared" "$first_frame" \
    "$(frame_of "$APP_WINDOW")"

activate "$APP_WINDOW"
keys alt+a
check "Alt+A opens the About window" eventually 5 about_shown
about="$(about_window)"
check "$MANAGER manages the About window" eventually 10 managed "$about"
eventually 5 settled "$about" || true
echo "# About window frame: $(frame_of "$about"), off centre by $(off_centre "$about")"
check "About window: its frame is centred within a pixel" centred "$about"

# Moved by the window manager: its title bar dragged with the mouse.
read -r x y width _ <<<"$(frame_of "$about")"
xdotool mousemove $((x + width / 2)) $((y + 8)) mousedown 1
for step in 1 2 3 4 5; do
    xdotool mousemove $((x + width / 2 - step * 50)) $((y + 8 - step * 40))
    sleep 0.05
done
xdotool mouseup 1
moved_away() { [[ "$(frame_of "$about")" != "$x $y "* ]]; }
check "the window manager moved the About window" eventually 5 moved_away
eventually 5 settled "$about" || true
moved="$(frame_of "$about")"
echo "# About window moved to $moved"

activate "$about"
keys Return
check "OK (Enter) hides the About window" eventually 5 about_gone
activate "$APP_WINDOW"
keys alt+a
check "About again shows it" eventually 5 about_shown
check_equal "the same window, not a new one" "$about" "$(about_window)"
eventually 5 managed "$about" || true
eventually 5 settled "$about" || true
near_moved() {
    local x y width height mx my
    read -r x y width height <<<"$(frame_of "$about")"
    read -r mx my _ <<<"$moved"
    (((x - mx) * (x - mx) <= 1 && (y - my) * (y - my) <= 1))
}
check "it is back where it was moved to ($moved, now $(frame_of "$about"))" near_moved

activate "$APP_WINDOW"
keys alt+F4
wait_for_exit 20
check_equal "Alt+F4 on the main window ends the program with status 0" 0 "$APP_EXIT"
check "no window left" about_gone

start_app
eventually 10 managed "$APP_WINDOW" || true
eventually 5 settled "$APP_WINDOW" || true
read -r x y width _ <<<"$(frame_of "$APP_WINDOW")"
xdotool mousemove $((x + width - CLOSE_BOX[0])) $((y + CLOSE_BOX[1])) click 1
wait_for_exit 20
check_equal "the frame's close box ends the program with status 0" 0 "$APP_EXIT"

# A window manager too busy to say how thick its frame will be before the window is
# mapped: once the window is up it is centred on the frame it got.
kill -STOP "$WM_PID"
"$TINTWELL" >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
created() { [[ -n "$(xdotool search --name "^$MAIN_TITLE\$" 2>/dev/null)" ]]; }
eventually 10 created || true
sleep 1 # longer than the program waits for an answer
kill -CONT "$WM_PID"
APP_WINDOW=""
eventually 10 created || true
APP_WINDOW="$(xdotool search --name "^$MAIN_TITLE\$" | head -n1)"
eventually 10 managed "$APP_WINDOW" || true
eventually 5 settled "$APP_WINDOW" || true
echo "# main window frame: $(frame_of "$APP_WINDOW"), off centre by $(off_centre "$APP_WINDOW")"
check "no answer before mapping: the frame is centred once the window is up" centred "$APP_WINDOW"
kill -TERM "$APP_PID"
wait_for_exit 20

finish
