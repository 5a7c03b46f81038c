#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The Debian package as a distribution takes it: source and binary packages built by
# dpkg-buildpackage from a clean copy of the tree (its own tests included), then checked
# with lintian and hardening-check, and read for what it depends on and ships.
# PACKAGE_BUILT_IN=DIR checks the packages a build elsewhere left in DIR instead, with that
# build's output in DIR/build.log: scripts/check-deb-install.sh so checks the one it builds
# in a clean root, and CI builds the package only there.
# Usage: package.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail

source_dir="$1"
# The package version is the program's without trailing zero parts: 2.0.0.0 is 2.0.
version="$(awk -F. '{ n = NF; while (n > 2 && $n == 0) n--; v = $1; for (i = 2; i <= n; i++) v = v "." $i; print v }' <<<"$2")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
require_programs dpkg-buildpackage lintian
# shellcheck source=../source.sh
source "$(dirname "$0")/../source.sh"

# The package builds beside the rest of the suite: a few jobs, not one a core.
jobs="$(nproc)"
((jobs <= 4)) || jobs=4
if [[ -n "${PACKAGE_BUILT_IN:-}" ]]; then
    cp -a "$PACKAGE_BUILT_IN"/tintwell*_"$version"* "$PACKAGE_BUILT_IN/build.log" "$out/"
elif copy_source "$source_dir" "$out/tintwell-$version" &&
    ! (cd "$out/tintwell-$version" && dpkg-buildpackage -us -uc -J"$jobs" >"$out/build.log" 2>&1); then
    # Where it failed (the compiler's command lines left out: they carry -Werror=...), then
    # how it ended.
    grep -vE '^(cd |/usr/bin/)' "$out/build.log" | grep -E '(error|Error|\*\*\*|Terminated|Killed)' |
        head -n 20
    tail -n 40 "$out/build.log" | cut -c1-300
fi
arch="$(dpkg --print-architecture)"
deb="$out/tintwell_${version}_$arch.deb"
changes="$out/tintwell_${version}_$arch.changes"
check "tintwell_${version}_$arch.deb built" test -f "$deb"
check "tintwell_$version.dsc built" test -f "$out/tintwell_$version.dsc"
if [[ ! -f "$changes" ]]; then
    finish_checks
    exit
fi
check "the changes file lists both" grep -q "tintwell_$version.dsc" "$changes"
check "the package build ran the tests that need no X server" \
    grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$out/build.log"
for test in core.colourcode ui.mainwindow ui.aboutwindow desktop.icons; do
    check "  among them $test" grep -Eq "Test +#[0-9]+: $test \.+ +Passed" "$out/build.log"
done
no_end_to_end_test() { ! grep -Eq 'Test +#[0-9]+: e2e\.' "$out/build.log"; }
check "  and none that needs an X server" no_end_to_end_test

# Errors and warnings fail; info tags are printed, and each one left is explained in docs/PACKAGING.md.
lintian_status=0
lintian --pedantic --display-info --fail-on error,warning "$changes" >"$out/lintian.txt" 2>&1 ||
    lintian_status=$?
grep -v 'running with root privileges' "$out/lintian.txt" || true
check_equal "lintian --pedantic: no error, no warning" 0 "$lintian_status"

dpkg-deb -x "$deb" "$out/tree"
binary="$out/tree/usr/bin/tintwell"
hardening-check "$binary" >"$out/hardening.txt" 2>&1 || true
cat "$out/hardening.txt"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    check "hardening: $feature" grep -q "^ $feature: yes" "$out/hardening.txt"
done
# Only a frame large enough to need a probe shows the protection; none may be left unprobed.
check "hardening: stack clash protection not missing" \
    grep -Eq '^ Stack clash protection: (yes|unknown, no -fstack-clash-protection instructions found)' \
    "$out/hardening.txt"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    check "depends on $library (computed)" grep -q "$library (>=" <<<"$depends"
done
for package in qt6-qpa-plugins fonts-liberation; do
    check "depends on $package (loaded at run time)" grep -Eq "(^|, )$package(,|$)" <<<"$depends"
done
# Qt's private native interface holds within one release: the Qt the package was built with.
check "depends on the Qt release it was built with" grep -q "qt6-base-abi (= $(dpkg-query -W -f='${Version}' libqt6core6 | cut -d+ -f1))" <<<"$depends"
check_equal "recommends qt6-wayland" qt6-wayland "$(dpkg-deb -f "$deb" Recommends)"

for file in usr/bin/tintwell usr/share/applications/io.github.tintwell.Tintwell.desktop \
    usr/share/metainfo/io.github.tintwell.Tintwell.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/io.github.tintwell.Tintwell.png \
    usr/share/man/man1/tintwell.1.gz usr/share/doc/tintwell/README.md.gz \
    usr/share/doc/tintwell/USING.md.gz \
    usr/share/doc/tintwell/copyright usr/share/doc/tintwell/changelog.gz; do
    check "ships /$file" test -f "$out/tree/$file"
done
check "the copyright file carries the MIT licence" \
    grep -q 'Permission is hereby granted, free of charge' "$out/tree/usr/share/doc/tintwell/copyright"

finish_checks
