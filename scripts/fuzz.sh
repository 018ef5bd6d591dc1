#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs one for a while, or all.
# Usage: scripts/fuzz.sh <fuzzer name> [seconds] [corpus folder]
#        scripts/fuzz.sh --all [seconds]   (builds every harness, then runs each in turn)
# New inputs go to the corpus folder (build/fuzz/corpus/<name> unless given); the harness's
# seeds in the repository (Source/.../fuzz/seeds/<name>) are read as well but never written.
# Inputs that break a harness land in build/fuzz/artifacts/; add the ones worth keeping to the
# seeds folder, so that the replay test of ./test.sh checks them from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
./scripts/install-deps.sh --fuzz

build=build/fuzz
# The sanitizers' options hold for the programs the build itself runs (the starter templates
# are made by one) as much as for the fuzzers.
# Leaks inside system libraries (libgsf keeps parts of a damaged compound file) are not ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# The static platform and utility libraries are linked into every shared library that uses
# them, so their globals (vtables among them) exist once per library; clang's AddressSanitizer
# takes that for a broken one-definition rule and stops before the first input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_odr_violation=0}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZT_SANITIZE=ON -DZT_FUZZ=ON >/dev/null
jobs=${ZT_FUZZ_JOBS:-3}
mkdir -p "$build/artifacts"

run_one() {
    local name=$1 seconds=$2 corpus=$3 seeds
    mkdir -p "$corpus"
    seeds=$(find Source -type d -path "*/fuzz/seeds/$name" | head -n 1)
    QT_QPA_PLATFORM=offscreen "$build/fuzz/$name" -max_total_time="$seconds" \
        -artifact_prefix="$build/artifacts/$name-" "$corpus" ${seeds:+"$seeds"}
}

if [[ ${1:-} == --all ]]; then
    seconds=${2:-60}
    mapfile -t names < <(zt_fuzz_harnesses)
    cmake --build "$build" -j "$jobs" --target "${names[@]}"
    failed=()
    for name in "${names[@]}"; do
        echo "== $name ($seconds s)"
        run_one "$name" "$seconds" "$build/corpus/$name" || failed+=("$name")
    done
    if ((${#failed[@]})); then
        echo "findings in: ${failed[*]} (inputs in $build/artifacts/)" >&2
        exit 1
    fi
    echo "all ${#names[@]} harnesses ran $seconds s without a finding"
    exit 0
fi

name=${1:?fuzzer name, or --all}
seconds=${2:-60}
corpus=${3:-$build/corpus/$name}
cmake --build "$build" -j "$jobs" --target "$name"
run_one "$name" "$seconds" "$corpus"
