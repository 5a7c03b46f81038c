# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Real desktop programs for the end-to-end tests, from Debian's packages: a session bus
# of the test's own, window managers and clipboard managers, each started and ended
# here. Source after lib.sh.

DESKTOP_BUS_SOCKET=""
WM_PID=""

desktop_cleanup() {
    end_session_bus
    e2e_cleanup
}
trap desktop_cleanup EXIT

# A session bus and a home of the test's own, so that what its services remember
# (clipboard history, settings) starts empty and goes with the test.
start_session_bus() {
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    DESKTOP_BUS_SOCKET="$E2E_TMP/bus"
    local address_file="$E2E_TMP/bus.address"
    # Services the bus starts inherit its standard streams: files, never the pipe the
    # test runner reads the test's result through.
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$DESKTOP_BUS_SOCKET" \
        --print-address=9 9>"$address_file" </dev/null >>"$E2E_TMP/bus.log" 2>&1 &
    E2E_PIDS+=("$!")
    eventually 10 test -s "$address_file"
    DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$address_file")"
    export DBUS_SESSION_BUS_ADDRESS
}

# Every process that knows this test's bus: what the test started on it and what the bus
# started (D-Bus activation hands its address on). The test's own shell is left out.
bus_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [[ "$pid" != "$$" && "$pid" != "$BASHPID" ]] || continue
        if tr '\0' '\n' 2>/dev/null <"$environ" |
            grep -q "^DBUS_SESSION_BUS_ADDRESS=unix:path=$DESKTOP_BUS_SOCKET\(,\|$\)"; then
            echo "$pid"
        fi
    done
}

# Ends the bus and everything it started; some of it (kglobalaccel5) would outlive it.
end_session_bus() {
    [[ -n "$DESKTOP_BUS_SOCKET" ]] || return 0
    local pids
    mapfile -t pids < <(bus_processes)
    end_processes "${pids[@]}"
    DESKTOP_BUS_SOCKET=""
}

# The X selection owner of the clipboard, as a window id in hex; 0x0 for none.
clipboard_owner() { "$X11FIXTURE" owner CLIPBOARD; }

# Starts a clipboard manager (klipper or diodon) on the test's display and bus, and waits
# until it works: a text offered by another client and then given up (its owner ends)
# is put back on the clipboard by the manager.
start_clipboard_manager() {
    local name="$1"
    require_programs "$name"
    case "$name" in
    klipper | diodon) "$name" </dev/null >>"$E2E_TMP/$name.log" 2>&1 & ;;
    *)
        echo "unknown clipboard manager $name" >&2
        return 1
        ;;
    esac
    E2E_PIDS+=("$!")
    local offer deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        printf 'probe' | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
        offer=$!
        eventually 5 clipboard_is probe || true
        sleep 0.5 # time for the manager to read it
        kill "$offer" 2>/dev/null || true
        wait "$offer" 2>/dev/null || true
        if eventually 2 owned_by_other_than 0x0 && clipboard_is probe; then
            return 0
        fi
    done
    echo "$name did not keep the clipboard" >&2
    cat "$E2E_TMP/$name.log" >&2
    return 1
}

owned_by_other_than() { [[ "$(clipboard_owner)" != "$1" ]]; }

# One of the CPUs this test may run on, chosen by the test's process id so that tests run
# side by side tend to pick different ones.
one_of_our_cpus() {
    local list cpus=() part
    list="$(taskset -cp $$ | sed 's/.*: //')"
    for part in ${list//,/ }; do
        if [[ "$part" == *-* ]]; then
            mapfile -t -O "${#cpus[@]}" cpus < <(seq "${part%-*}" "${part#*-}")
        else
            cpus+=("$part")
        fi
    done
    echo "${cpus[$(($$ % ${#cpus[@]}))]}"
}

# From here on the program is started on one CPU that a busy loop (ended after $1 seconds
# at the latest) keeps busy too: races with other clients show at once instead of once in
# a hundred tries.
share_a_cpu_with_busy_loop() {
    local seconds="$1" cpu
    cpu="$(one_of_our_cpus)"
    taskset -c "$cpu" timeout "$seconds" bash -c 'while :; do :; done' &
    E2E_PIDS+=("$!")
    # shellcheck disable=SC2034 # start_app reads it
    APP_LAUNCHER=(taskset -c "$cpu")
    echo "# the program shares CPU $cpu with a busy loop"
}

# The window manager running now, by the check window EWMH asks it to keep.
window_manager_runs() {
    local check
    check="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')"
    [[ -n "$check" ]] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

# Starts a window manager (openbox or xfwm4) on the test's display and waits until it
# manages it. xfwm4 keeps its settings behind the session bus, so start that first.
start_window_manager() {
    local name="$1"
    require_programs "$name"
    case "$name" in
    openbox) openbox --sm-disable </dev/null >>"$E2E_TMP/$name.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable </dev/null >>"$E2E_TMP/$name.log" 2>&1 & ;;
    *)
        echo "unknown window manager $name" >&2
        return 1
        ;;
    esac
    WM_PID=$!
    E2E_PIDS+=("$WM_PID")
    if ! eventually 20 window_manager_runs; then
        echo "$name did not start" >&2
        cat "$E2E_TMP/$name.log" >&2
        return 1
    fi
}

# X Y WIDTH HEIGHT of the frame round a window (the window itself where it has none).
frame_of() { "$X11FIXTURE" frame "$1"; }

# The window that has the keyboard, as the window manager says (EWMH; xfwm4 names a
# second window after it).
active_window() {
    local active
    active="$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/ { sub(",", "", $5); print $5 }')"
    printf '0x%x\n' "${active:-0}" 2>/dev/null || true
}
is_active() { [[ "$(active_window)" == "$(printf '0x%x' "$1")" ]]; }
