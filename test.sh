#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test headless, the cases of each
# program in shuffled order so that hidden order dependencies show up.
# Usage: [GTEST_FILTER=<cases>] [GTEST_RANDOM_SEED=<1..99999>] ./test.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

./scripts/install-deps.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# GoogleTest reads these in every test program that ctest starts.
export GTEST_SHUFFLE=1
export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}"
echo "Cases run in shuffled order, seed $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ./test.sh repeats it)"
if [ -n "${GTEST_FILTER:-}" ]; then
    export GTEST_FILTER
    echo "Only the cases matching GTEST_FILTER=$GTEST_FILTER"
fi
cd "$build"
ctest --output-on-failure -j "$(zt_jobs)" "$@"
