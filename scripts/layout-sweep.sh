#!/usr/bin/env bash
# The long sweep of the outline engine's invariant harness: more sizes (to 5,000 boxes), seeds
# and every alignment in every orientation. Builds the test tree as ./test.sh does.
# Usage: scripts/layout-sweep.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON -DZT_WERROR=ON >/dev/null
cmake --build "$build" --target TessarinTests
zt_test_env
ZT_LAYOUT_SWEEP=long "$build/tests/TessarinTests" --gtest_filter='LayoutHarness.*:ColumnMakersHarness.*:FamilyHarness.*:RealTreeLayout.*'
