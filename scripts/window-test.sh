#!/usr/bin/env bash
# Runs the cases of a test program that show real windows, on the xcb platform under a virtual
# X server of 1280 by 800 pixels. Without xvfb-run it says so and exits with 77, which ctest
# counts as skipped.
# Usage: scripts/window-test.sh <test program> <gtest filter>
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is missing (scripts/install-deps.sh installs it): the window tests are skipped"
    exit 77
fi
program=$1
filter=$2
export ZT_TEST_PLATFORM=xcb ZT_WINDOW_TEST=1
# The X keyboard library copies its key names with a bounded strndup of strings that end at
# their bound, which the strict string checks take for a read past the end.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" --gtest_filter="$filter"
