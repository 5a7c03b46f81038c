#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Renders docs/screenshot.png: the main window under Xvfb with a colour mixed by keys.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
export TINTWELL="${TINTWELL:-$root/build/tintwell}"
export X11FIXTURE="${X11FIXTURE:-$root/build/tests/x11fixture}"
# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

start_display 800x600
start_app
# Red 200, green 10, blue 255 from the keyboard.
keys Tab Tab End Left Left Left Left Left Left Left Left Left Left Left Tab Right Right Tab End
eventually 5 sample_is C80AFF
xdotool mousemove 0 0
import -window "$APP_WINDOW" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
