#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The Debian package the way a distribution's build and a user's apt see it: the source
# package is built in a clean Debian 12 (mmdebstrap, minbase) that has nothing but its
# Build-Depends, then installed with apt into a second clean Debian 12, where the
# autopkgtest (debian/tests) starts the installed program. Needs root and the Debian
# archive that apt on this machine is configured with.
# Usage: check-deb-install.sh
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"
[[ "$(id -u)" -eq 0 ]] || { echo "$(basename "$0"): needs root (mmdebstrap, chroot)" >&2; exit 1; }
"$here/install-deps.sh" packages-check.txt
# shellcheck source=clean-root.sh
source "$here/clean-root.sh"
# shellcheck source=../tests/source.sh
source "$top/tests/source.sh"
clean_root_archive >/dev/null

work="$(mktemp -d)"
cleanup() {
    local kept=0 root
    for root in "$work/build" "$work/install"; do
        clean_root_remove "$root" || kept=1
    done
    [[ "$kept" -ne 0 ]] || rm -rf "$work"
}
trap cleanup EXIT
apt_in_root=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o APT::Install-Recommends=false)

# Only the Build-Depends (and build-essential, which apt adds) are installed.
started=$SECONDS
clean_root_new "$work/build"
copy_source "$top" "$work/build/build/src"
version="$(cd "$top" && dpkg-parsechangelog -S Version)"
mv "$work/build/build/src" "$work/build/build/tintwell-$version"
# shellcheck disable=SC2016 # expanded inside the root
if ! clean_root_run "$work/build" /bin/bash -euo pipefail -c '
    cd "/build/tintwell-$1"
    shift
    apt-get update -q
    "$@" build-dep ./
    dpkg-buildpackage -us -uc -J"$(nproc)"
' build "$version" "${apt_in_root[@]}" >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log"
    echo "$(basename "$0"): the source package did not build from its Build-Depends alone" >&2
    exit 1
fi
deb="tintwell_${version}_$(dpkg --print-architecture).deb"
grep -E '^[0-9]+% tests passed' "$work/build.log" || true
echo "built $deb from source in a clean Debian 12 with its Build-Depends: $((SECONDS - started)) s"
# The suite's package checks (lintian, hardening, what it depends on and ships) on this
# build, so that CI builds the package once.
cp "$work/build.log" "$work/build/build/build.log"
if ! PACKAGE_BUILT_IN="$work/build/build" bash "$top/tests/desktop/package.sh" "$top" "$version" \
    >"$work/package-checks.log" 2>&1; then
    cat "$work/package-checks.log"
    echo "$(basename "$0"): the package built in a clean root failed the package checks" >&2
    exit 1
fi
echo "package checks on it: $(tail -n 1 "$work/package-checks.log")"

started=$SECONDS
clean_root_new "$work/install"
mkdir "$work/install/check"
cp "$work/build/build/$deb" "$work/install/check/"
copy_source "$top" "$work/install/check/tintwell-$version"
# shellcheck disable=SC2016 # expanded inside the root
if ! clean_root_run "$work/install" /bin/bash -euo pipefail -c '
    cd /check
    deb="$1" version="$2"
    shift 2
    apt-get update -q
    "$@" install "./$deb" autopkgtest
    dpkg-query -W tintwell
    autopkgtest --no-built-binaries "./tintwell-$version" -- null
' install "$deb" "$version" "${apt_in_root[@]}" >"$work/install.log" 2>&1; then
    tail -n 40 "$work/install.log"
    echo "$(basename "$0"): the package did not install and pass its autopkgtest" >&2
    exit 1
fi
awk '/@@@@ summary/ { summary = 1; next } summary || /^(ok|not ok) - |^[0-9]+ passed, /' \
    "$work/install.log"
echo "installed by apt into a clean Debian 12, autopkgtest passed: $((SECONDS - started)) s"
