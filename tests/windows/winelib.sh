# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the Windows tests: the end-to-end helpers (a private X server, checks) plus a
# fresh Wine prefix of its own, all ended with the test.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

wine_cleanup() {
    if [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    e2e_cleanup
}
trap wine_cleanup EXIT

# A Unix path as Wine's Z: drive sees it.
windows_path() {
    local path
    path="$(realpath "$1")"
    printf 'Z:%s' "${path//\//\\}"
}

# A new prefix in this test's temporary folder, on the display already started. The Wine
# session outlives the last Windows program by a minute, as a Windows session outlives
# its programs, so what they left on the clipboard can still be read.
start_wine() {
    export WINEPREFIX="$E2E_TMP/wineprefix" WINEARCH=win64
    # Errors only, and no offer to download Mono or Gecko into the new prefix.
    export WINEDEBUG="${WINEDEBUG:-fixme-all}" WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    wineserver -p60
    wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 ||
        { cat "$E2E_TMP/wineboot.log" >&2; return 1; }
}
