#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Fresh Debian 12 machine to a running Tintwell: install what is missing, build the
# program (no tests), start it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
"$here/install-deps.sh" packages-build.txt
TARGET=tintwell "$here/build.sh" -DBUILD_TESTING=OFF
exec "${BUILD_DIR:-$here/../build}/tintwell"
