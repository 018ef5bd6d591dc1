#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test headless, the cases of each
# program in shuffled order so that hidden order dependencies show up.
# Usage: [GTEST_FILTER=<cases>] [GTEST_RANDOM_SEED=<1..99999>] ./test.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

./scripts/install-deps.sh
./scripts/check-layers.sh
./scripts/check-docs.sh
# The fuzzing build's compiler (clang) over the harnesses' sources, syntax only.
./scripts/check-fuzz-sources.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON -DZT_WERROR=ON >/dev/null
cmake --build "$build"

zt_test_env
echo "Cases run in shuffled order, seed $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ./test.sh repeats it)"
if [ -n "${GTEST_FILTER:-}" ]; then
    export GTEST_FILTER
    echo "Only the cases matching GTEST_FILTER=$GTEST_FILTER"
fi
(cd "$build" && ctest --output-on-failure -j "$(zt_jobs)" "$@")

# The Debian package, made from the release tree and checked (build/release/packages/).
./scripts/package.sh
