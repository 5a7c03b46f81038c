#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The About window as a user meets it: opened by Alt+A, moved, put away, brought back.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

ABOUT_TITLE="About..."
about_window() { window_by_title "$ABOUT_TITLE"; }
about_shown() { [[ -n "$(about_window)" ]]; }
about_gone() { [[ -z "$(about_window)" ]]; }
# With no window manager, nobody hands the keyboard back to the main window.
focus_main() { xdotool windowfocus "$APP_WINDOW"; sleep 0.1; }
near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }
centred_on_screen() {
    local window="$1"
    near "$(window_x "$window")" $(((1280 - $(window_width "$window")) / 2)) &&
        near "$(window_y "$window")" $(((1024 - $(window_height "$window")) / 2))
}

start_display 1280x1024
start_app

keys alt+a
check "Alt+A opens the About window" eventually 5 about_shown
about="$(about_window)"
check_equal "About window is 321 pixels wide" 321 "$(window_width "$about")"
check "About window opens centred on the screen" centred_on_screen "$about"
check_equal "About is ownerless (no WM_TRANSIENT_FOR)" "" \
    "$(xprop -id "$about" WM_TRANSIENT_FOR | grep -o 'window id' || true)"

xdotool windowmove "$about" 100 150
eventually 5 at_position "$about" 100 150 || true
keys Return
check "OK (Enter) hides the About window" eventually 5 about_gone

focus_main
keys alt+a
check "About again shows it" eventually 5 about_shown
again="$(about_window)"
check_equal "the same window, not a new one" "$about" "$again"
check_equal "it is back where it was moved to" "100,150" "$(window_x "$again"),$(window_y "$again")"

# The main window stays usable meanwhile: mix a colour with the About window shown.
focus_main
keys Tab Tab End
check "main window still answers with About shown" eventually 5 sample_is FF0000
check "About is still shown" about_shown

# Closing it through its frame discards it: the next About is centred again.
xdotool windowmove "$again" 30 40
"$X11FIXTURE" close "$again"
check "WM_DELETE_WINDOW closes the About window" eventually 5 about_gone
check "the main window stays" test -n "$(window_by_title "$MAIN_TITLE")"
focus_main
keys alt+a
check "About after a frame close opens it anew" eventually 5 about_shown
check "and centred again" centred_on_screen "$(about_window)"

# Exit with About shown ends everything.
focus_main
keys alt+x
wait_for_exit 20
check_equal "Exit with About shown: status 0" 0 "$APP_ENDED"
check_equal "no About window left" "" "$(about_window)"
check_equal "no main window left" "" "$(window_by_title "$MAIN_TITLE")"

# About opened, put away with OK, then the main window closed: the hidden About
# window must not keep the program alive.
start_app
keys alt+a
eventually 5 about_shown
keys Escape
check "Escape hides the About window" eventually 5 about_gone
"$X11FIXTURE" close "$APP_WINDOW"
wait_for_exit 20
check_equal "closing main with About hidden: status 0" 0 "$APP_ENDED"

finish
