// Feeds arbitrary files to the string tables as a library's translation file. Checks what
// callers rely on: a file that is refused keeps the library answering as before (in English),
// a file that loads makes the library report its language, and dropping it brings the English
// texts back.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QFileInfo>

namespace {

const QString kFuzzLibrary = QStringLiteral("FuzzStrings");

void checkEnglishTexts()
{
    ZT_FUZZ_REQUIRE(zt::platform::translationLanguage(kFuzzLibrary).isEmpty());
    ZT_FUZZ_REQUIRE(zt::platform::loadString(kFuzzLibrary, 1) == QStringLiteral("Open"));
    ZT_FUZZ_REQUIRE(zt::platform::loadString(kFuzzLibrary, 2) == QStringLiteral("Close"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool registered = [] {
        zt::platform::registerStrings(kFuzzLibrary, {{1, "Open"}, {2, "Close"}});
        return true;
    }();
    ZT_FUZZ_REQUIRE(registered);
    const QString file = zt::fuzz::scratchFilePath(kFuzzLibrary + QStringLiteral("_de.qm"));
    zt::fuzz::writeInputFile(file, data, size);
    checkEnglishTexts();
    if (zt::platform::loadTranslations(kFuzzLibrary, QStringLiteral("de"),
                                       QFileInfo(file).path())) {
        ZT_FUZZ_REQUIRE(zt::platform::translationLanguage(kFuzzLibrary) == QStringLiteral("de"));
        ZT_FUZZ_REQUIRE(zt::platform::englishString(kFuzzLibrary, 1) == QStringLiteral("Open"));
        ZT_FUZZ_REQUIRE(!zt::platform::loadString(kFuzzLibrary, 2).isNull());
        zt::platform::unloadTranslations(kFuzzLibrary);
    }
    checkEnglishTexts();
    return 0;
}
