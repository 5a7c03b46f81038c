#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Builds the Debian package, installs it with apt into a clean Debian 12 system made by
# debootstrap, and starts it there under Xvfb: the window must come up and Exit must end
# it with status 0. Needs root (debootstrap, chroot) and Debian's package archive.
# Usage: check-deb-install.sh [BUILD_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build_dir="${1:-$here/../build}"
"$here/install-deps.sh" packages-build.txt packages-test.txt
if ! command -v debootstrap >/dev/null; then
    apt-get install -y -q --no-install-recommends debootstrap
fi
[[ -x "$build_dir/tintwell" ]] || BUILD_DIR="$build_dir" "$here/build.sh"

work="$(mktemp -d)"
root="$work/root"
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$build_dir" && cpack -G DEB -B "$work/deb" >/dev/null)
deb="$(ls "$work"/deb/*.deb)"

# The same archive this machine installs from.
mirror="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
mirror="${mirror:-http://deb.debian.org/debian}"
echo "debootstrap bookworm from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -q >/dev/null
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    "/tmp/$(basename "$deb")" xvfb xdotool >"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log"; exit 1; }

# shellcheck disable=SC2016 # expanded by the shell inside the new system
chroot "$root" /bin/bash -euo pipefail -c '
    Xvfb :5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:5
    sleep 1
    tintwell &
    app=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "HTML Color Generator" 2>/dev/null | head -n1 || true)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    [[ -n "$window" ]] || { echo "no window"; exit 1; }
    echo "window $window: $(xdotool getwindowname "$window")"
    xdotool windowfocus "$window"; sleep 0.2; xdotool key alt+x
    status=0; wait $app || status=$?
    kill $xvfb
    echo "exit status $status"
    [[ $status -eq 0 ]]
'
echo "installed from the .deb into a clean Debian 12 and ran: ok"
