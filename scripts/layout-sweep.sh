#!/usr/bin/env bash
# The long sweep of the outline engine's invariant harness: more sizes (to 5,000 boxes), seeds
# and every alignment in every orientation. Builds the test tree as ./test.sh does; with
# --release it builds an optimised tree with assertions kept (build/sweep: -O2, no NDEBUG),
# which checks every invariant the same way and runs the column makers' sweeps in minutes
# instead of hours (the sanitizers' checks of memory are the default tree's).
# ZT_LAYOUT_FINGERPRINTS=<file> appends a hash of every case's results to the file, so that
# two builds' sweeps can be compared case by case.
# Usage: scripts/layout-sweep.sh [--release] [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

build=build/test
if [ "${1:-}" = "--release" ]; then
    shift
    build=build/sweep
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -g1" \
        -DZT_BUILD_TESTS=ON -DZT_WERROR=ON >/dev/null
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON -DZT_WERROR=ON >/dev/null
fi
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} cmake --build "$build" --target TessarinTests
zt_test_env
filter=${1:-'LayoutHarness.*:ColumnMakersHarness.*:FamilyHarness.*:RealTreeLayout.*'}
ZT_LAYOUT_SWEEP=long "$build/tests/TessarinTests" --gtest_filter="$filter"
