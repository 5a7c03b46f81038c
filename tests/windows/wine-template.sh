#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Boots one Wine prefix for the Windows tests to copy (a CTest fixture, run first), so
# each test still starts in a prefix of its own. Usage: wine-template.sh DIR
set -euo pipefail
source "$(dirname "$0")/winelib.sh"
start_display 1280x1024
make_wine_template "$1"
check "a booted Wine prefix in $1" test -f "$1/drive_c/windows/system32/kernel32.dll"
finish
