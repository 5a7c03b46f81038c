#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Started where there is no display at all: one clear line and status 1, no abort.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$E2E_TMP" \
    "$TINTWELL" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
check_equal "exit status 1" 1 "$status"
check_equal "one line on stderr" 1 "$(wc -l <"$E2E_TMP/err")"
check "the line names the missing display" grep -q "cannot open a display" "$E2E_TMP/err"
check_equal "nothing on stdout" 0 "$(wc -c <"$E2E_TMP/out")"

# A DISPLAY that names no server is no better than none.
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99999 XDG_RUNTIME_DIR="$E2E_TMP" \
    "$TINTWELL" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
check_equal "unreachable DISPLAY: exit status 1" 1 "$status"
check_equal "unreachable DISPLAY: one line" 1 "$(wc -l <"$E2E_TMP/err")"

finish
