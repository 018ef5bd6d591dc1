#!/usr/bin/env bash
# Measures what the test tree costs: a clean sanitizer build with the tests, without the
# compiler cache, pinned to two cores, then every test program run as ./test.sh runs them.
# Prints compile CPU-seconds per library and for the tests, the ten most expensive
# compile steps, CPU-seconds per 1,000 lines of source and tests, and wall times.
# Usage: scripts/build-cost.sh [build folder, default build/cost] [cmake options...]
#   e.g. scripts/build-cost.sh build/cost32 -DZT_UNITY_BATCH_SIZE=32
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

build="${1:-build/cost}"
shift || true
cores="0,1"
log="$PWD/$build/cost.log"

rm -rf "$build"
mkdir -p "$build"
export CCACHE_DISABLE=1
export ZT_COST_LOG="$log"
step="$PWD/scripts/build-cost-step.sh"

start=$(date +%s.%N)
taskset -c "$cores" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON \
    -DZT_BUILD_TESTS=ON -DZT_WERROR=ON -DCMAKE_CXX_COMPILER_LAUNCHER="$step" \
    -DCMAKE_C_COMPILER_LAUNCHER="$step" -DCMAKE_CXX_LINKER_LAUNCHER="$step" "$@" >/dev/null
configured=$(date +%s.%N)
taskset -c "$cores" cmake --build "$build" -j 2 >"$build/build-output.txt"
built=$(date +%s.%N)

# A step belongs to the target folder its output lies in (<target>.dir); test programs
# are the targets named *Tests and the shared test support.
awk '
    {
        cpu = $1; out = $2; total += cpu
        if (out !~ /\.o$/ && out !~ /\.gch$/ && out !~ /\.pch$/) { link += cpu; next }
        target = out
        sub(/\.dir\/.*/, "", target); sub(/.*\//, "", target)
        compile += cpu
        if (target ~ /Tests$/ || target ~ /^ZtTest/) { tests += cpu; key = "tests" } else { key = target }
        per[key] += cpu
    }
    END {
        printf "compile CPU-s per library:\n"
        for (k in per) if (k != "tests") printf "  %-14s %8.1f\n", k, per[k]
        printf "  %-14s %8.1f\n", "tests", tests
        printf "compile CPU-s: %.1f   link CPU-s: %.1f   total: %.1f\n", compile, link, total
    }' "$log"
echo "ten most expensive steps (CPU-s):"
# awk reads the whole sorted log: `head` would end the pipe early and, under pipefail, the script.
sort -rn "$log" | awk 'NR <= 10 { sub(/.*CMakeFiles\//, "", $2); printf "  %7.1f  %s\n", $1, $2 }'

lines=$(find Source -name '*.cpp' -o -name '*.h' | xargs cat | wc -l)
compile=$(awk '$2 ~ /\.(o|gch|pch)$/ { s += $1 } END { printf "%.1f", s }' "$log")
echo "lines of source and tests: $lines   compile CPU-s per 1,000 lines: $(awk -v c="$compile" -v l="$lines" 'BEGIN { printf "%.2f", c * 1000 / l }')"

zt_test_env
echo "test order shuffled with seed $GTEST_RANDOM_SEED"
tests_start=$(date +%s.%N)
test_status=0
(cd "$build" && taskset -c "$cores" ctest -j 2 --output-on-failure >test-output.txt) || test_status=$?
tests_end=$(date +%s.%N)
grep -E "tests passed|Total Test time" "$build/test-output.txt" || true
sed -n '/The following tests FAILED/,$p' "$build/test-output.txt"

awk -v a="$start" -v b="$configured" -v c="$built" -v d="$tests_start" -v e="$tests_end" 'BEGIN {
    printf "wall s: configure %.0f, build %.0f, tests %.1f, configure + build + tests %.0f\n",
        b - a, c - b, e - d, (c - a) + (e - d) }'
exit $test_status
