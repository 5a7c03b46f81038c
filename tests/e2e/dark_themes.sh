#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The real program under the desktop's own theme: with the gtk3 platform theme and
# Adwaita:dark, and with qt6ct and its darker colour scheme, every readout, code box and
# About line and every caption and figure of the contrast window reads at 4.5:1 or better,
# measured from window grabs. With the default light
# theme the grabs equal the reference ones pixel for pixel. Under every theme, given only the
# faces it draws, the program draws exactly what it draws with every installed face; with
# the full Noto set (TINTWELL_FONT_SET=noto), whose menu bar no reference was taken with,
# that is the check.
here="$(dirname "$0")"
# shellcheck source=lib.sh
source "$here/lib.sh"
require_programs qt6ct

# Pixel for pixel only with the faces the references were taken with (ctest sets it).
: "${FONTCONFIG_FILE:?the font configuration of the suite, which ctest sets}"
start_display 1280x1024
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config"
# The program's choice of faces is recorded here, and said on stderr.
export XDG_CACHE_HOME="$E2E_TMP/cache" QT_LOGGING_RULES="tintwell.fonts.debug=true"
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
EOF

# Boxes in twips within a window's client area, which sits at the bottom of its grab
# (the menu bar's height is the theme's).
main_boxes=(
    "lblBkgrdRed:1440,960,495,375" "lblBkgrdGreen:1920,960,375,375" "lblBkgrdBlue:2280,960,375,375"
    "lblRedHex:5520,2520,735,375" "lblRed:6480,2520,735,375"
    "lblGreenHex:5520,3240,735,375" "lblGreen:6480,3240,735,375"
    "lblBlueHex:5520,3960,735,375" "lblBlue:6480,3960,735,375"
)
about_boxes=("Label1:1320,360,2055,255" "Label2:1320,720,2055,255" "Label3:1440,1080,1815,375")
# The contrast window's own texts; its samples are drawn in their pairs whatever the theme.
contrast_boxes=(
    "lblCurrentCaption:240,240,1320,255" "lblCurrentCode:2280,240,1200,255"
    "lblSecondCaption:240,720,1320,255" "lblSecondCode:2280,720,1200,255"
    "lblTextHeading:240,1500,1680,420" "lblRatioHeading:2880,1500,840,420"
    "lblAaaNormalHeading:5400,1500,840,420" "lblLcHeading:7080,1500,960,420"
    "lblOnWhiteRatio:2880,2190,840,255" "lblOnWhiteAaNormal:3720,2190,840,255"
    "lblOnBlackAaaLarge:6240,2790,840,255" "lblOnSecondLc:7080,3390,960,255"
    "lblLargeNote:240,3900,6480,255" "lblLightnessNote:240,4200,6480,255"
)

# Prints NAME RATIO BACKGROUND TEXT for each box of a grab whose client area is HEIGHT
# twips high.
measure() {
    local grab="$1" client_height="$2"
    shift 2
    local top box name left y width height boxes=()
    top=$(($(identify -format %h "$grab") - $(scaled $((client_height / 15)))))
    for box in "$@"; do
        name="${box%%:*}"
        IFS=, read -r left y width height <<<"${box#*:}"
        boxes+=("$name:$(scaled $((left / 15))),$((top + $(scaled $((y / 15))))),$(scaled $((width / 15))),$(scaled $((height / 15)))")
    done
    python3 "$here/contrast.py" "$grab" "${boxes[@]}"
}

# Mixes red 200, green 10, blue 255 from the keyboard, grabs the main window, opens About
# and grabs it, then the contrast window: the grabs land in $E2E_TMP/NAME-main.ppm,
# NAME-about.ppm and NAME-contrast.ppm.
grab_windows() {
    local name="$1"
    start_app
    keys Tab Tab End Left Left Left Left Left Left Left Left Left Left Left Tab Right Right Tab End
    eventually 5 sample_is C80AFF
    xdotool mousemove 0 0
    import -window "$APP_WINDOW" -depth 8 "ppm:$E2E_TMP/$name-main.ppm"
    keys alt+a
    eventually 20 window_titled "About..."
    local about
    about="$(window_by_title "About...")"
    xdotool windowfocus --sync "$about" 2>/dev/null || true
    sleep 0.2
    import -window "$about" -depth 8 "ppm:$E2E_TMP/$name-about.ppm"
    keys Escape
    xdotool windowfocus --sync "$APP_WINDOW" 2>/dev/null || true
    keys ctrl+t
    eventually 20 window_titled "Check Contrast"
    local contrast
    contrast="$(window_by_title "Check Contrast")"
    xdotool windowfocus --sync "$contrast" 2>/dev/null || true
    sleep 0.2
    import -window "$contrast" -depth 8 "ppm:$E2E_TMP/$name-contrast.ppm"
    "$X11FIXTURE" close "$APP_WINDOW"
    # With every Noto face loaded, the sanitizers' leak check at the end took over 20 s
    # beside a full suite.
    wait_for_exit 120
}

# Every box of both windows at 4.5:1 or better; prints each measurement.
all_readable() {
    local name="$1" line failed=0 measured=0 results
    results="$(measure "$E2E_TMP/$name-main.ppm" 4755 "${main_boxes[@]}" &&
        measure "$E2E_TMP/$name-about.ppm" 3120 "${about_boxes[@]}" &&
        measure "$E2E_TMP/$name-contrast.ppm" 4680 "${contrast_boxes[@]}")" || return 1
    while read -r line; do
        echo "    $name $line"
        measured=$((measured + 1))
        awk -v r="$(cut -d' ' -f2 <<<"$line")" 'BEGIN { exit !(r >= 4.5) }' || failed=1
    done <<<"$results"
    [[ "$failed" -eq 0 && "$measured" -eq $((${#main_boxes[@]} + ${#about_boxes[@]} + ${#contrast_boxes[@]})) ]]
}

same_pixels() {
    [[ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ]]
}

# The three windows of grab NAME equal those of grab OTHER.
same_windows() {
    same_pixels "$E2E_TMP/$1-main.ppm" "$E2E_TMP/$2-main.ppm" &&
        same_pixels "$E2E_TMP/$1-about.ppm" "$E2E_TMP/$2-about.ppm" &&
        same_pixels "$E2E_TMP/$1-contrast.ppm" "$E2E_TMP/$2-contrast.ppm"
}

# Grabs NAME with every face, then NAME with only the faces drawn, by a start that reads
# them from its record (a first start decides them, or learns the theme's family).
grab_both() {
    local name="$1"
    TINTWELL_ALL_FONTS=1 grab_windows "$name-all"
    grab_windows "$name-first"
    : >"$E2E_TMP/app.err"
    grab_windows "$name"
}

# What the start just grabbed said of its faces: only those drawn, from its record or
# chosen then (where the theme's family was learnt at the start before), never every face.
restricted_start() {
    grep -q "restricted to [0-9]* faces ($1" "$E2E_TMP/app.err" &&
        ! grep -q "every face" "$E2E_TMP/app.err"
}

unset QT_QPA_PLATFORMTHEME GTK_THEME QT_STYLE_OVERRIDE
grab_both light
if [[ "${TINTWELL_FONT_SET:-small}" == small ]]; then
    check "light theme: the main window is what it always was, pixel for pixel" \
        same_pixels "$E2E_TMP/light-main.ppm" "$here/reference/main-light.png"
    check "light theme: so is the About window" \
        same_pixels "$E2E_TMP/light-about.ppm" "$here/reference/about-light.png"
    check "light theme: so is the contrast window" \
        same_pixels "$E2E_TMP/light-contrast.ppm" "$here/reference/contrast-light.png"
fi
check "light theme: the start read its faces from its record" restricted_start "from the record"
check "light theme: with only those faces every window is what every face draws" \
    same_windows light light-all
check "light theme: so it is at the first start, which chose them" same_windows light-first light-all

# A cache of its own: the first start learns the theme's family before its record, which
# makes the cache's folder, is written; the next must have only the faces drawn.
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark XDG_CACHE_HOME="$E2E_TMP/cache-gtk3"
grab_both adwaita-dark
check "gtk3 platform theme: the start had only the faces drawn, the theme's family among them" \
    restricted_start ""
export XDG_CACHE_HOME="$E2E_TMP/cache"
check "gtk3 platform theme: with only those faces every window is what every face draws" \
    same_windows adwaita-dark adwaita-dark-all
unset QT_QPA_PLATFORMTHEME GTK_THEME
check "gtk3 platform theme, Adwaita:dark: every readout, credit line and contrast figure at 4.5:1" \
    all_readable adwaita-dark
check "gtk3 platform theme, Adwaita:dark: the code boxes follow the dark base" \
    bash -c "grep -q '^lblBkgrdRed [0-9.]* 242424 ' <<<\"\$1\"" _ \
    "$(measure "$E2E_TMP/adwaita-dark-main.ppm" 4755 "${main_boxes[@]}")"

QT_QPA_PLATFORMTHEME=qt6ct grab_both qt6ct-darker
check "qt6ct: with only those faces every window is what every face draws" \
    same_windows qt6ct-darker qt6ct-darker-all
check "qt6ct, darker scheme: every readout, credit line and contrast figure at 4.5:1" \
    all_readable qt6ct-darker

finish
