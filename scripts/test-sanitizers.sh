#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The whole test suite again on an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=test-options.sh
source "$here/test-options.sh"
build_dir="${BUILD_DIR:-$here/../build-sanitize}"
"$here/install-deps.sh" packages-build.txt packages-test.txt
# The benchmarks are built and linted with the normal build; no test runs them.
BUILD_DIR="$build_dir" "$here/build.sh" "${TEST_BUILD_OPTIONS[@]}" -DTINTWELL_SANITIZE=ON \
    -DTINTWELL_BENCH=OFF
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
