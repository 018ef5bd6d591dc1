#!/usr/bin/env bash
# Makes the Debian package from the release tree and checks it (its Package test):
# build/release/packages/zentrel_<version>_<architecture>.deb.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_PACKAGE_TESTS=ON >/dev/null
cmake --build "$build" -j "$(zt_jobs)"
(cd "$build" && ctest --output-on-failure)
ls "$build"/packages/*.deb
