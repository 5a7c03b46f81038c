#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Packages that another apt run has unpacked but is still configuring, or whose triggers it
# has still to run, are usable: scripts/install-deps.sh installs only what is really
# missing, and configuring the end-to-end tests (where a missing package fails) names only
# that as missing. dpkg-query and
# apt-get are stand-ins that report such statuses and record what they were asked.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# shellcheck source=../checks.sh
source "$here/../checks.sh"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT

cat >"$fake/dpkg-query" <<'QUERY'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE...: each package's status from $FAKE_STATUS.
format="" status=0 packages=()
for arg in "$@"; do
    case "$arg" in
    -W) ;;
    -f=*) format="${arg#-f=}" ;;
    *) packages+=("$arg") ;;
    esac
done
for package in "${packages[@]}"; do
    line="$(grep -m1 "^$package " "$FAKE_STATUS" || true)"
    if [[ -z "$line" ]]; then
        echo "dpkg-query: no packages found matching $package" >&2
        status=1
        continue
    fi
    out="${format//\$\{Package\}/$package}"
    printf '%b' "${out//\$\{Status\}/${line#* }}"
done
exit "$status"
QUERY
cat >"$fake/apt-get" <<'APT'
#!/bin/sh
echo "$*" >>"$FAKE_APT_LOG"
APT
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
chmod +x "$fake/dpkg-query" "$fake/apt-get" "$fake/sudo"
export FAKE_STATUS="$fake/status" FAKE_APT_LOG="$fake/apt.log"

usable=("install ok installed" "install ok unpacked" "install ok half-configured"
    "install ok triggers-pending" "install ok triggers-awaited")
mapfile -t packages < <(cat "$root/scripts/packages-build.txt" "$root/scripts/packages-test.txt" |
    grep -v -e '^#' -e '^$' | sort -u)
for i in "${!packages[@]}"; do
    echo "${packages[$i]} ${usable[$((i % ${#usable[@]}))]}"
done >"$FAKE_STATUS"

PATH="$fake:$PATH" bash "$root/scripts/install-deps.sh" packages-build.txt packages-test.txt
check "install-deps.sh: all unpacked, nothing to install" test ! -e "$FAKE_APT_LOG"

removed="${packages[0]}" unknown="${packages[1]}"
sed -i -e "s/^$removed .*/$removed deinstall ok config-files/" -e "/^$unknown /d" "$FAKE_STATUS"
PATH="$fake:$PATH" bash "$root/scripts/install-deps.sh" packages-build.txt packages-test.txt >/dev/null
check_equal "install-deps.sh: installs only the removed and the unknown package" \
    "install -y -q --no-install-recommends $removed $unknown" \
    "$(grep -o 'install .*' "$FAKE_APT_LOG")"

configure() {
    rm -rf "$fake/build"
    cmake -S "$root" -B "$fake/build" -DBUILD_TESTING=ON -DTINTWELL_NO_SKIPS=ON \
        -DTINTWELL_DPKG_QUERY="$fake/dpkg-query" >"$fake/configure.log" 2>&1
}
mapfile -t test_packages < <(grep -v -e '^#' -e '^$' "$root/scripts/packages-test.txt")
for i in "${!test_packages[@]}"; do
    echo "${test_packages[$i]} ${usable[$((i % ${#usable[@]}))]}"
done >"$FAKE_STATUS"
check "configure: all unpacked, the end-to-end tests are configured" configure
sed -i "s/^${test_packages[0]} .*/${test_packages[0]} deinstall ok config-files/" "$FAKE_STATUS"
configure || true
check_equal "configure: only the removed package is missing" \
    "Missing Debian packages for the end-to-end tests: ${test_packages[0]};" \
    "$(grep -o 'Missing Debian packages[^;]*;' "$fake/configure.log")"

finish_checks
