#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The whole test suite again on an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# In CI a test that would skip fails instead.
no_skips=OFF
[[ "${CI:-}" != true ]] || no_skips=ON
build_dir="${BUILD_DIR:-$here/../build-sanitize}"
"$here/install-deps.sh" packages-build.txt packages-test.txt
BUILD_DIR="$build_dir" "$here/build.sh" -DBUILD_TESTING=ON -DTINTWELL_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DTINTWELL_NO_SKIPS="$no_skips"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
