# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Test-anything style checks shared by the shell tests: each prints "ok - NAME" or
# "not ok - NAME", and finish prints "N passed, M failed" and fails if any did.
CHECKS_PASSED=0
CHECKS_FAILED=0

check() {
    local name="$1"
    shift
    if "$@"; then
        CHECKS_PASSED=$((CHECKS_PASSED + 1))
        echo "ok - $name"
    else
        CHECKS_FAILED=$((CHECKS_FAILED + 1))
        echo "not ok - $name"
    fi
}

# Same as check, with the expected and actual values shown on failure.
check_equal() {
    local name="$1" expected="$2" actual="$3"
    if [[ "$expected" == "$actual" ]]; then
        CHECKS_PASSED=$((CHECKS_PASSED + 1))
        echo "ok - $name"
    else
        CHECKS_FAILED=$((CHECKS_FAILED + 1))
        echo "not ok - $name: expected '$expected', got '$actual'"
    fi
}

finish_checks() {
    echo "$CHECKS_PASSED passed, $CHECKS_FAILED failed"
    [[ "$CHECKS_FAILED" -eq 0 ]]
}

# Ends the test as skipped, with the reason: status 77, which ctest reports as a skip. Where
# TINTWELL_NO_SKIPS=1 (CI), nothing may go missing unseen: a skip is a failure.
skip_test() {
    echo "skipped: $1"
    if [[ "${TINTWELL_NO_SKIPS:-0}" == 1 ]]; then
        echo "not ok - a skip is a failure here (TINTWELL_NO_SKIPS=1)"
        exit 1
    fi
    exit 77
}

# Skips the test unless every program given is installed.
require_programs() {
    local missing=() program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || missing+=("$program")
    done
    if ((${#missing[@]} > 0)); then
        skip_test "needs ${missing[*]}; bash scripts/install-deps.sh packages-test.txt installs it"
    fi
}
