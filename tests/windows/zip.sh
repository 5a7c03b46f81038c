#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The portable zip as a Windows user meets it: unpacked into an empty folder and started
# in a clean Wine prefix with nothing else on its DLL path, driven by xdotool and read back
# on the X side (Wine bridges the clipboard to X). Picking is tried on another Windows
# program's window (PATTERN_EXE, a test pattern of ours).
# Usage: zip.sh tintwell-VERSION-windows-x64.zip PATTERN_EXE
set -euo pipefail
source "$(dirname "$0")/winelib.sh"

zip="$(realpath "$1")"
pattern_exe="$(realpath "$2")"
unpacked="$E2E_TMP/unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
exe="$(find "$unpacked" -name tintwell.exe | head -n1)"
check "the zip holds tintwell.exe" test -n "$exe"
[[ -n "$exe" ]] || finish
check "the README the About window points at is beside it" test -f "$(dirname "$exe")/README.txt"

start_display 1280x1024
start_window_manager
unset WINEPATH
start_wine
# Qt's own account of which plugins it loaded, on stderr even for a windowed program.
windows_environment QT_FORCE_STDERR_LOGGING=1 QT_DEBUG_PLUGINS=1

# Starts the program from its folder, as Explorer would, and waits for its window.
main_shown() { [[ -n "$(window_by_title "$MAIN_TITLE")" ]]; }
start_from_zip() {
    (cd "$(dirname "$exe")" && exec "$WINE" "$exe") >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    eventually 60 main_shown || true
    APP_WINDOW="$(window_by_title "$MAIN_TITLE")"
    [[ -n "$APP_WINDOW" ]] || return 1
    xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true
    sleep 0.3
}

started_at=$EPOCHREALTIME
start_from_zip || true
check "the main window is found by its title" test -n "$APP_WINDOW"
if [[ -z "$APP_WINDOW" ]]; then
    cat "$E2E_TMP/app.err"
    finish
fi
echo "# window mapped $(awk -v a="$started_at" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s after start"

# Rows of a window's grab as "y RRGGBB", down its column x.
column_colours() {
    import -window "$1" png:- 2>/dev/null |
        convert png:- -crop "1x$(window_height "$1")+$2+0" -depth 8 txt:- |
        awk -F'[,: ]+' '!/^#/ { for (i = 3; i <= NF; i++) if ($i ~ /^#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/) c = substr($i, 2, 6); print $2, c }'
}
# The client area starts at the first row of its teal background under the menu bar.
client_top() { column_colours "$1" 2 | awk '$2 == "008080" { print $1; exit }'; }

client_painted() { [[ -n "$(client_top "$APP_WINDOW")" ]]; }
eventually 10 client_painted || true
menu_height="$(client_top "$APP_WINDOW")"
check_equal "client area width" 493 "$(window_width "$APP_WINDOW")"
check_equal "client area height under the menu bar" 317 \
    "$(($(window_height "$APP_WINDOW") - ${menu_height:-0}))"

keys Tab Tab End Tab Right Right Tab Right Right Right alt+p
check "the keys put exactly #FF0A0F on the clipboard" eventually 10 clipboard_is '#FF0A0F'

keys alt+a
about_window() { window_by_title "About..."; }
about_shown() { [[ -n "$(about_window)" ]]; }
about_gone() { [[ -z "$(about_window)" ]]; }
check "Alt+A shows About..." eventually 10 about_shown
about="$(about_window)"
if [[ -n "$about" ]]; then
    check_equal "About... client area" "321x208" "$(window_width "$about")x$(window_height "$about")"
    keys Return
    check "Enter puts About... away" eventually 10 about_gone
fi

# Picking off another program's window, which covers the screen under the main window:
# Windows would give it the click (and with it the keyboard); the pick must take it.
"$WINE" "$pattern_exe" >>"$E2E_TMP/pattern.out" 2>&1 &
E2E_PIDS+=("$!")
pattern_window() { window_by_title '^Test pattern$'; }
pattern_shown() { [[ -n "$(pattern_window)" ]]; }
check "the other program's window is shown" eventually 30 pattern_shown
# Its colour at a pixel, as the pattern program draws it.
pattern_code() {
    printf '#%02X%02X%02X' $(($1 & 255)) $(($2 & 255)) $(((($1 >> 8) & 15) | ((($2 >> 8) & 7) << 4)))
}
loupe_window() { window_by_title '^#[0-9A-F]{6}$'; }
loupe_shown() { [[ -n "$(loupe_window)" ]]; }
loupe_gone() { [[ -z "$(loupe_window)" ]]; }
xdotool windowactivate --sync "$APP_WINDOW" 2>/dev/null || true
sleep 0.3
keys ctrl+shift+k
check "Ctrl+Shift+K: the loupe is shown" eventually 10 loupe_shown
xdotool mousemove 1000 900
loupe_says() { [[ "$(xdotool getwindowname "$(loupe_window)" 2>/dev/null)" == "$1" ]]; }
check "the loupe names the pixel under the pointer" eventually 10 loupe_says "$(pattern_code 1000 900)"
xdotool click 1
check "a click on the other program's window copies its pixel" \
    eventually 10 clipboard_is "$(pattern_code 1000 900)"
check "and ends the pick" eventually 10 loupe_gone
check "the main window keeps the keyboard" \
    bash -c "[[ \"\$(xdotool getactivewindow)\" == $((APP_WINDOW)) ]]"
keys ctrl+k
eventually 10 loupe_shown || true
xdotool mousemove 1100 950
eventually 10 loupe_says "$(pattern_code 1100 950)" || true
keys Right Right Right Down
check "the arrow keys move the pointer by one pixel each" \
    eventually 10 loupe_says "$(pattern_code 1103 951)"
keys Return
check "Enter picks the pixel" eventually 10 loupe_gone
keys ctrl+c
check "and Ctrl+C copies it" eventually 10 clipboard_is "$(pattern_code 1103 951)"

xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true
sleep 0.3
keys alt+x
wait_for_exit 2
check_equal "Alt+X ends the program with status 0 within 2 s" 0 "$APP_EXIT"
check "the code copied last is still on the clipboard after the program has ended" \
    eventually 5 clipboard_is "$(pattern_code 1103 951)"

# Read once, the code was rendered into Windows' clipboard already; unread, it stays only
# if the program hands it over as it ends (killed, it would be gone).
start_from_zip
keys Tab Tab End Left alt+p
sleep 0.5
keys alt+x
wait_for_exit 2
check_equal "Alt+X after an unread copy: status 0" 0 "$APP_EXIT"
check "an unread copy is on the clipboard after the program has ended" \
    eventually 5 clipboard_is '#FA0000'

# Logoff or shutdown: Wine's end of session sends WM_QUERYENDSESSION and WM_ENDSESSION,
# then terminates what is still running.
start_from_zip
keys Tab Tab End Left Left alt+p
sleep 0.5
"$WINE" wineboot --end-session >>"$E2E_TMP/wineboot.log" 2>&1
wait_for_exit 5
check_equal "the end of the session ends the program itself, status 0" 0 "$APP_EXIT"
check "the code copied before the end of the session is still on the clipboard" \
    eventually 5 clipboard_is '#F50000'

# Wine names a DLL it cannot find; Qt names each plugin it loads or fails to.
loaded() { grep -qi "/$1\" loaded library" "$E2E_TMP/app.err"; }
check_equal "wine reports no missing DLL" "" \
    "$(grep -E 'err:module|not found' "$E2E_TMP/app.err" || true)"
check "Qt loaded the Windows platform plugin from the zip" loaded 'platforms/qwindows.dll'
check "Qt loaded the style plugin from the zip" loaded 'styles/qwindowsvistastyle.dll'
check_equal "Qt reports no plugin it could not load" "" \
    "$(grep -Ei 'cannot load|could not (find|load)|failed to start' "$E2E_TMP/app.err" || true)"
finish
