#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The X server goes away under the running program: it ends, it does not hang.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
start_app
keys Tab Tab End
eventually 5 sample_is FF0000
kill -KILL "$XSERVER_PID"
wait_for_exit 20
check "the program ends when its display dies (got '$APP_EXIT')" test "$APP_EXIT" != running
check "it did not dump core (status '$APP_EXIT')" test "$APP_EXIT" != 134 -a "$APP_EXIT" != 139

finish
