#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Paste in a Wayland session (weston nested in Xvfb for a seat, as in wayland.sh): the
# program's own copy and another client's text paste, with no X11 involved. Owners that
# keep a paste waiting cost the window nothing.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1024x768
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
start_nested_weston tintwell-paste
log="$E2E_TMP/wayland.log"
env -u DISPLAY WAYLAND_DISPLAY=tintwell-paste XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
    QT_LOGGING_RULES="tintwell.note.debug=true" "$TINTWELL" 2>"$log" &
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

# Hostile owners, played by the real wl-copy with a cat of the test's own: wl-copy serves
# each paste by running cat on the file it keeps what it read. One never sends, one sends a byte every
# half second, one sends without end, each for 3 s: three times the paste's deadline.
hostile_cat() {
    mkdir -p "$E2E_TMP/$1"
    local serve
    # shellcheck disable=SC2016 # expanded by the cat it goes into
    case "$1" in
    silent) serve='exec sleep 3' ;;
    trickle) serve='for _ in 1 2 3 4 5 6; do printf "#"; sleep 0.5; done' ;;
    endless) serve='exec timeout 3 /bin/cat /dev/zero' ;;
    esac
    # Until the test arms it, it is the real cat: wl-copy also reads what it keeps itself.
    printf '#!/bin/sh\n[ -e "%s/armed" ] || exec /bin/cat "$@"\n: >"%s/asked"\n%s\n' \
        "$E2E_TMP/$1" "$E2E_TMP/$1" "$serve" >"$E2E_TMP/$1/cat"
    chmod +x "$E2E_TMP/$1/cat"
}
# A wl-copy ends as another client takes the clipboard from it, once it has served. Only
# this test's count: other sessions on the machine may have theirs.
wl_copies_here() {
    local pid
    for pid in $(pgrep -x wl-copy); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" &&
            echo "$pid"
    done
    return 0
}
none_running() {
    local pid
    for pid in "$@"; do
        ! kill -0 "$pid" 2>/dev/null || return 1
    done
}
notes() { grep -c "note: $1" "$log" || true; }
more_notes_than() { (($(notes "$NOTE") > $1)); }
NOTE="The clipboard's owner did not answer"
colour=C80A55
blue=$((16#55))
for mode in silent trickle endless; do
    hostile_cat "$mode"
    read -r -a owners < <(wl_copies_here | xargs)
    printf '#0A0B0C' | PATH="$E2E_TMP/$mode:$PATH" WAYLAND_DISPLAY=tintwell-paste \
        wl-copy --foreground 2>/dev/null &
    E2E_PIDS+=("$!")
    check "$mode: the owner holds the clipboard" eventually 10 none_running "${owners[@]}"
    : >"$E2E_TMP/$mode/armed"
    eventually 20 wayland_has_keyboard "$log"
    given_up=$(notes "$NOTE")
    keys ctrl+v
    # A second paste replaces the waiting one: one note in the end, not two.
    [[ "$mode" == silent ]] && keys ctrl+v
    check "$mode: the paste reached the owner" eventually 5 test -e "$E2E_TMP/$mode/asked"
    keys Right
    blue=$((blue + 5)) # a step of the slider
    colour="$(printf 'C80A%02X' "$blue")"
    check "$mode: a slider key works while the paste waits" eventually 3 shows "$colour"
    # An endless text is turned down as too long, at once and without a note.
    if [[ "$mode" != endless ]]; then
        check "$mode: the paste gives up with the note" \
            eventually 5 more_notes_than "$given_up"
    fi
    sleep 1.2 # past the paste's deadline
    if [[ "$mode" == silent ]]; then
        check "silent: the second paste replaced the first" test "$(notes "$NOTE")" -eq $((given_up + 1))
    fi
    check "$mode: the program runs on" still_running "$APP_PID"
    check "$mode: and the paste changed nothing" shows "$colour"
done
check "no X11 was involved" bash -c "! grep -qi xcb '$log'"
eventually 20 wayland_has_keyboard "$log"
keys alt+x
wait_for_exit 20
check_equal "Exit ends with status 0" 0 "$APP_ENDED"

finish
