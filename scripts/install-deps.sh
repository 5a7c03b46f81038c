#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Installs whichever of the listed Debian packages are missing. Usage: install-deps.sh LIST...
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
wanted=()
for list in "$@"; do
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] || wanted+=("$package")
    done <"$here/$list"
done

# Unpacked is usable (another apt run may still be configuring it or running its
# triggers), and a package another installed one provides is there too (npm, where
# Node.js came from another archive with its own npm).
usable='^install ok (installed|unpacked|half-configured|triggers-awaited|triggers-pending)$'
provided=" $(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
    sed -n 's/^install ok installed|//p' | sed 's/ *([^)]*)//g' | tr ',\n' '  ') "
missing=()
for package in "${wanted[@]}"; do
    if ! [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" =~ $usable ]] &&
        [[ "$provided" != *" $package "* ]]; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# Another apt run (a second test session, the desktop's updater) may hold the lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${as_root[@]}" "${apt[@]}" update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
