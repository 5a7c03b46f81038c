#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Fresh Debian 12 machine to a full test run: install what is missing, build, run every test.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# In CI a test that would skip fails instead.
no_skips=OFF
[[ "${CI:-}" != true ]] || no_skips=ON
build_dir="${BUILD_DIR:-$here/../build}"
"$here/install-deps.sh" packages-build.txt packages-test.txt
BUILD_DIR="$build_dir" "$here/build.sh" -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DTINTWELL_NO_SKIPS="$no_skips"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
