#!/bin/bash
# Builds the tests of the file dialogs and their previews (FileDialogPreview.*, FileDialog.*,
# PictureDialog.*) with the thread sanitizer and runs them: a build of its own (build/tsan,
# ZT_TSAN=ON) of only the libraries they need and the program PanovexDialogTsanTests. Not
# part of ./test.sh or CI: the suite runs under the address and undefined-behaviour
# sanitizers, which cannot be combined with this one, and this build takes a while on two
# cores the first time (the engine and the chart library at -O1). Qt itself is not
# instrumented; reports made wholly inside it are suppressed (Source/Panovex/tests/tsan/
# dialogs.supp, which says why for each).
# Usage: scripts/tsan-dialogs.sh [GoogleTest flags, e.g. --gtest_repeat=3]
# Exit code: the tests' (0 passed and no report, 1 a failing case, 66 a race reported).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ZT_ROOT"

build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_TSAN=ON -DZT_BUILD_TESTS=ON \
    -DZT_WERROR=ON >/dev/null
cmake --build "$build" -j 2 --target PanovexDialogTsanTests Marquelle

zt_test_env
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
# GLib (the event loop of each of Qt's threads) hands the chunks of its slice allocator from
# one thread to another under locks the sanitizer does not see; with plain malloc it does not.
export G_SLICE=always-malloc
export TSAN_OPTIONS="suppressions=$ZT_ROOT/Source/Panovex/tests/tsan/dialogs.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
"$build/tests/PanovexDialogTsanTests" "$@"
