#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The program under a real screen reader: Debian's Orca, headless on its own session bus
# with the accessibility bus, under openbox, speaking through speech-dispatcher into a
# file. What Orca says is read back from that file; the accessible tree is read from
# outside with pyatspi.
set -euo pipefail

# A session bus of our own, for this test alone.
if [[ -z "${TINTWELL_SESSION_BUS:-}" ]]; then
    TINTWELL_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
session_bus="$DBUS_SESSION_BUS_ADDRESS"
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"
require_programs orca speech-dispatcher dbus-daemon

# Ends whatever our session bus started on its own (the accessibility bus and registry,
# dconf): their environment holds the bus's address. dbus-run-session ends the bus itself.
end_session() {
    local environ pid
    while read -r environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [[ "$pid" == "$$" || "$pid" == "$PPID" ]] || E2E_PIDS+=("$pid")
    done < <(grep -lzxF "DBUS_SESSION_BUS_ADDRESS=$session_bus" /proc/[0-9]*/environ 2>/dev/null)
    e2e_cleanup
}
trap end_session EXIT

start_display 1280x1024
export DBUS_SESSION_BUS_ADDRESS="$session_bus"
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
export XDG_CACHE_HOME="$E2E_TMP/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# Orca drops focus events of windows that are not active; a window manager makes them so.
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=("$!")
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
check "openbox manages the display" eventually 10 wm_running

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
E2E_PIDS+=("$!")
gsettings set org.gnome.desktop.interface toolkit-accessibility true

# Every utterance appended to a file, one per line.
SPOKEN="$E2E_TMP/spoken.txt"
: >"$SPOKEN"
speech="$E2E_TMP/speech-dispatcher"
mkdir -p "$speech/modules"
cat >"$speech/speechd.conf" <<EOF
AddModule "tofile" "sd_generic" "tofile-generic.conf"
DefaultModule tofile
AudioOutputMethod "libao"
LogDir "$speech"
EOF
cat >"$speech/modules/tofile-generic.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $SPOKEN"
AddVoice "en" "male1" "x"
DefaultVoice "x"
GenericLanguage "en" "english" "utf-8"
EOF
speech-dispatcher -s -t 0 -C "$speech" >"$E2E_TMP/speech-dispatcher.log" 2>&1 &
E2E_PIDS+=("$!")

# Orca runs once per user: another one (the user's own screen reader) would have to be
# killed for this test, which it must not do. That is a skip, said as such.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    skip_test "an Orca of this user is running already, and this test will not end it"
fi
orca --debug-file "$E2E_TMP/orca.debug" >"$E2E_TMP/orca.log" 2>&1 &
E2E_PIDS+=("$!")

# What was spoken after a mark, on one line with single spaces.
mark() { stat -c %s "$SPOKEN"; }
spoken_since() { tail -c +$(($1 + 1)) "$SPOKEN" | tr -s ' \n' '  '; }
# True once everything given has been spoken since the mark, in that order.
said() {
    local since="$1" pattern="*"
    shift
    local phrase
    for phrase in "$@"; do
        pattern+="$phrase*"
    done
    # shellcheck disable=SC2053 # the pattern is meant to match
    [[ "$(spoken_since "$since")" == $pattern ]]
}
# Presses keys and checks, within a deadline, that Orca said the given phrases.
after_keys_said() {
    local name="$1" keys_to_press="$2"
    shift 2
    local since
    since="$(mark)"
    # shellcheck disable=SC2086 # one key name per word
    keys $keys_to_press
    if eventually 10 said "$since" "$@"; then
        check "$name" true
    else
        check "$name" false
        echo "    Orca said: $(spoken_since "$since")"
    fi
}

check "Orca is speaking" eventually 30 said 0 "Screen reader on"

since="$(mark)"
start_app
if eventually 15 said "$since" "Sample Color:" "image" "red 255, green 255, blue 255"; then
    check "at start-up Orca names the focused sample and its colour" true
else
    check "at start-up Orca names the focused sample and its colour" false
    echo "    Orca said: $(spoken_since "$since")"
fi
check "and calls the main window a frame" said "$since" "$MAIN_TITLE" "frame"

# "Where am I" (keypad Enter in Orca's desktop layout) names the control the keys go to.
after_keys_said "where am I names the sample" KP_Enter "Sample Color:" "image"

after_keys_said "Tab: the copy button" Tab "Paste HTML Color Code to Clipbd" "push button"
# Before any movement the code boxes are empty, and so is what the slider adds.
after_keys_said "Tab: the red slider and its value" Tab "Red" "scroll bar" "0"
after_keys_said "End: the new value" End "255"
after_keys_said "where am I on the slider: the hex value and the whole code" KP_Enter \
    "Red" "scroll bar" "255" "hexadecimal FF" "#FF0000"
after_keys_said "Left: the new value" Left "250"
after_keys_said "the hex value and code follow every refresh" KP_Enter \
    "250" "hexadecimal FA" "#FA0000"
keys Left Left Left Left Left Left Left Left Left Left
after_keys_said "Tab: the green slider with the code so far" Tab \
    "Green" "scroll bar" "0" "hexadecimal 0" "#C80000"
after_keys_said "Right Right: green 10" "Right Right" "10"
after_keys_said "Tab to blue and End" "Tab End" "Blue" "scroll bar" "255"
after_keys_said "where am I: the whole code as one" KP_Enter \
    "Blue" "255" "hexadecimal FF" "#C80AFF"
after_keys_said "Tab back to the sample: its name and colour" Tab \
    "Sample Color:" "image" "red 200, green 10, blue 255"
# One key at a time, each once Orca has said where the last one went: two at once may
# reach Orca as one focus change, or none.
after_keys_said "Tab from the sample to the button" Tab "Paste HTML Color Code to Clipbd"
after_keys_said "Shift+Tab from the button back to the sample" shift+Tab \
    "Sample Color:" "image" "red 200, green 10, blue 255"
after_keys_said "where am I after Shift+Tab names the sample, not a slider" KP_Enter \
    "Sample Color:"
# Notes are read out as they show: one for a copy, one for a paste that is not a colour.
after_keys_said "Ctrl+C: Orca reads the note" ctrl+c "Copied #C80AFF"
printf 'hello' | xclip -i -selection clipboard
after_keys_said "Ctrl+V with no colour: Orca reads why" ctrl+v "Not a color" "hello"

# From outside, as any assistive technology sees the program.
tree="$(/usr/bin/python3 "$here/atspi_tree.py")"
has_object() { grep -qxF "$1" <<<"$tree"; }
check "AT-SPI: the main window is a frame" \
    grep -q "^frame|$MAIN_TITLE|" <<<"$tree"
check "AT-SPI: the sample is an image, never a frame" has_object "image|Sample Color:|-|red 200, green 10, blue 255|focused,showing"
for readout in "Red hexadecimal|C8" "Red decimal|200" "Green hexadecimal|A" "Green decimal|10" \
    "Blue hexadecimal|FF" "Blue decimal|255" "HTML Color Code|#C80AFF"; do
    check "AT-SPI: a label named ${readout%|*} with its text ${readout#*|}" \
        has_object "label|$readout||showing"
done
no_code_pieces() { ! grep -qE '^label\|(#C8|0A)\|' <<<"$tree"; }
check "AT-SPI: the code is not read out piece by piece" no_code_pieces

after_keys_said "Alt+A: the About window's title, then its credit lines" alt+a \
    "About" "dialog" "The Tintwell." "The Tintwell team." "Help: man tintwell." "ver. $TINTWELL_RELEASE" \
    "OK" "push button"
tree="$(/usr/bin/python3 "$here/atspi_tree.py")"
check "AT-SPI: About is a dialog" grep -q '^dialog|About\.\.\.|' <<<"$tree"
no_menu_item_waiting() { ! grep -qE '^menu item\|.*focused' <<<"$tree"; }
check "AT-SPI: no menu item waits for keys behind it" no_menu_item_waiting

# Escape closes it. Behind it, the menu bar must not have taken a late Alt: the keys come
# back to the sample, not to "Exit".
since="$(mark)"
keys Escape
if eventually 10 said "$since" "Sample Color:" "image"; then
    check "Escape: back in the main window, on the sample it left" true
else
    check "Escape: back in the main window, on the sample it left" false
    echo "    Orca said: $(spoken_since "$since")"
fi
# The contrast window: Orca reads it as it opens, and every figure is there, named by its
# pair, for whoever looks.
after_keys_said "Ctrl+T: the contrast window, read out as it opens" ctrl+t \
    "Check Contrast" "dialog" "Paste Second Color" "push button"
tree="$(/usr/bin/python3 "$here/atspi_tree.py")"
check "AT-SPI: the contrast window is a dialog" grep -q '^dialog|Check Contrast|' <<<"$tree"
for readout in "Current color|#C80AFF" "Second color|#FFFFFF" "On white, WCAG 2 ratio|4.24:1" \
    "On white, AA normal|Fail" "On white, AA large|Pass" "On black, WCAG 2 ratio|4.94:1" \
    "On black, AAA large|Pass" "On the second color, AAA normal|Fail" \
    "On white, APCA Lc (info)|66.9" "On black, APCA Lc (info)|-34.8"; do
    check "AT-SPI: contrast window: ${readout%|*} is ${readout#*|}" \
        has_object "label|$readout||showing"
done
echo "$tree" >"$E2E_TMP/contrast-tree.txt"
since="$(mark)"
keys Escape
if eventually 10 said "$since" "Sample Color:" "image"; then
    check "Escape: the contrast window goes, back on the sample" true
else
    check "Escape: the contrast window goes, back on the sample" false
    echo "    Orca said: $(spoken_since "$since")"
fi
# Last, as it takes whatever colour is under the pointer.
after_keys_said "Pick and Copy, taken with Enter: Orca reads what was copied" \
    "ctrl+shift+k Return" "Copied #"

keys alt+x
wait_for_exit 20
check_equal "the program ends with status 0" 0 "$APP_EXIT"

if [[ "$CHECKS_FAILED" -ne 0 ]]; then
    echo "--- all Orca said:"
    cat "$SPOKEN"
fi
finish
