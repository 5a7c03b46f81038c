#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The program reads no command line, so arguments change nothing, Qt's own options
# included: started with them it looks and behaves exactly as started without, pixel for
# pixel, key for key, copy for copy. The desktop's environment still counts.
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"

printf 'QWidget { background: red; }\n' >"$E2E_TMP/red.qss"
QT_OPTIONS=(-reverse -qwindowtitle X -style Windows -qwindowgeometry 200x100+3+4
    -stylesheet "$E2E_TMP/red.qss" -platform offscreen -widgetcount -nograb)

start_display 1280x1024

output_size() { stat -c %s "$E2E_TMP/$1" 2>/dev/null || echo 0; }
about_shown() { [[ -n "$(window_by_title "About...")" ]]; }
grab() { import -window "$APP_WINDOW" -depth 8 "ppm:$E2E_TMP/$1.ppm"; }

# One run: what the window shows and where, after the same keys and clicks, and what each
# copy puts on the clipboard. Each line of $E2E_TMP/NAME.txt is one observation; grabs
# go to NAME-N.ppm.
observe() {
    local name="$1"
    shift
    local out_before err_before
    out_before="$(output_size app.out)"
    err_before="$(output_size app.err)"
    local seen="$E2E_TMP/$name.txt"
    if ! start_app "$@" 2>/dev/null; then
        echo "no window came up" >"$seen"
        kill -KILL "$APP_PID" 2>/dev/null || true
        return
    fi
    {
        echo "title: $(xdotool getwindowname "$APP_WINDOW")"
        echo "place: $(window_x "$APP_WINDOW"),$(window_y "$APP_WINDOW")"
        echo "size: $(window_width "$APP_WINDOW")x$(window_height "$APP_WINDOW")"
    } >"$seen"
    xdotool mousemove 0 0
    eventually 5 sample_is FFFFFF || true
    grab "$name-1"
    # Keys on the red slider: Right raises the value and moves the thumb right.
    keys Tab Tab Right Right Right
    eventually 5 sample_is 0F0000 || true
    echo "after Right x3: $(sample_colour)" >>"$seen"
    grab "$name-2"
    # The green slider's arrow at its right end raises the value.
    click_at_twips 5220 3397
    eventually 5 sample_is 0F0500 || true
    echo "right arrow of green: $(sample_colour)" >>"$seen"
    xdotool mousemove 0 0
    keys alt+p
    eventually 5 clipboard_is '#0F0500' || true
    echo "copied: $(clipboard_bytes)" >>"$seen"
    grab "$name-3"
    keys alt+a
    eventually 5 about_shown || true
    local about
    about="$(window_by_title "About...")"
    echo "About: ${about:+shown} $(window_x "$about"),$(window_y "$about")" >>"$seen"
    keys Escape
    # With no window manager, nobody hands the keyboard back to the main window.
    xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true
    keys alt+x
    wait_for_exit 20
    echo "Exit: $APP_EXIT" >>"$seen"
    [[ "$APP_EXIT" != running ]] || kill -KILL "$APP_PID"
    echo "written to stdout and stderr: $(($(output_size app.out) - out_before)) and $(($(output_size app.err) - err_before)) bytes" >>"$seen"
}

same_pixels() {
    [[ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ]]
}

observe plain
observe with-options "${QT_OPTIONS[@]}"
echo "# plain run:"
sed 's/^/#   /' "$E2E_TMP/plain.txt"

check_equal "the plain run mixes, copies and ends as it should" "$(
    printf '%s\n' "title: $MAIN_TITLE" "after Right x3: 0F0000" "right arrow of green: 0F0500" \
        "copied: $(bytes_of '#0F0500')" "Exit: 0"
)" "$(grep -E '^(title|after|right|copied|Exit)' "$E2E_TMP/plain.txt")"
check_equal "with ${QT_OPTIONS[*]}: the same title, place, keys, clicks and copies" \
    "$(cat "$E2E_TMP/plain.txt")" "$(cat "$E2E_TMP/with-options.txt")"
for shot in 1 2 3; do
    check "with Qt's options: grab $shot equals the plain run's, pixel for pixel" \
        same_pixels "$E2E_TMP/plain-$shot.ppm" "$E2E_TMP/with-options-$shot.ppm"
done

# Arguments of any other kind change nothing either.
observe with-words hello --help -x
check_equal "with other arguments: the same again" \
    "$(cat "$E2E_TMP/plain.txt")" "$(cat "$E2E_TMP/with-words.txt")"

# The environment is the desktop's and is still followed: at scale 2 the window is twice
# the size, command line or not.
QT_SCALE_FACTOR=2 start_app -reverse
check_equal "QT_SCALE_FACTOR=2 still counts" "$((2 * 493))" "$(window_width "$APP_WINDOW")"
kill -TERM "$APP_PID"
wait_for_exit 20

finish
