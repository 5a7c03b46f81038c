#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# A first start right after fonts were installed, before anything cached them: neither
# fontconfig's cache nor the program's record of its faces exists. The program still draws
# what it draws with every face, cached, pixel for pixel, and opens no face beyond the few
# it might draw: fontconfig is left with no folder to cache.
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"

: "${FONTCONFIG_FILE:?the font configuration of the suite, which ctest sets}"
start_display 1280x1024
export HOME="$E2E_TMP/home" XDG_CACHE_HOME="$E2E_TMP/cache" QT_LOGGING_RULES="tintwell.fonts.debug=true"
mkdir -p "$HOME" "$E2E_TMP/fontcache"
# The suite's faces and rules, with an empty font cache of their own.
sed "s|<cachedir>.*</cachedir>|<cachedir>$E2E_TMP/fontcache</cachedir>|" "$FONTCONFIG_FILE" \
    >"$E2E_TMP/fonts.conf"
export FONTCONFIG_FILE="$E2E_TMP/fonts.conf"

same_pixels() {
    [[ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ]]
}

# Mixes #C80AFF as the light-theme reference was, and grabs the main window as NAME.ppm.
grab_main() {
    start_app
    keys Tab Tab End Left Left Left Left Left Left Left Left Left Left Left Tab Right Right Tab End
    eventually 5 sample_is C80AFF
    xdotool mousemove 0 0
    import -window "$APP_WINDOW" -depth 8 "ppm:$E2E_TMP/$1.ppm"
    "$X11FIXTURE" close "$APP_WINDOW"
    wait_for_exit 120
}

# What the start said of its faces: chosen then, with no cache to record them from.
chosen_uncached() {
    grep -q "restricted to [0-9]* faces (decided, not recorded)" "$E2E_TMP/app.err" &&
        ! grep -q "every face" "$E2E_TMP/app.err"
}

grab_main uncached
check "the first start chose its faces without fontconfig's cache, keeping every face out" \
    chosen_uncached
check "it opened no face beyond those it might draw: fontconfig cached no folder" \
    test -z "$(ls -A "$E2E_TMP/fontcache")"
if [[ "${TINTWELL_FONT_SET:-small}" == small ]]; then
    check "its main window is what it always was, pixel for pixel" \
        same_pixels "$E2E_TMP/uncached.ppm" "$here/reference/main-light.png"
fi
TINTWELL_ALL_FONTS=1 grab_main every-face
check "its main window is what every face, cached, draws" \
    same_pixels "$E2E_TMP/uncached.ppm" "$E2E_TMP/every-face.ppm"

finish
