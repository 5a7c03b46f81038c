#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The README's two commands the way a new user meets them: each in its own clean Debian 12
# (mmdebstrap, minbase) with nothing in it but a clone of this checkout's HEAD, so only
# committed files count. "start" runs `bash scripts/start.sh` with a private Xvfb of this
# machine visible inside and, from outside, waits for the main window, copies a code with
# Alt+P, reads it back with xclip and ends the program with Alt+X: start.sh must end with
# status 0. "test" runs `bash scripts/test.sh` there: it installs everything the suite
# needs and builds it, and the part of the suite that proves those installs (the core and
# window tests, the oracle, and an end-to-end test for each kind of desktop program) must
# pass; the whole suite runs once per build kind, on the machine itself. Needs root and the
# Debian archive that apt on this machine is configured with.
# Usage: check-fresh-machine.sh [start] [test]   (both when none is named)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"
[[ "$(id -u)" -eq 0 ]] || { echo "$(basename "$0"): needs root (mmdebstrap, chroot)" >&2; exit 1; }
checks=("$@")
[[ ${#checks[@]} -gt 0 ]] || checks=(start test)
for check in "${checks[@]}"; do
    [[ "$check" == start || "$check" == test ]] || { echo "usage: $(basename "$0") [start] [test]" >&2; exit 2; }
done

"$here/install-deps.sh" packages-check.txt
# shellcheck source=clean-root.sh
source "$here/clean-root.sh"
export TINTWELL=/bin/false X11FIXTURE=/bin/false
# shellcheck source=../tests/e2e/lib.sh
source "$top/tests/e2e/lib.sh"
clean_root_archive >/dev/null
# The base is made (or found) once, before either check needs it.
clean_root_base >/dev/null

# The roots live apart from the test helpers' own temporary directory, which goes first.
work="$(mktemp -d)"
cleanup() {
    local status=$? kept=0 root
    e2e_cleanup
    for root in "$work"/root-*; do
        clean_root_remove "$root" || kept=1
    done
    if [[ "$kept" -eq 0 ]]; then
        rm -rf "$work"
    else
        status=1
    fi
    exit "$status"
}
trap cleanup EXIT

head_commit="$(git -C "$top" rev-parse HEAD)"
# A clean Debian 12 in $work/root-NAME with a fresh clone of HEAD in root's home.
new_root_with_checkout() {
    local root="$work/root-$1"
    clean_root_new "$root"
    git clone --quiet --no-hardlinks --no-checkout "$top" "$root/root/tintwell"
    git -C "$root/root/tintwell" checkout --quiet --detach "$head_commit"
}

start_check() {
    local root="$work/root-start" log="$work/start.log" started=$SECONDS
    new_root_with_checkout start
    start_display 1280x1024
    CLEAN_ROOT_X11=1 CLEAN_ROOT_DISPLAY="$DISPLAY" clean_root_command "$root" \
        /bin/bash -c 'cd /root/tintwell && exec bash scripts/start.sh'
    "${CLEAN_ROOT_COMMAND[@]}" >"$log" 2>&1 &
    local runner=$!
    E2E_PIDS+=("$runner")

    # Installing and building come first: minutes, not seconds.
    local window="" deadline=$((SECONDS + 1800))
    while [[ -z "$window" ]]; do
        if ! still_running "$runner" || ((SECONDS >= deadline)); then
            tail -n 30 "$log"
            check "start.sh in a fresh Debian 12 shows the main window" false
            return
        fi
        sleep 0.5
        window="$(window_by_title "$MAIN_TITLE")"
    done
    echo "start.sh: main window after $((SECONDS - started)) s"
    check "start.sh in a fresh Debian 12 shows the main window" test -n "$window"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # Red to 255 (the third stop of Tab is the red slider), then copy.
    keys Tab Tab End
    keys alt+p
    check "Alt+P there put #FF0000 on this display's clipboard" eventually 5 clipboard_is "#FF0000"
    keys alt+x
    wait_for_exit 5 "$runner"
    check_equal "Alt+X ends it and start.sh with status 0" 0 "$APP_EXIT"
    stop_display
    echo "start.sh check: $((SECONDS - started)) s"
}

test_check() {
    local root="$work/root-test" log="$work/test.log" started=$SECONDS status=0
    new_root_with_checkout test
    # What a fresh machine adds to the suite is its packages: one test of each kind of
    # program they bring (X server and clients, window manager, screen reader, clipboard
    # manager, Wayland compositor, the oracle's Node.js).
    # The package is built and checked in a clean root by check-deb-install, and the
    # every-colour check (minutes of both cores) proves nothing more about the installs.
    local part="-R ^(core|ui|oracle|rooms)\\.|^desktop\\.(icons|validate)\$|^e2e\\.(mixer|window_manager_openbox|screen_reader|clipboard_outlives|wayland)\$ -E ^core\\.everycolour\$"
    clean_root_run "$root" /bin/bash -c "cd /root/tintwell && TINTWELL_CTEST_ARGS='$part' exec bash scripts/test.sh" \
        >"$log" 2>&1 || status=$?
    if [[ "$status" -ne 0 ]]; then
        # What each failed test printed, then the end of the run.
        awk '/\*\*\*(Failed|Timeout|Exception)/ { failed = 1 }
             failed && /^ *[0-9]+\/[0-9]+ Test +#/ && !/\*\*\*/ { failed = 0 }
             failed' "$log"
        tail -n 30 "$log"
    fi
    grep -E '^[0-9]+% tests passed' "$log" || true
    check_equal "test.sh in a fresh Debian 12 ends with status 0" 0 "$status"
    echo "test.sh check: $((SECONDS - started)) s"
}

for check in "${checks[@]}"; do
    "${check}_check"
done
finish_checks
