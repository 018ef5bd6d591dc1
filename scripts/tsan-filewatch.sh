#!/bin/bash
# Builds and runs the folder watcher's probe under the thread sanitizer
# (Source/Panovex/tests/tsan). Not part of ./test.sh: the test suite runs under the address
# and undefined-behaviour sanitizers, which cannot be combined with this one. Qt itself is not
# instrumented; reports wholly inside it are suppressed (the chart library's tests/tsan/qt.supp).
# Exit code: the probe's (0 clean, 1 a wrong or missing notice, 66 a race seen).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ZT_ROOT"

out=build/tsan-probe
mkdir -p "$out"
sources=(
    Source/Panovex/tests/tsan/FileWatchProbe.cpp
    Source/Panovex/Files/FileWatch.cpp
    Source/Panovex/Files/FileWatchNotice.cpp
    Source/Panovex/Files/FileWatchRelay.cpp
    Source/Platform/FolderChanges/FolderChanges.cpp
)
# shellcheck disable=SC2046
${CXX:-clang++} -std=c++20 -g -O1 -fPIC -fsanitize=thread -fno-omit-frame-pointer \
    -Wall -Wextra -Werror -ISource $(pkg-config --cflags Qt6Core) \
    "${sources[@]}" $(pkg-config --libs Qt6Core) -o "$out/FileWatchProbe"

export TSAN_OPTIONS="suppressions=$ZT_ROOT/Source/Tessarin/tests/tsan/qt.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
QT_QPA_PLATFORM=offscreen "$out/FileWatchProbe"
