# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Shared by the end-to-end tests: a private X server, the real program started as a
# user would start it, and checks read back from outside its process.
# Needs TINTWELL and X11FIXTURE (paths to the built programs) in the environment.
set -euo pipefail
# shellcheck source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_programs Xvfb xdotool xwininfo xclip

E2E_TMP="$(mktemp -d)"
# Every process the test starts carries it: see test_owns.
export E2E_TMP
E2E_PIDS=()
XSERVER_PID=""
APP_PID=""
APP_WINDOW=""
# A command the program is started through, such as taskset; none by default.
APP_LAUNCHER=()
# The release the captions carry: the build says it; run by hand, the project's version.
if [[ -z "${TINTWELL_RELEASE:-}" ]]; then
    TINTWELL_RELEASE="$(sed -n 's/^project(Tintwell VERSION \([0-9]*\)\.\([0-9]*\).*/\1.\2/p' \
        "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")"
fi
MAIN_TITLE="The Tintwell: HTML Color Generator Ver. $TINTWELL_RELEASE"

# Asks each process given to end. Whatever does not go within a few seconds is killed, so
# that a hung program shows as a failed check rather than as a test that never ends.
# Only processes this test still owns are signalled: a process id kept from earlier is
# reused once its process has gone, soon on a busy machine (pid_max is 32768 on most), and
# may name another test's program or anything else on the machine by now.
end_processes() {
    local pid deadline=$((SECONDS + 5)) owned=()
    for pid in "$@"; do
        test_owns "$pid" && owned+=("$pid")
    done
    for pid in "${owned[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${owned[@]}"; do
        while still_running "$pid" && ((SECONDS < deadline)); do
            sleep 0.05
        done
        if test_owns "$pid"; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
}

# Whether process PID is this test's: a child of this shell, or a process that inherited
# this test's E2E_TMP.
test_owns() {
    local stat parent
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    read -r _ parent _ <<<"${stat##*) }"
    [[ "$parent" == "$$" ]] ||
        tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | grep -qxF "E2E_TMP=$E2E_TMP"
}

e2e_cleanup() {
    end_processes "${E2E_PIDS[@]}"
    wait 2>/dev/null || true
    [[ -n "${E2E_KEEP:-}" ]] && cp -r "$E2E_TMP" "$E2E_KEEP"
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# A D-Bus daemon of the given type ("session" or "system") on the socket $E2E_TMP/NAME,
# open to every client and starting nothing by itself: whatever answers on it, the test
# started. Its address is unix:path=$E2E_TMP/NAME.
start_open_bus() {
    local type="$1" socket="$E2E_TMP/$2"
    cat >"$socket.conf" <<CONF
<busconfig>
  <type>$type</type>
  <listen>unix:path=$socket</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$socket.conf" --nofork >"$socket.log" 2>&1 &
    E2E_PIDS+=("$!")
    eventually 10 test -S "$socket"
}

# True while the process exists and has not yet ended (a zombie has ended).
still_running() {
    kill -0 "$1" 2>/dev/null && [[ "$(ps -o stat= -p "$1" 2>/dev/null)" != Z* ]]
}

finish() {
    if [[ "$CHECKS_FAILED" -ne 0 && -s "$E2E_TMP/app.err" ]]; then
        echo "--- what the program wrote to stderr:"
        cat "$E2E_TMP/app.err"
    fi
    finish_checks
}

# Polls a command for up to $1 seconds, a deadline for the slowest machine the suite runs
# on (two busy cores), never a measure of speed: a pass returns as soon as it holds. What
# it gave up on is told on stderr.
eventually() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "# gave up after ${seconds} s waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Further arguments go to Xvfb, such as "-screen 1 1024x768x24" for a second screen.
start_display() {
    local size="${1:-1280x1024}"
    local number_file="$E2E_TMP/display"
    rm -f "$number_file"
    Xvfb -displayfd 9 -screen 0 "${size}x24" "${@:2}" -nolisten tcp -noreset 9>"$number_file" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    XSERVER_PID="$!"
    E2E_PIDS+=("$XSERVER_PID")
    eventually 10 test -s "$number_file"
    DISPLAY=":$(head -n1 "$number_file")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    # No session bus here; without this libdbus would fork dbus-launch behind our back.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
}

stop_display() {
    kill "$XSERVER_PID" 2>/dev/null || true
    wait "$XSERVER_PID" 2>/dev/null || true
}

window_by_title() {
    { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | head -n1
}
window_titled() { [[ -n "$(window_by_title "$1")" ]]; }
no_window_titled() { [[ -z "$(window_by_title "$1")" ]]; }

# How long start_app waits for the main window: a start of the sanitizer build on two busy
# cores; a test that runs the program under valgrind gives it longer.
APP_START_SECONDS=60

# Starts the program, with the arguments given, and waits for its main window to be mapped.
# shellcheck disable=SC2120 # most tests start it without any
start_app() {
    "${APP_LAUNCHER[@]}" "$TINTWELL" "$@" >>"$E2E_TMP/app.out" 2>>"$E2E_TMP/app.err" &
    APP_PID="$!"
    E2E_PIDS+=("$APP_PID")
    APP_WINDOW=""
    local deadline=$((SECONDS + APP_START_SECONDS))
    while [[ -z "$APP_WINDOW" ]]; do
        APP_WINDOW="$(window_by_title "$MAIN_TITLE")"
        if ((SECONDS >= deadline)); then
            echo "the main window did not appear within $APP_START_SECONDS s" >&2
            cat "$E2E_TMP/app.err" >&2
            return 1
        fi
        [[ -n "$APP_WINDOW" ]] || sleep 0.05
    done
    # No window manager: give the window the keyboard the way one would.
    xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true
    MENU_HEIGHT=$(($(window_height "$APP_WINDOW") - $(scaled 317)))
}

# Device-independent pixels to the screen's, at QT_SCALE_FACTOR (1 unless set).
scaled() {
    awk -v p="$1" -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", p * s + 0.5 }'
}

window_x() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}'; }
window_y() { xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}'; }
window_width() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }
window_height() { xwininfo -id "$1" | awk '/Height:/ {print $2}'; }

# The colour of the main window's client area at a point given in twips, as RRGGBB.
pixel_at_twips() {
    "$X11FIXTURE" pixel "$APP_WINDOW" "$(scaled $(($1 / 15)))" $(($(scaled $(($2 / 15))) + MENU_HEIGHT))
}

sample_colour() { pixel_at_twips 5287 967; }
sample_is() { [[ "$(sample_colour)" == "$1" ]]; }
sample_is_not() { [[ "$(sample_colour)" != "$1" ]]; }
# Red one step away and back, through the slider's own change notification; when the
# sample shows the colour again, every key before has been handled. The red slider must
# have the focus.
nudge_red() {
    local code="$1" away=Left back=Right
    if ((16#${code:0:2} < 5)); then away=Right back=Left; fi
    keys "$away"
    eventually 5 sample_is_not "$code"
    keys "$back"
    eventually 5 sample_is "$code"
}
at_position() { [[ "$(window_x "$1"),$(window_y "$1")" == "$2,$3" ]]; }

# Clicks the main window's client area at a point given in twips.
click_at_twips() {
    xdotool mousemove --window "$APP_WINDOW" "$(scaled $(($1 / 15)))" $(($(scaled $(($2 / 15))) + MENU_HEIGHT)) click 1
}

keys() {
    xdotool key --delay 20 "$@"
}

clipboard_bytes() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null | hex_bytes
}

# True once the clipboard holds exactly these bytes (an access key clicks a moment later).
clipboard_is() {
    [[ "$(clipboard_bytes)" == "$(bytes_of "$1")" ]]
}

bytes_of() {
    printf '%s' "$1" | hex_bytes
}

# Standard input as hex bytes on one line, so that line ends and stray bytes show.
hex_bytes() {
    od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Waits up to $1 seconds, a deadline for the slowest machine, for the program to end. Sets
# APP_EXIT to its exit status, or "running" if it did not end; APP_EXIT_MS to how long it
# took, for the log only; and APP_ENDED to the status alone, or "running after N s". Runs
# in this shell, not in a $(...) subshell, so that wait can reap the program.
# shellcheck disable=SC2034 # APP_EXIT_MS and APP_ENDED are read by the tests
wait_for_exit() {
    local seconds="$1" pid="${2:-$APP_PID}"
    local started=$EPOCHREALTIME
    local deadline=$((SECONDS + seconds))
    APP_EXIT_MS=""
    while still_running "$pid"; do
        if ((SECONDS >= deadline)); then
            APP_EXIT=running
            APP_ENDED="running after $seconds s"
            echo "# gave up after ${seconds} s waiting for the program to end" >&2
            return
        fi
        sleep 0.02
    done
    APP_EXIT_MS=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", (b - a) * 1000 }')
    APP_EXIT=0
    wait "$pid" || APP_EXIT=$?
    APP_ENDED="$APP_EXIT"
}

# Weston nested in Xvfb (its X11 backend), on Wayland socket $1: the X server's keyboard
# becomes a Wayland seat, so xdotool types into weston's window. Weston's window takes the
# X focus before the program starts: a focus change after the program's window is up makes
# weston drop the program's keyboard focus.
weston_window() { xwininfo -root -children | awk '/"Weston Compositor/ { print $1; exit }'; }
weston_window_shown() { [[ -n "$(weston_window)" ]]; }
start_nested_weston() {
    local socket="$1"
    weston --backend=x11-backend.so --use-pixman --width=800 --height=600 \
        --socket="$socket" --idle-time=0 --shell=kiosk-shell.so >"$E2E_TMP/weston-$socket.log" 2>&1 &
    E2E_PIDS+=("$!")
    eventually 10 test -S "$XDG_RUNTIME_DIR/$socket"
    eventually 10 weston_window_shown
    xdotool windowfocus --sync "$(weston_window)" 2>/dev/null || true
}

# Whether a key typed into weston's window reaches the program whose WAYLAND_DEBUG=client
# log is $1. Should it not yet, a click on the program's window background (kiosk-shell
# centres the 493x336 window in the 800x600 output) gives it the keyboard, as for a user.
wayland_keys_arrive() {
    xdotool key shift
    eventually 1 grep -qs 'wl_keyboard@[0-9]*\.key(' "$1" && return
    echo "# no key reached the program yet; clicking its window background"
    xdotool mousemove --window "$(weston_window)" 170 170 click 1
    return 1
}

# Whether the program whose WAYLAND_DEBUG=client log is $1 has the keyboard, and has had it
# for a moment: a client that sets or reads the selection (wl-copy, wl-paste) takes it on
# compositors without a data-control protocol, keys typed meanwhile are lost, and the
# program may not have logged the last change yet.
wayland_has_keyboard() {
    local enters leaves
    enters="$(grep -c 'wl_keyboard@[0-9]*\.enter(' "$1")"
    leaves="$(grep -c 'wl_keyboard@[0-9]*\.leave(' "$1")"
    ((enters > leaves)) || return 1
    sleep 0.3
    [[ "$(grep -c 'wl_keyboard@[0-9]*\.enter(' "$1") $(grep -c 'wl_keyboard@[0-9]*\.leave(' "$1")" == "$enters $leaves" ]]
}

# The Wayland selection on socket $1, as hex bytes; whether it holds exactly the text $2.
# Each wl-paste takes the keyboard for a moment: it is asked again only after a pause, so
# that a slow program is not kept from its keys by the asking.
wayland_clipboard_bytes() {
    WAYLAND_DISPLAY="$1" timeout 5 wl-paste --no-newline 2>/dev/null | hex_bytes
}
wayland_clipboard_is() {
    [[ "$(wayland_clipboard_bytes "$1")" == "$(bytes_of "$2")" ]] && return
    sleep 0.5
    return 1
}
