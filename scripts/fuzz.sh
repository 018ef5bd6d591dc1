#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs one for a while.
# Usage: scripts/fuzz.sh <fuzzer name> [seconds] [corpus folder]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
./scripts/install-deps.sh
command -v clang++ >/dev/null || { echo "clang++ is needed for fuzzing (apt-get install clang)"; exit 2; }

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZT_SANITIZE=ON -DZT_FUZZ=ON >/dev/null
name=${1:?fuzzer name}
seconds=${2:-60}
corpus=${3:-$build/corpus/$name}
mkdir -p "$corpus"
cmake --build "$build" --target "$name"
QT_QPA_PLATFORM=offscreen "$build/fuzz/$name" -max_total_time="$seconds" "$corpus"
