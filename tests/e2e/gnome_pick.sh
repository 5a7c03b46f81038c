#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# A colour picked on Wayland through a desktop portal that picks: a headless GNOME Shell
# with xdg-desktop-portal-gnome, on buses of their own, the desktop set to a solid colour.
# The window asks for a pick; GNOME Shell's own picker takes a click on the desktop, sent
# through mutter's remote-desktop interface; the sliders must show the desktop's colour.
# Needs PICK_TEST, the in-process test to run there.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
require_programs gnome-shell dbus-daemon

DESKTOP_COLOUR='#3C7A2D'
export XDG_RUNTIME_DIR="$E2E_TMP/runtime" XDG_CONFIG_HOME="$E2E_TMP/config" HOME="$E2E_TMP/home"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
chmod 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland

# GNOME Shell wants a system bus (an empty one of our own will do) and, where the machine
# has systemd's run-time directory, a logind that a container does not run: the shell is
# started where that directory is hidden, and falls back to running without logind.
start_open_bus system system-bus
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_TMP/system-bus"
# The session bus starts the portal, its GNOME backend and dconf when they are first asked.
dbus-daemon --session --nofork --address="unix:path=$E2E_TMP/session-bus" \
    >"$E2E_TMP/session-bus.log" 2>&1 &
E2E_PIDS+=("$!")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/session-bus"
eventually 10 test -S "$E2E_TMP/session-bus"
eventually 10 test -S "$E2E_TMP/system-bus"

# Whatever the session bus started goes with the test. GNOME Shell 43 may crash on its way
# out; that is no finding of this test.
end_session_bus_children() {
    local pid
    if [[ -n "${SHELL_PID:-}" ]]; then
        kill -KILL "$SHELL_PID" 2>/dev/null || true
        wait "$SHELL_PID" 2>/dev/null || true
    fi
    for pid in $(pgrep -f . || true); do
        if grep -qsz "^DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/session-bus\$" \
            "/proc/$pid/environ" 2>/dev/null && [[ "$pid" != "$$" ]]; then
            E2E_PIDS+=("$pid")
        fi
    done
    e2e_cleanup
}
trap end_session_bus_children EXIT

gsettings set org.gnome.desktop.background primary-color "$DESKTOP_COLOUR"
# The pointer must not open the overview on its way to the click.
gsettings set org.gnome.desktop.interface enable-hot-corners false

shell=(gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024
    --wayland-display tintwell-gnome)
# The hiding mount is private to the shell's own mount namespace. In a chroot, whose "/" is
# no mount point, the namespace cannot be made private and keeps what the chroot has.
propagation=private
mountpoint -q / || propagation=unchanged
if [[ -d /run/systemd ]]; then
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare --mount --propagation "$propagation" \
        sh -c 'mount -t tmpfs none /run/systemd && exec "$@"' hide "${shell[@]}" \
        >"$E2E_TMP/gnome-shell.log" 2>&1 &
else
    "${shell[@]}" >"$E2E_TMP/gnome-shell.log" 2>&1 &
fi
SHELL_PID=$!
E2E_PIDS+=("$SHELL_PID")
owned() {
    [[ "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null)" == "(true,)" ]]
}
check "GNOME Shell runs headless" eventually 60 owned org.gnome.Shell
check "with mutter's remote desktop" eventually 30 owned org.gnome.Mutter.RemoteDesktop
# GNOME Shell opens in its overview; the desktop shows once that has been left.
overview_left() {
    gdbus call --session --timeout 10 --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive \
        '<false>' >/dev/null 2>&1 &&
        [[ "$(gdbus call --session --timeout 10 --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive \
            2>/dev/null)" == "(<false>,)" ]]
}
# Seconds as a rule, but twice in CI, once on two cores, the shell was still in its overview
# after 30 s; it gets two minutes, and where it stays the shell's own log is shown.
check "the overview is left for the desktop" eventually 120 overview_left
if [[ "$CHECKS_FAILED" -ne 0 ]]; then
    # Nothing can be picked off the desktop unseen.
    grep -v '^libmutter-Message' "$E2E_TMP/gnome-shell.log" | tail -n 20
    finish
    exit
fi
dbus-update-activation-environment WAYLAND_DISPLAY=tintwell-gnome XDG_CURRENT_DESKTOP=GNOME \
    XDG_SESSION_TYPE=wayland

# Clicks on the desktop, far from the window, again and again, with the overview kept shut:
# the first that comes while the window's pick is on is GNOME Shell's to take. The pointer is pushed into the bottom right
# corner first (away from the top left one, where the overview opens), then moved in from
# there.
/usr/bin/python3 - >"$E2E_TMP/clicker.log" 2>&1 <<'PYTHON' &
import time
import dbus
bus = dbus.SessionBus()
desktop = 'org.gnome.Mutter.RemoteDesktop'
manager = dbus.Interface(bus.get_object(desktop, '/org/gnome/Mutter/RemoteDesktop'), desktop)
session = dbus.Interface(bus.get_object(desktop, manager.CreateSession()), desktop + '.Session')
session.Start()
time.sleep(0.5)
shell = dbus.Interface(bus.get_object('org.gnome.Shell', '/org/gnome/Shell'),
                       'org.freedesktop.DBus.Properties')
left_button = 0x110
for _ in range(400):
    # The shell may open its overview again as it finishes starting up.
    if shell.Get('org.gnome.Shell', 'OverviewActive'):
        shell.Set('org.gnome.Shell', 'OverviewActive', False)
        time.sleep(0.5)
    session.NotifyPointerMotionRelative(10000.0, 10000.0)
    session.NotifyPointerMotionRelative(-80.0, -24.0)
    time.sleep(0.1)
    session.NotifyPointerButton(left_button, True)
    time.sleep(0.05)
    session.NotifyPointerButton(left_button, False)
    time.sleep(0.4)
PYTHON
E2E_PIDS+=("$!")

# Its own picks end within two minutes; a hang ends in time to tell what it waited for.
picks() {
    TINTWELL_PORTAL="$DESKTOP_COLOUR" WAYLAND_DISPLAY=tintwell-gnome QT_QPA_PLATFORM=wayland \
        timeout --kill-after=5 240 "$PICK_TEST" >"$E2E_TMP/test.log" 2>&1
}
check "GNOME's portal picks the desktop's $DESKTOP_COLOUR into the sliders" picks
{ grep -E 'FAIL|Loc|Actual|Expected|Totals' "$E2E_TMP/test.log" || true; } | sed 's/^/# /'

if [[ "$CHECKS_FAILED" -ne 0 ]]; then
    cat "$E2E_TMP/clicker.log"
    tail -n 40 "$E2E_TMP/test.log"
    grep -v '^libmutter-Message' "$E2E_TMP/gnome-shell.log" | tail -n 20
fi
finish
