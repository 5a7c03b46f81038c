#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Clipboard owners that never answer, answer half, stall, die mid-transfer or announce a
# gigabyte: a paste costs the window nothing, gives up with a note and changes nothing.
# Owners that answer, with texts as other programs copy them, still paste.
# Needs HOSTILE_OWNER too (the path to tests/e2e/hostile_owner).
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

NOTE="The clipboard's owner did not answer"
OWNER_PID=""
OWNER_LOG=""

# Takes the clipboard with the fixture in the mode given; the owner before it ends.
own_clipboard() {
    OWNER_LOG="$E2E_TMP/owner.$#.$RANDOM.log"
    "$HOSTILE_OWNER" "$@" >"$OWNER_LOG" 2>&1 &
    OWNER_PID=$!
    E2E_PIDS+=("$OWNER_PID")
    eventually 5 grep -q ready "$OWNER_LOG"
}
# The owner has had at least $1 requests (1 if not given).
owner_asked() { (($(grep -c '^request' "$OWNER_LOG") >= ${1:-1})); }
note_shown() { [[ -n "$(window_by_title "$NOTE")" ]]; }
hex_of() { printf '%b' "$1" | od -An -tx1 | tr -d ' \n'; }

start_display 1280x1024

# A fresh program for each mode, its colour FF0500 with the green slider focused.
start_mixed() {
    start_app
    keys Tab Tab End Tab Right
    eventually 5 sample_is FF0500
}

# While the owner keeps the paste waiting, a slider key and Exit still work at once. The
# deadlines are for a slow machine: the window of old stood still 5 to 15 s per paste.
for mode in silent targets-only incr-stall dies; do
    start_mixed
    own_clipboard "$mode"
    keys ctrl+v
    check "$mode: the paste reached the owner" eventually 5 owner_asked
    keys Right
    check "$mode: a slider key works while the paste waits" eventually 3 sample_is FF0A00
    check "$mode: the paste gives up with the note" eventually 5 note_shown
    check "$mode: and changes nothing" sample_is FF0A00
    if [[ "$mode" == dies ]]; then
        check "dies: the owner died mid-transfer" eventually 5 grep -q dying "$OWNER_LOG"
    fi
    # Exit while a paste waits: once from the File menu with the pointer, else Alt+X.
    own_clipboard "$mode"
    keys ctrl+v
    check "$mode: another paste reaches the owner" eventually 5 owner_asked
    if [[ "$mode" == targets-only ]]; then
        xdotool mousemove --window "$APP_WINDOW" 12 $((MENU_HEIGHT / 2)) click 1
    else
        keys alt+x
    fi
    wait_for_exit 20
    check_equal "$mode: Exit during a paste ends the program at once" 0 "$APP_ENDED"
done

# A second paste replaces the one waiting, rather than queueing behind it: it takes the
# colour from the new owner, and the first never comes to give up with a note.
start_mixed
own_clipboard silent
keys ctrl+v
eventually 5 owner_asked
own_clipboard text "$(hex_of '#05FF10')"
keys ctrl+v
check "a second paste while one waits pastes from the new owner" eventually 3 sample_is 05FF10
sleep 2 # past the first paste's deadline, had it still been waiting
# Hidden notes keep their window: none at all means none was ever shown.
check "and the replaced paste showed no note" test -z "$(xdotool search --name "^$NOTE\$" 2>/dev/null)"

# Texts as other programs copy them: wrapped in no-break spaces, ended by a NUL. A text
# too long to be a colour changes nothing.
texts=('\xc2\xa0#C80AFF\xc2\xa0' '#0A0B0C\x00' '\xe3\x80\x80rgb(1, 2, 3)\n')
colours=(C80AFF 0A0B0C 010203)
for i in "${!texts[@]}"; do
    own_clipboard text "$(hex_of "${texts[$i]}")"
    keys ctrl+v
    check "'${texts[$i]}' pastes" eventually 5 sample_is "${colours[$i]}"
done
own_clipboard text "$(hex_of "#C80AFF$(printf '%300s' '')")"
keys ctrl+v
check "a long text reached the owner" eventually 5 owner_asked
sleep 1.5 # the paste's deadline
check "a long text changes nothing" sample_is 010203

# The program's own copy on the clipboard: copied, then pasted back after a slider moved.
keys alt+p
check "the program holds its own copy" eventually 5 clipboard_is '#010203'
keys Right
eventually 5 sample_is 010703
keys ctrl+v
check "pasting the program's own copy works" eventually 5 sample_is 010203
keys alt+x
wait_for_exit 20
check_equal "and it still ends at once" 0 "$APP_ENDED"

# An owner announcing 1 GB: turned down with nothing allocated for it. Under an address
# space of 1.4 GB a program that took the announcement at its word runs out.
limit=(prlimit --as=1400000000 --)
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    echo "# AddressSanitizer reserves terabytes of address space: no limit on this build"
    limit=()
fi
APP_LAUNCHER=("${limit[@]}")
start_mixed
own_clipboard incr-huge
size_before="$(awk '/^VmSize:/ { print $2 }' "/proc/$APP_PID/status")"
keys ctrl+v
check "incr-huge: the paste reached the owner" eventually 5 owner_asked
keys Right
check "incr-huge: the window goes on" eventually 3 sample_is FF0A00
sleep 1.5 # the paste's deadline
check "incr-huge: the program still runs" still_running "$APP_PID"
check "incr-huge: and changes nothing" sample_is FF0A00
# Owners such as xclip serve no one else until a transfer ends: it is taken to its end.
check "incr-huge: the owner's transfer was let end" eventually 5 grep -q "transfer ended" "$OWNER_LOG"
peak="$(awk '/^VmPeak:/ { print $2 }' "/proc/$APP_PID/status")"
# Threads' malloc arenas reserve 64 MiB each; taking the announcement costs 1024 or more.
check "incr-huge: the address space grew by less than 512 MiB ($(((peak - size_before) / 1024)) MiB)" \
    test $((peak - size_before)) -lt 524288
keys alt+x
wait_for_exit 20
check_equal "incr-huge: Exit ends the program" 0 "$APP_ENDED"

finish
