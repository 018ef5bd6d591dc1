#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them (all, or those named).
# Usage: scripts/bench.sh [benchmark program names...] [-- google benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

./scripts/install-deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_BENCH=ON >/dev/null
cmake --build "$build"

names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
if [ ${#names[@]} -eq 0 ]; then
    mapfile -t names < <(find "$build/bench" -maxdepth 1 -type f -perm -u+x -printf '%f\n' | sort)
fi
for name in "${names[@]}"; do
    echo "== $name"
    QT_QPA_PLATFORM=offscreen "$build/bench/$name" "$@"
done
