#!/usr/bin/env bash
# Builds the optimised program and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"

program="$build/bin/zentrel"
if [ -x "$program" ]; then
    exec "$program" "$@"
fi

echo "The main program (zentrel) is not built yet: its libraries are still being written."
echo "What this build produced:"
find "$build/bin" "$build/lib/zentrel" -maxdepth 2 -type f \( -perm -u+x -o -name '*.so*' \) \
    2>/dev/null | sed "s|^$build/|  |" | sort
find "$build/lib/static" -name '*.a' 2>/dev/null | sed "s|^$build/|  |" | sort
exit 1
