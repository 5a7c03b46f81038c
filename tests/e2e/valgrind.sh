#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Start, refresh, copy and Exit under valgrind memcheck: no invalid access anywhere that
# is not suppressed as Qt's or the system's, and no definite leak.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
require_programs valgrind

SUPPRESSIONS="$(cd "$(dirname "$0")/.." && pwd)/sanitizers/valgrind.supp"
start_display 1280x1024
real_program="$TINTWELL"
wrapper="$E2E_TMP/tintwell-under-valgrind"
cat >"$wrapper" <<WRAPPER
#!/bin/sh
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --num-callers=40 \
    --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --suppressions="$SUPPRESSIONS" --gen-suppressions=all \
    --log-file="$E2E_TMP/valgrind.log.%p" "$real_program"
WRAPPER
chmod +x "$wrapper"
TINTWELL="$wrapper"
# Memcheck runs the program some 50 times slower: on two busy cores its start alone takes
# well over a minute.
APP_START_SECONDS=240
start_app
keys Tab Tab End Tab Right Right Tab Next
check "refresh under valgrind" eventually 120 sample_is FF0A14
keys alt+p
check "copy under valgrind" eventually 120 clipboard_is '#FF0A14'
keys alt+x
wait_for_exit 180
check_equal "Exit with no memcheck error (status 99 means errors)" 0 "$APP_ENDED"
if [[ "$APP_ENDED" != 0 ]]; then
    cat "$E2E_TMP"/valgrind.log.*
fi
mapfile -t logs < <(compgen -G "$E2E_TMP/valgrind.log.*" || true)
check_equal "one process, no helper forked under valgrind" 1 "${#logs[@]}"
grep -hE 'ERROR SUMMARY|definitely lost' "$E2E_TMP"/valgrind.log.* || true

finish
