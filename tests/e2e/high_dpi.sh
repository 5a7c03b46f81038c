#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# At QT_SCALE_FACTOR 1.5 and 2 the window is the same layout, scaled: its size, where the
# sample sits, and the copy all follow the factor.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display 1920x1200
for factor in 1 1.5 2; do
    export QT_SCALE_FACTOR="$factor"
    start_app
    check_equal "width at scale $factor" "$(scaled 493)" "$(window_width "$APP_WINDOW")"
    check "menu bar scaled too at $factor (${MENU_HEIGHT}px)" test "$MENU_HEIGHT" -ge "$(scaled 17)"
    keys Tab Tab End Tab Right Right Tab Next
    check "sample at its scaled place at $factor" eventually 5 sample_is FF0A14
    # The code boxes' white shows at the scaled place of their top left corner.
    check_equal "code box at its scaled place at $factor" FFFFFF "$(pixel_at_twips 1470 975)"
    if [[ "$factor" == 2 ]]; then
        check_equal "986 pixels wide at scale 2" 986 "$(window_width "$APP_WINDOW")"
        # The instruction line (1440, 4440, 3195 x 195 twips): drawn at full resolution.
        mixed="$("$X11FIXTURE" mixed-blocks "$APP_WINDOW" 192 $((592 + MENU_HEIGHT)) 426 26)"
        check "text is drawn at the screen's resolution, not enlarged ($mixed mixed blocks)" test "$mixed" -gt 50
    fi
    keys alt+p
    check "copy at scale $factor" eventually 5 clipboard_is '#FF0A14'
    keys alt+x
    wait_for_exit 20
done

finish
