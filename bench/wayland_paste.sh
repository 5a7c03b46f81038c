#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# How the window answers while a Wayland paste waits on an owner that never sends: weston
# nested in the bench's Xvfb, the program under WAYLAND_DEBUG, and wl-copy as the owner with
# a cat that holds its pipe open and sends nothing. Times come from the program's own
# protocol log: a slider key's event to the window's next commit, and Ctrl+V's event to
# the note's popup.
# Usage (sourced by bench/run.sh, its display started and median defined): wayland_paste RUNS
# prints: key milliseconds, give-up milliseconds (medians)

wayland_paste() {
    local runs="$1" socket=tintwell-bench-paste log="$E2E_TMP/bench-wayland.log"
    local owner_dir="$E2E_TMP/bench-silent" before=${#E2E_PIDS[@]}
    mkdir -p "$owner_dir"
    printf '#!/bin/sh\n[ -e "%s/armed" ] || exec /bin/cat "$@"\nexec sleep 5\n' \
        "$owner_dir" >"$owner_dir/cat"
    chmod +x "$owner_dir/cat"
    start_nested_weston "$socket"
    env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus" "$TINTWELL" 2>"$log" &
    local app=$!
    E2E_PIDS+=("$app")
    eventually 20 wayland_keys_arrive "$log" >/dev/null
    xdotool key --delay 20 Tab Tab Home # the red slider, at 0: each Right moves it
    rm -f "$owner_dir/armed"
    printf '#0A0B0C' | PATH="$owner_dir:$PATH" WAYLAND_DISPLAY="$socket" wl-copy --foreground &
    E2E_PIDS+=("$!")
    sleep 1
    : >"$owner_dir/armed"
    local run lines
    for ((run = 0; run < runs; run++)); do
        eventually 20 wayland_has_keyboard "$log" >/dev/null
        lines="$(wc -l <"$log")"
        xdotool key ctrl+v Right
        sleep 6.5 # past the paste's deadline, and its note's 5 s, so that each note is new
        # Event and request times are the log's own, in milliseconds.
        tail -n +"$((lines + 1))" "$log" | awk '
            function at(line) { gsub(/^\[|\].*$/, "", line); return line + 0 }
            /wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, 47, 1\)/ && !paste { paste = at($0) }
            /wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, 106, 1\)/ && !key { key = at($0) }
            key && !committed && /-> wl_surface@[0-9]+\.commit\(\)/ { committed = at($0) }
            paste && !popup && /-> xdg_surface@[0-9]+\.get_popup\(/ { popup = at($0) }
            END { printf "%.1f %.1f\n", committed - key, popup - paste }'
    done >"$E2E_TMP/bench-wayland.txt"
    # Run in a subshell by run.sh, whose cleanup never sees what this one started.
    end_processes "${E2E_PIDS[@]:before}" >/dev/null 2>&1 || true
    echo "$(awk '{ print $1 }' "$E2E_TMP/bench-wayland.txt" | median)" \
        "$(awk '{ print $2 }' "$E2E_TMP/bench-wayland.txt" | median)"
}
