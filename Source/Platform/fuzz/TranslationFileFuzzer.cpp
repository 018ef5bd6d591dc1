// Feeds arbitrary files to the string tables as a library's translation file. Checks what
// callers rely on: a file that is refused keeps the library answering as before (in English),
// a file that loads makes the library report its language and answer each text exactly as the
// file translates it (read by a translator of its own, from a copy of exactly the input's
// bytes), and dropping it brings the English texts back.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>

#include <algorithm>
#include <memory>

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
        // What the file says for each text, or the English one where it says nothing.
        const std::unique_ptr<uchar[]> copy(new uchar[size ? size : 1]);
        std::copy(data, data + size, copy.get());
        QTranslator reference;
        ZT_FUZZ_REQUIRE(reference.load(copy.get(), int(size)));
        for (const auto &[id, english] : {std::pair<uint32_t, const char *>{1, "Open"},
                                          std::pair<uint32_t, const char *>{2, "Close"}}) {
            const QString translated = reference.translate("FuzzStrings", english);
            const QString expected =
                translated.isEmpty() ? QString::fromLatin1(english) : translated;
            ZT_FUZZ_REQUIRE(zt::platform::loadString(kFuzzLibrary, id) == expected);
        }
        zt::platform::unloadTranslations(kFuzzLibrary);
    }
    checkEnglishTexts();
    return 0;
}
