#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# What Debian's hardening costs at start-up. Tintwell is built three times with
# dpkg-buildflags: as the package is (the options in debian/rules), the same with lazy
# instead of immediate binding, and with no hardening at all; the three are started in
# turn under Xvfb and the medians printed, with what the dynamic linker did for each.
# Usage: bench/hardening.sh [RUNS]   (default 41 start-ups of each)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-41}"
build_root="${BUILD_DIR:-$root/build-hardening}"
"$root/scripts/install-deps.sh" packages-build.txt packages-test.txt

# The package's own hardening options, as debian/rules exports them.
# shellcheck disable=SC2016 # make expands it
IFS='|' read -r maint_options cxx_append < <(cd "$root" && make -s -f debian/rules \
    --no-print-directory \
    --eval 'hardening-options: ; @echo "$$DEB_BUILD_MAINT_OPTIONS|$$DEB_CXXFLAGS_MAINT_APPEND"' \
    hardening-options)

build() {
    local name="$1" options="$2" append="$3"
    (
        export DEB_BUILD_MAINT_OPTIONS="$options" DEB_CXXFLAGS_MAINT_APPEND="$append"
        CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS)" LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
            cmake -S "$root" -B "$build_root/$name" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
            -DTINTWELL_BENCH=ON >/dev/null
        cmake --build "$build_root/$name" --parallel "$(nproc)" >/dev/null
    )
}
build package "$maint_options" "$cxx_append"
build lazy "$maint_options hardening=-bindnow" "$cxx_append"
build none "hardening=-all" ""

export TINTWELL="$build_root/package/tintwell" X11FIXTURE=/bin/false
# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
start_display 1280x1024

"$build_root/package/bench/bench_startup" "$runs" "$build_root/package/tintwell" \
    "$build_root/lazy/tintwell" "$build_root/none/tintwell" >"$E2E_TMP/startup.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column_of() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$E2E_TMP/startup.txt" | median; }
# Symbol relocations the dynamic linker resolves before main(): with immediate binding
# every one of the program and its libraries, with lazy binding only those not left for
# a function's first call.
relocations_at_start() {
    local log="$E2E_TMP/ld-$2"
    LD_DEBUG=statistics LD_DEBUG_OUTPUT="$log" "$1" >/dev/null 2>&1 &
    local pid=$!
    eventually 15 test -n "$(window_by_title "$MAIN_TITLE")" || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk '/ number of relocations:/ && !/final/ { print $NF; exit }' "$log".*
}
binding() { readelf -d "$1" | grep -q 'BIND_NOW' && echo immediate || echo lazy; }

echo "Medians of $runs start-ups each, the three builds taken in turn, Xvfb 1280x1024, $(nproc) cores."
echo
echo "| build | binding | start to window mapped | resident memory | symbol relocations before main() |"
echo "|---|---|---|---|---|"
for name in package lazy none; do
    binary="$build_root/$name/tintwell"
    echo "| $name | $(binding "$binary") | $(column_of "$binary" 3) ms | $(column_of "$binary" 4) KiB | $(relocations_at_start "$binary" "$name") |"
done
