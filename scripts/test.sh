#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Fresh Debian 12 machine to a full test run: install what is missing, build, run every test.
# TINTWELL_CTEST_ARGS, where set, picks a part of the suite instead (ctest's -L, -R, ...).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=test-options.sh
source "$here/test-options.sh"
build_dir="${BUILD_DIR:-$here/../build}"
"$here/install-deps.sh" packages-build.txt packages-test.txt
BUILD_DIR="$build_dir" "$here/build.sh" "${TEST_BUILD_OPTIONS[@]}"
read -r -a part <<<"${TINTWELL_CTEST_ARGS:-}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" "${part[@]}"
