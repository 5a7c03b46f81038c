# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the Windows tests: the end-to-end helpers (a private X server, checks) plus a
# fresh Wine prefix of its own, all ended with the test.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# Debian's wine64 itself: the "wine" wrapper would ask for wine32 on every start.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
export WINELOADER="$WINE" WINESERVER

wine_cleanup() {
    if [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]]; then
        "$WINESERVER" -k 2>/dev/null || true
        "$WINESERVER" -w 2>/dev/null || true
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

# Windows always has a window manager; without one Wine waits 2 s for a confirmation
# that never comes each time it hides a window. Windows activates a window clicked only
# once the click has passed the low-level hooks, which may swallow it; openbox would act on
# the click before Wine sees it, so it is given no mouse bindings and the click is Wine's.
start_window_manager() {
    cat >"$E2E_TMP/openbox-rc.xml" <<'RC'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <mouse></mouse>
</openbox_config>
RC
    openbox --sm-disable --config-file "$E2E_TMP/openbox-rc.xml" >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=("$!")
    eventually 10 window_manager_running
}
window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Wine does not hand variables named QT_... on to Windows programs; the prefix's user
# environment does. Usage: windows_environment NAME=VALUE...
windows_environment() {
    local setting
    for setting in "$@"; do
        "$WINE" reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f \
            >/dev/null 2>&1
    done
}

# A new prefix in this test's temporary folder, on the display already started. The Wine
# session outlives the last Windows program by a minute, as a Windows session outlives
# its programs, so what they left on the clipboard can still be read. Where
# TINTWELL_WINE_TEMPLATE names a prefix make_wine_template finished, the new prefix is a
# copy of that one: the same files a first boot writes, without its 15 s on two cores.
start_wine() {
    export WINEPREFIX="$E2E_TMP/wineprefix" WINEARCH=win64
    # Errors only, and no offer to download Mono or Gecko into the new prefix.
    export WINEDEBUG="${WINEDEBUG:-fixme-all}" WINEDLLOVERRIDES="mscoree,mshtml="
    local template="${TINTWELL_WINE_TEMPLATE:-}"
    if [[ -n "$template" && -f "$template/.tintwell-complete" ]]; then
        cp -a "$template" "$WINEPREFIX"
        rm "$WINEPREFIX/.tintwell-complete"
        "$WINESERVER" -p60
        return
    fi
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p60
    "$WINE" wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 ||
        { cat "$E2E_TMP/wineboot.log" >&2; return 1; }
}

# A booted prefix in DIR for start_wine to copy, marked complete only once its Wine
# server has ended, having written the registry. Usage: make_wine_template DIR
make_wine_template() {
    local template="$1"
    rm -rf "$template" "$template.new"
    mkdir -p "$template.new"
    WINEPREFIX="$template.new" WINEARCH=win64 WINEDEBUG="${WINEDEBUG:-fixme-all}" \
        WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 ||
        { cat "$E2E_TMP/wineboot.log" >&2; return 1; }
    WINEPREFIX="$template.new" "$WINESERVER" -w
    touch "$template.new/.tintwell-complete"
    mv -T "$template.new" "$template"
}
