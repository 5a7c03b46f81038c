#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Windows start-up under Wine: tintwell.exe from its zip against the toolkit's floor
# cross-built the same way and started from the same folder (same DLLs), in turn, on a
# private Xvfb in a fresh prefix. Prints medians. Usage: bench/windows.sh [RUNS] (default 21)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
native="${BUILD_DIR:-$root/build-bench}"
windows="${WINDOWS_BUILD_DIR:-$root/build-windows-bench}"
"$root/scripts/install-deps.sh" packages-build.txt packages-test.txt packages-windows.txt
# The watcher is the native one bench/run.sh uses: fork, exec, wait for MapNotify.
BUILD_DIR="$native" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DTINTWELL_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null
BUILD_DIR="$windows" "$root/scripts/build-windows.sh" -DTINTWELL_BENCH=ON -DBUILD_TESTING=OFF \
    >/dev/null

export TINTWELL=/bin/false X11FIXTURE=/bin/false
source "$root/tests/windows/winelib.sh"
(cd "$E2E_TMP" && unzip -q "$(ls "$windows"/tintwell-*-windows-x64.zip)")
folder="$(dirname "$(find "$E2E_TMP" -name tintwell.exe | head -n1)")"
cp "$(find "$windows" -name bench_floor.exe | head -n1)" "$folder/"
for program in tintwell bench_floor; do
    printf '#!/bin/sh\ncd "%s" && exec "%s" "%s/%s.exe"\n' "$folder" "$WINE" "$folder" "$program" \
        >"$E2E_TMP/$program"
    chmod +x "$E2E_TMP/$program"
done

start_display 1280x1024
start_wine
# One start of each first: Wine's first run in a prefix sets things up.
"$native/bench/bench_startup" 1 "$E2E_TMP/tintwell" "$E2E_TMP/bench_floor" >/dev/null 2>&1
"$native/bench/bench_startup" "$runs" "$E2E_TMP/tintwell" "$E2E_TMP/bench_floor" \
    >"$E2E_TMP/startup.txt" 2>/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column_of() { awk -v p="$1" '$1 == p { print $3 }' "$E2E_TMP/startup.txt" | median; }
app_ms="$(column_of "$E2E_TMP/tintwell")"
floor_ms="$(column_of "$E2E_TMP/bench_floor")"

cat <<TABLE
Medians of $runs start-ups each under Wine $("$WINE" --version | sed 's/^wine-//'), tintwell.exe and the floor taken in turn, Xvfb 1280x1024, $(nproc) cores.

| measure | Tintwell | floor | ratio |
|---|---|---|---|
| start to window mapped, Windows build under Wine | ${app_ms} ms | ${floor_ms} ms | $(awk -v a="$app_ms" -v b="$floor_ms" 'BEGIN { printf "%.2f", a / b }') |
TABLE
