#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream data, as the desktop's own validators see them,
# and an install tree with everything where desktops look for it.
# Usage: validate.sh BUILD_DIR APP_ID
set -euo pipefail

build_dir="$1"
app_id="$2"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
require_programs desktop-file-validate appstreamcli

check "desktop-file-validate" desktop-file-validate "$build_dir/generated/$app_id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$build_dir/generated/$app_id.metainfo.xml"
release="$(sed -n 's/^#define TINTWELL_RELEASE_VERSION "\(.*\)"$/\1/p' "$build_dir/generated/tintwell_version.h")"
check "the release is the project's, $release" grep -q "release version=\"$release\"" \
    "$build_dir/generated/$app_id.metainfo.xml"
release_description() {
    sed -n '/<release /,/<\/release>/p' "$build_dir/generated/$app_id.metainfo.xml" | grep -q '<description>'
}
check "the release says what it brings" release_description
check "the project licence is named" grep -q '<project_license>MIT</project_license>' \
    "$build_dir/generated/$app_id.metainfo.xml"

DESTDIR="$tree" cmake --install "$build_dir" --prefix /usr >/dev/null
check "binary installed" test -x "$tree/usr/bin/tintwell"
check "desktop entry installed under its id" test -f "$tree/usr/share/applications/$app_id.desktop"
check "metainfo installed under its id" test -f "$tree/usr/share/metainfo/$app_id.metainfo.xml"
for size in 32 64 128 256; do
    check "hicolor ${size}x${size} icon" test -f "$tree/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
check "the desktop entry names the installed icon" grep -qx "Icon=$app_id" "$tree/usr/share/applications/$app_id.desktop"
check "the desktop entry runs the installed binary" grep -qx "Exec=tintwell" "$tree/usr/share/applications/$app_id.desktop"

manual="$tree/usr/share/man/man1/tintwell.1"
check "manual page installed" test -f "$manual"
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >"$tree/man.txt")"
check_equal "man --warnings renders it without a warning" "" "$man_warnings"
for section in NAME SYNOPSIS DESCRIPTION KEYS CLIPBOARD ENVIRONMENT "EXIT STATUS"; do
    check "the manual page has $section" grep -qx "$section" "$tree/man.txt"
done
for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR; do
    check "the manual page explains $variable" grep -Eq "^ +$variable\$" "$tree/man.txt"
done

finish_checks
