#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The clean-root checks take their archive from apt's own configuration, in either of its
# two formats, and stop in one line where it names no Debian 12 archive.
set -euo pipefail

here="$(dirname "$0")"
# shellcheck source=../checks.sh
source "$here/../checks.sh"
# shellcheck source=../../scripts/clean-root.sh
source "$here/../../scripts/clean-root.sh"
CLEAN_ROOT_APT="$(mktemp -d)"
trap 'rm -rf "$CLEAN_ROOT_APT"' EXIT
mkdir "$CLEAN_ROOT_APT/sources.list.d"

# deb822, as Debian 12 installs it, with what must be passed over around it.
cat >"$CLEAN_ROOT_APT/sources.list.d/debian.sources" <<'SOURCES'
# The main archive.
Types: deb deb-src
URIs: http://archive.test/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.test/debian-security
Suites: bookworm-security
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
Enabled: no
URIs: http://disabled.test/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://sources-only.test/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://other.test/node
Suites: nodistro
Components: main
SOURCES
expected="http://archive.test/debian bookworm main contrib
http://archive.test/debian bookworm-updates main contrib
http://security.test/debian-security bookworm-security main"
check_equal "deb822: the enabled Debian 12 suites, binary ones only" "$expected" "$(clean_root_archives)"
check_equal "deb822: the main suite's archive" "http://archive.test/debian" "$(clean_root_archive)"
check_equal "deb822: the root and mmdebstrap get them as one-line sources" \
    "deb ${expected//$'\n'/$'\n'deb }" "$(clean_root_sources)"

# The one-line format, options in brackets, comments after a hash.
rm "$CLEAN_ROOT_APT/sources.list.d/debian.sources"
cat >"$CLEAN_ROOT_APT/sources.list" <<'LIST'
# deb http://commented.test/debian bookworm main
deb-src http://sources-only.test/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.test/debian bookworm main # the mirror
deb http://mirror.test/debian-security bookworm-security main
deb http://mirror.test/debian trixie main
LIST
expected="http://mirror.test/debian bookworm main
http://mirror.test/debian-security bookworm-security main"
check_equal "one-line: the Debian 12 suites" "$expected" "$(clean_root_archives)"
check_equal "one-line: the main suite's archive" "http://mirror.test/debian" "$(clean_root_archive)"

# Nothing for Debian 12: one line that says where it looked, and a failure.
echo "deb http://mirror.test/debian trixie main" >"$CLEAN_ROOT_APT/sources.list"
status=0
message="$(clean_root_archive 2>&1)" || status=$?
check_equal "no Debian 12 archive: fails" 1 "$status"
check_equal "no Debian 12 archive: one line" 1 "$(wc -l <<<"$message")"
check "no Debian 12 archive: the line says where apt's configuration was read" \
    grep -q "no Debian 12 (bookworm) archive (see $CLEAN_ROOT_APT/sources.list" <<<"$message"
status=0
(clean_root_sources >/dev/null 2>&1) || status=$?
check_equal "no Debian 12 archive: no sources for mmdebstrap either" 1 "$status"

finish_checks
