#!/bin/bash
# Builds and runs the background link request's probe under the thread sanitizer
# (Source/Tessarin/tests/tsan). Not part of ./test.sh: the test suite runs under the address
# and undefined-behaviour sanitizers, which cannot be combined with this one. Qt itself is not
# instrumented; reports wholly inside it are suppressed (tests/tsan/qt.supp).
# Exit code: the probe's (0 clean, 1 a wrong count, 66 a race seen).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ZT_ROOT"

out=build/tsan-probe
mkdir -p "$out"
services=Source/Tessarin/Services
sources=(
    Source/Tessarin/tests/tsan/LinkRequestProbe.cpp
    "$services/ExShellExecute.cpp"
    "$services/LinkOpenRequest.cpp"
    "$services/LinkOpener.cpp"
    "$services/LinkDocuments.cpp"
    "$services/DesktopLinkLauncher.cpp"
    "$services/UnkSimpleImpl.cpp"
    Source/Tessarin/Resources/TessarinResources.cpp
    Source/Platform/StringTable/StringTable.cpp
    Source/Platform/StringTable/TranslationCheck.cpp
    Source/Platform/Localisation/Localisation.cpp
    Source/Platform/Paths/AppPaths.cpp
    Source/Platform/Profile/Profile.cpp
    Source/Platform/CodePage/CodePage.cpp
)
# shellcheck disable=SC2046
${CXX:-clang++} -std=c++20 -g -O1 -fPIC -fsanitize=thread -fno-omit-frame-pointer \
    -Wall -Wextra -Werror -ISource $(pkg-config --cflags Qt6Core Qt6Gui icu-uc) \
    "${sources[@]}" $(pkg-config --libs Qt6Core Qt6Gui icu-uc) -o "$out/LinkRequestProbe"

export TSAN_OPTIONS="suppressions=$ZT_ROOT/Source/Tessarin/tests/tsan/qt.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
# The English table: the probe checks the text the user would read.
LC_ALL=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM=offscreen "$out/LinkRequestProbe"
