#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The commands beyond the layout, in the real program under Xvfb: colours pasted in from
# xclip, picked off another program's window and off the desktop, copied in other forms,
# and the context menu opened from the keyboard and the mouse. What the window shows is
# read off the screen.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
start_app

shot() { import -window "$APP_WINDOW" "$E2E_TMP/$1.png"; }
# How many pixels differ between two shots of the window; 0 when they are identical.
differing() { compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 || true; }
put_on_clipboard() { xclip -i -selection clipboard "$@"; }
cursor_is() { [[ "$("$X11FIXTURE" cursor)" == "$1" ]]; }
cursor_is_not() { [[ "$("$X11FIXTURE" cursor)" != "$1" ]]; }
# A window of the program's whose top left corner is at X,Y, give or take the rounding of a
# scale factor, or moved left just enough to stay on the screen, or opened upwards from there.
popup_at() {
    local screen_width
    screen_width="$(xwininfo -root | awk '/Width:/ {print $2}')"
    xwininfo -root -children | awk -v x="$1" -v y="$2" -v right="$screen_width" '
        /"tintwell"/ && match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ /) {
            split(substr($0, RSTART, RLENGTH - 1), part, /[x+]/)
            near_x = (part[3] - x) ^ 2 <= 4 || part[3] + part[1] == right
            near_y = (part[4] - y) ^ 2 <= 4 || (part[4] + part[2] - y) ^ 2 <= 4
            if (near_x && near_y) found = 1
        }
        END { exit !found }'
}


# The red slider has the focus from here on: the commands' keys must not stir it.
keys Tab Tab

for pair in '#C80AFF=C80AFF' 'rgb(5, 10, 15)=050A0F' 'rebeccapurple=663399'; do
    text="${pair%=*}" code="${pair#*=}"
    printf '%s' "$text" | put_on_clipboard
    keys ctrl+v
    check "Ctrl+V with '$text': the sample shows $code" eventually 5 sample_is "$code"
    check "Ctrl+V with '$text': the clipboard still holds it" clipboard_is "$text"
    shot pasted
    # The colour refreshed by a slider notification looks exactly the same: readouts,
    # code boxes and thumbs.
    nudge_red "$code"
    shot refreshed
    check_equal "'$text' pasted: the window shows what a slider refresh shows" 0 \
        "$(differing pasted refreshed)"
    keys ctrl+c
    check "then Ctrl+C copies #$code" eventually 5 clipboard_is "#$code"
done

# Not a colour: nothing changes, and the clipboard keeps what it held.
shot before
printf 'hello' | put_on_clipboard
keys ctrl+v
nudge_red 663399
shot after
check_equal "Ctrl+V with 'hello' changes nothing on screen" 0 "$(differing before after)"
check "Ctrl+V with 'hello': the clipboard still holds it" clipboard_is hello

# Ten megabytes: turned down, and the program stays quick.
{
    printf '#C80AFF'
    head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' ' '
} >"$E2E_TMP/huge.txt"
put_on_clipboard "$E2E_TMP/huge.txt"
started=$EPOCHREALTIME
keys ctrl+v
nudge_red 663399
echo "# 10 MB on the clipboard: Ctrl+V handled within $(awk -v a="$started" -v b="$EPOCHREALTIME" \
    'BEGIN { printf "%d", (b - a) * 1000 }') ms, two key steps included"
shot after
check_equal "Ctrl+V with 10 MB of text changes nothing on screen" 0 "$(differing before after)"
check_equal "the 10 MB stay on the clipboard" $((10 * 1024 * 1024 + 7)) \
    "$(xclip -o -selection clipboard | wc -c)"

# Picking: another program's window of a known colour, on a desktop of another colour.
xsetroot -solid '#1E5AA0'
display -geometry +40+60 -size 60x40 xc:'#3C7A2D' 2>/dev/null &
E2E_PIDS+=("$!")
check "a window of colour 3C7A2D is shown" eventually 10 \
    bash -c "[[ \"\$('$X11FIXTURE' pixel \"\$(xwininfo -root | awk '/Window id/ {print \$4}')\" 70 80)\" == 3C7A2D ]]"
xdotool mousemove 1200 1000
eventually 5 cursor_is_not ""
desktop_cursor="$("$X11FIXTURE" cursor)"

keys ctrl+k
check "Ctrl+K: the pointer becomes another cursor" eventually 5 cursor_is_not "$desktop_cursor"
picking_cursor="$("$X11FIXTURE" cursor)"
xdotool mousemove 70 80
check "the same cursor over another program's window" eventually 5 cursor_is "$picking_cursor"
xdotool click 1
check "a click on that window picks 3C7A2D" eventually 5 sample_is 3C7A2D
xdotool mousemove 1200 1000
check "after the pick the pointer is the desktop's again" eventually 5 cursor_is "$desktop_cursor"
keys ctrl+c
check "the picked colour is copied as #3C7A2D" eventually 5 clipboard_is '#3C7A2D'

keys ctrl+k
eventually 5 cursor_is "$picking_cursor"
xdotool click 1
check "a click on the desktop picks 1E5AA0" eventually 5 sample_is 1E5AA0

# Escape gives up: no colour is taken, and the next click on the desktop, now of another
# colour, is the desktop's own.
shot before
keys ctrl+k
check "Ctrl+K again: the picking cursor" eventually 5 cursor_is "$picking_cursor"
keys Escape
check "Escape: the pointer is the desktop's again" eventually 5 cursor_is "$desktop_cursor"
xsetroot -solid '#AA5500'
xdotool click 1
nudge_red 1E5AA0
shot after
check_equal "Escape: nothing changed" 0 "$(differing before after)"
check "Escape: the clipboard is as it was" clipboard_is '#3C7A2D'

# Another copy form by its key, and a paste of what a stylesheet holds, with an alpha the
# sample cannot show; the red slider still has the focus.
keys ctrl+shift+o
check "Ctrl+Shift+O copies oklch()" eventually 5 clipboard_is 'oklch(46.8% 0.129 255)'
text='  color: rgb(60 122 45 / 50%);'
printf '%s' "$text" | put_on_clipboard
keys ctrl+v
check "Ctrl+V with '$text': the sample shows 3C7A2D" eventually 5 sample_is 3C7A2D
check "and the clipboard still holds it" clipboard_is "$text"
keys ctrl+shift+w
check "Ctrl+Shift+W copies the hex without #" eventually 5 clipboard_is '3c7a2d'
printf '#1E5AA0' | put_on_clipboard
keys ctrl+v
eventually 5 sample_is 1E5AA0

# The Menu key on the slider opens the program's menu beside it, not the slider's own.
slider_x=$(($(window_x "$APP_WINDOW") + $(scaled 204)))
slider_y=$(($(window_y "$APP_WINDOW") + MENU_HEIGHT + $(scaled 177)))
keys Menu
check "Menu on the red slider opens the menu beside it" eventually 5 popup_at "$slider_x" "$slider_y"
keys Escape

# The context menu from the keyboard, beside the sample, which has the focus: Up, Right,
# Down and Enter choose the second form of its last item, Copy As.
keys Tab Tab Tab
sample_x=$(($(window_x "$APP_WINDOW") + $(scaled 352)))
sample_y=$(($(window_y "$APP_WINDOW") + MENU_HEIGHT + $(scaled 64)))
for key in Menu shift+F10; do
    printf 'x' | put_on_clipboard
    keys "$key"
    check "$key opens the menu beside the sample" eventually 5 popup_at "$sample_x" "$sample_y"
    keys Up Right Down Return
    check "$key, Up, Right, Down, Enter: Copy As hsl()" eventually 5 \
        clipboard_is 'hsl(212.3, 68%, 37.3%)'
done

# A right click on the caption at the bottom; Down, Down and Enter pick from the screen.
caption_y=$(($(scaled 300) + MENU_HEIGHT))
xdotool mousemove --window "$APP_WINDOW" "$(scaled 200)" "$caption_y" click 3
check "a right click opens the menu where it was made" eventually 5 popup_at \
    $(($(window_x "$APP_WINDOW") + $(scaled 200))) $(($(window_y "$APP_WINDOW") + caption_y))
keys Down Down Return
eventually 5 cursor_is "$picking_cursor"
xdotool mousemove 70 80 click 1
check "Pick Color from Screen from the menu picks 3C7A2D" eventually 5 sample_is 3C7A2D

keys ctrl+shift+c alt+x
wait_for_exit 20
check_equal "Alt+X still ends the program" 0 "$APP_ENDED"

finish
