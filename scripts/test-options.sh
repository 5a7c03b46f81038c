# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# How the tested build is configured: lint.sh and test.sh share one build with these, so
# CI builds the tree once. In CI (CI=true) a test that would skip fails instead.
TEST_BUILD_OPTIONS=(-DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DTINTWELL_BENCH=ON
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
if [[ "${CI:-}" == true ]]; then
    TEST_BUILD_OPTIONS+=(-DTINTWELL_NO_SKIPS=ON)
else
    TEST_BUILD_OPTIONS+=(-DTINTWELL_NO_SKIPS=OFF)
fi
