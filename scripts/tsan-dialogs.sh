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
# GLib (the event loop of each of Qt's threads) hands the chunks of its slice allocator from
# one thread to another under locks the sanitizer does not see; with plain malloc it does not.
export G_SLICE=always-malloc
zt_tsan_run PanovexDialogTsanTests "$ZT_ROOT/Source/Panovex/tests/tsan/dialogs.supp" Marquelle -- "$@"
