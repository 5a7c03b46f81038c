#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Runs one cross-built test program under Wine, in a fresh prefix on its own Xvfb; CMake
# uses it to run the Windows tests. Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
# TINTWELL_WINE_DLLS names the folder holding Qt's DLLs; MinGW's come from the compiler.
set -euo pipefail
source "$(dirname "$0")/winelib.sh"

compiler=x86_64-w64-mingw32-g++-posix
dll_path="$(windows_path "${TINTWELL_WINE_DLLS:?the folder of Qt DLLs}")"
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    dll_path+=";$(windows_path "$(dirname "$("$compiler" -print-file-name="$dll")")")"
done
export WINEPATH="$dll_path"

start_display 1280x1024
start_window_manager
start_wine
# The test's own QT_ settings, and Qt's messages and test log on stdout and stderr: with
# no console window Qt would send them to the debugger instead.
mapfile -t qt_settings < <(env | grep '^QT_' || true)
windows_environment QT_FORCE_STDERR_LOGGING=1 "${qt_settings[@]}"
status=0
"$WINE" "$@" || status=$?
exit "$status"
