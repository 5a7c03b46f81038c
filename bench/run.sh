#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Measures Tintwell against the toolkit's floor under Xvfb and prints a table of medians.
# Usage: bench/run.sh [RUNS]   (default 21 start-ups of each program, taken in turn)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
build_dir="${BUILD_DIR:-$root/build-bench}"
"$root/scripts/install-deps.sh" packages-build.txt packages-test.txt
BUILD_DIR="$build_dir" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DTINTWELL_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null

export TINTWELL="$build_dir/tintwell" X11FIXTURE=/bin/false
# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
start_display 1280x1024

"$build_dir/bench/bench_startup" "$runs" "$build_dir/tintwell" "$build_dir/bench/bench_floor" \
    >"$E2E_TMP/startup.txt"
read -r notification_us drag_ms < <("$build_dir/bench/bench_refresh" 2000)
read -r loupe_us < <("$build_dir/bench/bench_loupe" 2000)
read -r parse_code_ns parse_name_ns parse_huge_ns < <("$build_dir/bench/bench_parse" 10001)
read -r paste_key_ms paste_give_up_ms < <("$build_dir/bench/bench_paste" 5 "$build_dir/tintwell")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column_of() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$E2E_TMP/startup.txt" | median; }
app_ms="$(column_of "$build_dir/tintwell" 3)"
floor_ms="$(column_of "$build_dir/bench/bench_floor" 3)"
app_kib="$(column_of "$build_dir/tintwell" 4)"
floor_kib="$(column_of "$build_dir/bench/bench_floor" 4)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

cat <<TABLE
Medians of $runs start-ups each, Tintwell and the floor taken in turn, Xvfb 1280x1024, $(nproc) cores.

| measure | Tintwell | floor | ratio |
|---|---|---|---|
| start to window mapped | ${app_ms} ms | ${floor_ms} ms | $(ratio "$app_ms" "$floor_ms") |
| resident memory, window shown | $((app_kib / 1024)) MiB (${app_kib} KiB) | $((floor_kib / 1024)) MiB (${floor_kib} KiB) | $(ratio "$app_kib" "$floor_kib") |
| one slider notification, refresh and repaint (CPU) | ${notification_us} µs | | |
| drag across all 256 positions (CPU) | ${drag_ms} ms | | |
| one loupe update while picking: pixels read, moved, repainted (CPU) | ${loupe_us} µs | | |
| reading a pasted colour: "  #C80AFF\\n" / "LightGoldenrodYellow" | ${parse_code_ns} ns / ${parse_name_ns} ns | | |
| turning down a pasted text of 10 MB | ${parse_huge_ns} ns | | |
| a slider key answered while a paste waits on a silent clipboard owner | ${paste_key_ms} ms | | |
| that paste giving up, from Ctrl+V to its note | ${paste_give_up_ms} ms | | |
TABLE
