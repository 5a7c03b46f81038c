#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The tree keeps itself clean: clang-format on every C++ file, shellcheck on every shell
# script, REUSE licensing, and clang-tidy over the compile commands of a full build: the
# tested build (BUILD_DIR, default build/), which test.sh then finds built. Any finding
# fails. Usage: lint.sh [BUILD_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build_dir="${1:-${BUILD_DIR:-$root/build}}"
# shellcheck source=test-options.sh
source "$here/test-options.sh"
"$here/install-deps.sh" packages-build.txt packages-test.txt packages-lint.txt
cd "$root"

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#cpp[@]} files"
clang-format --dry-run --Werror "${cpp[@]}"

mapfile -t shells < <(git ls-files '*.sh' .ci/run debian/tests/smoke)
echo "shellcheck: ${#shells[@]} scripts"
# A few scripts a run, on every core: each run reads again what its scripts source.
printf '%s\0' "${shells[@]}" | xargs -0 -n 8 -P "$(nproc)" shellcheck -x

echo "reuse lint"
reuse lint --quiet || { reuse lint | tail -n 20; exit 1; }

# clang-tidy needs the generated headers and moc files, so the tree is built first.
BUILD_DIR="$build_dir" "$here/build.sh" "${TEST_BUILD_OPTIONS[@]}" >/dev/null
# The room probes are meant not to compile.
echo "clang-tidy: the project's own sources"
run-clang-tidy -p "$build_dir" -quiet -j "$(nproc)" \
    "^$root/(core|platform|ui|bench|resources)/|^$root/tests/(?!rooms/)|^$root/main\.cpp$" >"$build_dir/clang-tidy.log" 2>&1 ||
    { grep -E 'warning:|error:' -A3 "$build_dir/clang-tidy.log" | head -n 60; exit 1; }
echo "lint: clean"
