#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Installs the test oracle (Color.js, pinned by package-lock.json) into DIR, once: a later
# run with the same lock file does nothing. Usage: install.sh DIR
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
dir="$1"
# shellcheck source=../checks.sh
source "$here/../checks.sh"
require_programs node npm
mkdir -p "$dir"
if cmp -s "$here/package-lock.json" "$dir/package-lock.json" && [[ -d "$dir/node_modules/colorjs.io" ]]; then
    exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
# The registry npm is configured with; the lock file pins the version and its hash.
npm ci --prefix "$dir" --no-audit --no-fund --ignore-scripts --loglevel=error
