#!/bin/bash
# Builds the chart library's tests that build, lay out or take apart charts on more than one
# thread, and the node blocks' tests (NodePool.*: slots taken and freed on several threads, a
# thread's run of slots, the blocks' maker thread), with the thread sanitizer and runs them: the
# program TessarinThreadTsanTests of the thread sanitizer's build tree (build/tsan, ZT_TSAN=ON,
# as scripts/tsan-dialogs.sh). Not part of ./test.sh or CI. Qt itself is not instrumented;
# reports made wholly inside it are suppressed (Source/Tessarin/tests/tsan/qt.supp).
# Usage: scripts/tsan-charts.sh [GoogleTest flags, e.g. --gtest_repeat=3]
# Exit code: the tests' (0 passed and no report, 1 a failing case, 66 a race reported).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zt_tsan_run TessarinThreadTsanTests "$ZT_ROOT/Source/Tessarin/tests/tsan/qt.supp" -- "$@"
