#!/usr/bin/env bash
# Remakes the golden logs and rasters of the chart library's golden tests (the tests never
# write them): builds TessarinGoldens in the test build and runs it headless into
# Source/Tessarin/tests/data/goldens. Look at the changed images before committing them.
# Usage: scripts/remake-goldens.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON -DZT_WERROR=ON >/dev/null
cmake --build "$build" --target TessarinGoldens
zt_test_env
mkdir -p Source/Tessarin/tests/data/goldens
"$build/tests/TessarinGoldens" Source/Tessarin/tests/data/goldens
git status --short Source/Tessarin/tests/data/goldens
