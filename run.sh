#!/usr/bin/env bash
# Builds the optimised program and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"

# The main program: on the chart file given, or on a new chart.
exec "$build/bin/zentrel" "$@"
