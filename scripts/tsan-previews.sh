#!/bin/bash
# Builds and runs the file dialogs' preview probe under the thread sanitizer
# (Source/Panovex/tests/tsan). Not part of ./test.sh: the test suite runs under the address
# and undefined-behaviour sanitizers, which cannot be combined with this one. Qt itself is not
# instrumented; reports wholly inside it are suppressed (the chart library's tests/tsan/qt.supp).
# Exit code: the probe's (0 clean, 1 a wrong round, 66 a race seen).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ZT_ROOT"

out=build/tsan-probe
mkdir -p "$out"
/usr/lib/qt6/libexec/moc -ISource Source/Panovex/FileDialogs/PreviewBase.h \
    -o "$out/moc_PreviewBase.cpp"
sources=(
    Source/Panovex/tests/tsan/PreviewProbe.cpp
    Source/Panovex/FileDialogs/PreviewBase.cpp
    "$out/moc_PreviewBase.cpp"
)
# shellcheck disable=SC2046
${CXX:-clang++} -std=c++20 -g -O1 -fPIC -fsanitize=thread -fno-omit-frame-pointer \
    -Wall -Wextra -Werror -ISource $(pkg-config --cflags Qt6Widgets) \
    "${sources[@]}" $(pkg-config --libs Qt6Widgets) -o "$out/PreviewProbe"

export TSAN_OPTIONS="suppressions=$ZT_ROOT/Source/Tessarin/tests/tsan/qt.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
QT_QPA_PLATFORM=offscreen "$out/PreviewProbe"
