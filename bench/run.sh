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

# Both programs get the same faces, pinned by a configuration of the bench's own: the suite's
# small set (sans-serif DejaVu Sans) and the full Noto set beside it (sans-serif Noto Sans).
fonts="$build_dir/bench/fonts"
mkdir -p "$fonts"
for set in small noto; do
    template="$root/tests/fonts/fonts.conf.in"
    [[ "$set" == noto ]] && template="$root/tests/fonts/fonts-noto.conf.in"
    sed "s|@TINTWELL_FONT_CACHE@|$fonts/cache-$set|" "$template" >"$fonts/$set.conf"
    sed "s|@TINTWELL_FONT_CACHE@|$E2E_TMP/uncached/fontconfig|" "$template" >"$fonts/$set-uncached.conf"
    FONTCONFIG_FILE="$fonts/$set.conf" fc-cache
done
faces_in() { FONTCONFIG_FILE="$fonts/$1.conf" fc-list | wc -l; }

export BENCH_PRELOAD="$build_dir/bench/libbench_phases.so"
programs=("$build_dir/tintwell" "$build_dir/bench/bench_floor")
for set in small noto; do
    # The program's record of its faces is kept from start to start, as on a desktop.
    XDG_CACHE_HOME="$E2E_TMP/cache-$set" FONTCONFIG_FILE="$fonts/$set.conf" \
        "$build_dir/bench/bench_startup" "$runs" "${programs[@]}" >"$E2E_TMP/startup-$set.txt"
    # Right after fonts were installed: no font cache and no record of any kind.
    XDG_CACHE_HOME="$E2E_TMP/uncached/home" FONTCONFIG_FILE="$fonts/$set-uncached.conf" \
        BENCH_EMPTY="$E2E_TMP/uncached/fontconfig:$E2E_TMP/uncached/home" \
        "$build_dir/bench/bench_startup" "$(((runs + 1) / 2))" "${programs[@]}" \
        >"$E2E_TMP/uncached-$set.txt"
done
# Under GNOME's platform theme, whose GTK start comes before the window: the small set, the
# theme's family learnt at the first start as on a desktop.
QT_QPA_PLATFORMTHEME=gtk3 XDG_CACHE_HOME="$E2E_TMP/cache-gtk3" FONTCONFIG_FILE="$fonts/small.conf" \
    "$build_dir/bench/bench_startup" "$runs" "${programs[@]}" >"$E2E_TMP/startup-gtk3.txt"
read -r notification_us drag_ms < <("$build_dir/bench/bench_refresh" 2000)
read -r loupe_us < <("$build_dir/bench/bench_loupe" 2000)
read -r parse_code_ns parse_name_ns parse_huge_ns < <("$build_dir/bench/bench_parse" 10001)
read -r paste_key_ms paste_give_up_ms < <("$build_dir/bench/bench_paste" 5 "$build_dir/tintwell")
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# shellcheck source=wayland_paste.sh
source "$root/bench/wayland_paste.sh"
read -r wayland_key_ms wayland_give_up_ms < <(wayland_paste 5)

# column_of FILE PROGRAM COLUMN: the median of that column over the program's runs.
column_of() { awk -v p="$2" -v c="$3" '$1 == p { print $c }' "$E2E_TMP/$1.txt" | median; }
# ratio_of FILE: the median of each round's ratio of Tintwell to the floor (start to map).
ratio_of() {
    awk -v a="${programs[0]}" -v b="${programs[1]}" \
        '$1 == a { t[$2] = $3 } $1 == b { f[$2] = $3 } END { for (r in t) printf "%.4f\n", t[r] / f[r] }' \
        "$E2E_TMP/$1.txt" | median | xargs printf "%.2f"
}
ms() { column_of "$1" "$2" 3; }
kib() { column_of "$1" "$2" 4; }
# phase FILE PROGRAM: loader, before QApplication, QApplication, window, map, first paint.
phases() {
    awk -v p="$2" '$1 == p && NF >= 9 {
        print $5, $6 - $5, $7 - $6, $8 - $7, $3 - $8, $9 - $3 }' "$E2E_TMP/$1.txt" >"$E2E_TMP/phases"
    local column
    for column in 1 2 3 4 5 6; do
        printf " %s ms |" "$(awk -v c="$column" '{ printf "%.1f\n", $c }' "$E2E_TMP/phases" | median)"
    done
}
app="${programs[0]}" floor="${programs[1]}"

cat <<TABLE
Medians of $runs start-ups each (half as many with no font cache), Tintwell and the floor taken
in turn, Xvfb 1280x1024, $(nproc) cores.

| measure | Tintwell | floor | ratio |
|---|---|---|---|
| start to window mapped, small font set ($(faces_in small) faces) | $(ms startup-small "$app") ms | $(ms startup-small "$floor") ms | $(ratio_of startup-small) |
| start to window mapped, full Noto set ($(faces_in noto) faces) | $(ms startup-noto "$app") ms | $(ms startup-noto "$floor") ms | $(ratio_of startup-noto) |
| start to window mapped, gtk3 platform theme, small set | $(ms startup-gtk3 "$app") ms | $(ms startup-gtk3 "$floor") ms | $(ratio_of startup-gtk3) |
| first start with no font cache, small set | $(ms uncached-small "$app") ms | $(ms uncached-small "$floor") ms | $(ratio_of uncached-small) |
| first start with no font cache, Noto set | $(ms uncached-noto "$app") ms | $(ms uncached-noto "$floor") ms | $(ratio_of uncached-noto) |
| resident memory, window shown, small / Noto set | $(kib startup-small "$app") / $(kib startup-noto "$app") KiB | $(kib startup-small "$floor") / $(kib startup-noto "$floor") KiB | |
| one slider notification, refresh and repaint (CPU) | ${notification_us} µs | | |
| drag across all 256 positions (CPU) | ${drag_ms} ms | | |
| one loupe update while picking: pixels read, moved, repainted (CPU) | ${loupe_us} µs | | |
| reading a pasted colour: "  #C80AFF\\n" / "LightGoldenrodYellow" | ${parse_code_ns} ns / ${parse_name_ns} ns | | |
| turning down a pasted text of 10 MB | ${parse_huge_ns} ns | | |
| a slider key answered while a paste waits on a silent clipboard owner | ${paste_key_ms} ms | | |
| that paste giving up, from Ctrl+V to its note | ${paste_give_up_ms} ms | | |
| the same on Wayland (weston): a slider key answered while the paste waits | ${wayland_key_ms} ms | | |
| that Wayland paste giving up, from Ctrl+V to its note | ${wayland_give_up_ms} ms | | |

Phases, medians, ms after the fork: loader (to main), before QApplication, QApplication, window
(to the map request), map (to MapNotify), first paint (MapNotify to the first image sent).

| program, font set | loader | before QApplication | QApplication | window | map | first paint |
|---|---|---|---|---|---|---|
| Tintwell, small set |$(phases startup-small "$app")
| floor, small set |$(phases startup-small "$floor")
| Tintwell, Noto set |$(phases startup-noto "$app")
| floor, Noto set |$(phases startup-noto "$floor")
| Tintwell, gtk3 theme, small set |$(phases startup-gtk3 "$app")
| floor, gtk3 theme, small set |$(phases startup-gtk3 "$floor")
TABLE
