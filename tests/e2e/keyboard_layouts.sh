#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The access keys Alt+P, Alt+A and Alt+X and the shortcuts Ctrl+C and Ctrl+V on keyboard
# layouts with and without Latin letters: with only a Russian layout they still work
# through the physical key (where the P, A, X, C and V keys sit), and a Latin layout goes
# on working as before.
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"

start_display 1280x1024

about_shown() { [[ -n "$(window_by_title "About...")" ]]; }
about_gone() { ! about_shown; }

# Alt and the physical keys P, A and X: named by what they give in the layout set, so
# that xdotool presses the very key the layout puts that symbol on.
access_keys() {
    local layout="$1" p="$2" a="$3" x="$4" f="$5" c="$6" v="$7"
    setxkbmap -layout "$layout"
    start_app
    keys Tab Tab End
    eventually 5 sample_is FF0000 || true
    keys "alt+$p"
    check "$layout: Alt and the P key copy the code" eventually 5 clipboard_is '#FF0000'
    printf 'keep me' | xclip -i -selection clipboard 2>/dev/null
    keys "alt+$f"
    sleep 0.3
    check "$layout: Alt and a key that is no access key do nothing" clipboard_is 'keep me'
    keys "ctrl+$c"
    check "$layout: Ctrl and the C key copy the code" eventually 5 clipboard_is '#FF0000'
    printf '#00FF00' | xclip -i -selection clipboard 2>/dev/null
    keys "ctrl+$v"
    check "$layout: Ctrl and the V key paste a code" eventually 5 sample_is 00FF00
    keys "alt+$a"
    check "$layout: Alt and the A key open About" eventually 5 about_shown
    keys Escape
    eventually 5 about_gone || true
    # With no window manager, nobody hands the keyboard back to the main window.
    xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true
    keys "alt+$x"
    wait_for_exit 20
    check_equal "$layout: Alt and the X key end the program with status 0" 0 "$APP_EXIT"
    if [[ "$APP_EXIT" == running ]]; then
        kill -KILL "$APP_PID"
        wait "$APP_PID" 2>/dev/null || true
    fi
}

access_keys ru Cyrillic_ze Cyrillic_ef Cyrillic_che Cyrillic_a Cyrillic_es Cyrillic_em
access_keys us p a x f c v
# A Latin layout beside the Russian one: Qt itself finds the letters there.
access_keys ru,us Cyrillic_ze Cyrillic_ef Cyrillic_che Cyrillic_a Cyrillic_es Cyrillic_em

finish
