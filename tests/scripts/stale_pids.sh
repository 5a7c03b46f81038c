#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# An end-to-end test's cleanup ends what the test started and nothing else: a process id
# it kept may name another process by the time the test ends.
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

# What a kept id may name by then: another test's program, or anything else on the
# machine (neither this shell's child nor carrying this test's E2E_TMP).
outsider="$(env -u E2E_TMP setsid sh -c 'sleep 60 >/dev/null 2>&1 & echo $!')"
# The test's own, no longer its child (the shell that started it has ended).
reparented="$(setsid sh -c 'sleep 60 >/dev/null 2>&1 & echo $!')"
sleep 60 &
child=$!
end_processes "$outsider" "$reparented" "$child"
check "a process that is not the test's is left alone" still_running "$outsider"
check "the test's own process, started through a shell that has ended, is ended" \
    eventually 5 bash -c "! kill -0 $reparented 2>/dev/null"
gone() { ! still_running "$child"; }
check "the test's child is ended" eventually 5 gone
kill "$outsider"
finish
