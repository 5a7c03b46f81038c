#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Fresh Debian 12 machine to a tested Windows build: the zip (and, on the first run, Qt for
# Windows), then the Windows tests under Wine.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build_dir="${BUILD_DIR:-$here/../build-windows}"
"$here/install-deps.sh" packages-build.txt packages-test.txt packages-windows.txt
BUILD_DIR="$build_dir" "$here/build-windows.sh"
ctest --test-dir "$build_dir" --output-on-failure --parallel "${JOBS:-$(nproc)}"
