#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# cpack -G DEB builds a package whose library dependencies were computed from the binary.
# Usage: package.sh BUILD_DIR
set -euo pipefail

build_dir="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

(cd "$build_dir" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || cat "$out/cpack.log"
debs=("$out"/*.deb)
deb="${debs[0]}"
[[ -e "$deb" ]] || deb=""
check "a .deb was built" test -n "$deb"
depends="$(dpkg-deb -f "$deb" Depends 2>/dev/null || true)"
echo "Depends: $depends"
check "version 2.0.0.0" test "$(dpkg-deb -f "$deb" Version 2>/dev/null)" = 2.0.0.0
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    check "depends on $library (computed)" grep -q "$library (>=" <<<"$depends"
done
check "depends on the platform plugin package" grep -q qt6-qpa-plugins <<<"$depends"
contents="$(dpkg-deb -c "$deb")"
check "ships /usr/bin/tintwell" grep -q ' ./usr/bin/tintwell$' <<<"$contents"
check "ships the desktop entry" grep -q 'usr/share/applications/.*\.desktop$' <<<"$contents"
check "ships the metainfo" grep -q 'usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents"
check "ships the 256 pixel icon" grep -q 'hicolor/256x256/apps/.*\.png$' <<<"$contents"

finish_checks
