// Feeds arbitrary files to the string tables as a library's translation file. Checks what
// callers rely on: a file that is refused keeps the library answering as before (in English),
// a file that loads makes the library report its language, and dropping it brings the English
// texts back.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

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
    static QTemporaryDir folder;
    ZT_FUZZ_REQUIRE(folder.isValid());
    static const bool registered = [] {
        zt::platform::registerStrings(kFuzzLibrary, {{1, "Open"}, {2, "Close"}});
        return true;
    }();
    ZT_FUZZ_REQUIRE(registered);
    {
        QFile file(folder.filePath(kFuzzLibrary + QStringLiteral("_de.qm")));
        ZT_FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ZT_FUZZ_REQUIRE(file.write(reinterpret_cast<const char *>(data), qint64(size)) ==
                        qint64(size));
    }
    checkEnglishTexts();
    if (zt::platform::loadTranslations(kFuzzLibrary, QStringLiteral("de"), folder.path())) {
        ZT_FUZZ_REQUIRE(zt::platform::translationLanguage(kFuzzLibrary) == QStringLiteral("de"));
        ZT_FUZZ_REQUIRE(zt::platform::englishString(kFuzzLibrary, 1) == QStringLiteral("Open"));
        ZT_FUZZ_REQUIRE(!zt::platform::loadString(kFuzzLibrary, 2).isNull());
        zt::platform::unloadTranslations(kFuzzLibrary);
    }
    checkEnglishTexts();
    return 0;
}
