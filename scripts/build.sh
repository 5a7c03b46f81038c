#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Configures and builds into BUILD_DIR (default: build/); only TARGET if it is set.
# Extra arguments go to CMake.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build_dir" --parallel "$(nproc)" ${TARGET:+--target "$TARGET"}
