// Feeds arbitrary bytes as a chart file on disk to the read of its title information, on a host
// of its own (fuzz/DownLevelFileRound.h: a clock, plain rich text for the older layouts' field
// names and a backing that checks the blobs it is handed against the file's size). Invariants:
// the answer is a result code the readers give, the failure of making the reader (-3) or of
// making the project; a failed read leaves every text as it was; a read that succeeds fills
// every summary text, gives both author texts or leaves both as they were, and reading the
// same file again gives the same texts. A seed a writer wrote (Common/FuzzSupport/SeedOrigin.h)
// is read without its header.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/FuzzSupport/FuzzFiles.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/ChartFile/TitleInfo.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"
#include "Corvalin/fuzz/DownLevelFileRound.h"

#include <QtCore/QString>

#include <cstdint>

namespace {

/// Where the title information puts the last author's name and e-mail address.
constexpr int titleFuzzAuthorSlots = 2;
constexpr int titleFuzzSlots = 7;

/// A title information whose every text is `mark` followed by its slot.
kvx::CProjectTitleInfo titleFuzzMarked(const QString &mark)
{
    kvx::CProjectTitleInfo info;
    for (int i = 0; i < titleFuzzSlots; ++i)
        info.texts[i] = mark + QString::number(i);
    return info;
}

bool titleFuzzSame(const kvx::CProjectTitleInfo &a, const kvx::CProjectTitleInfo &b)
{
    for (int i = 0; i < titleFuzzSlots; ++i)
        if (a.texts[i] != b.texts[i])
            return false;
    return true;
}

int titleFuzzRead(kvx::CProjectTitleInfo &info, const QString &path, qsizetype size)
{
    const std::wstring name = path.toStdWString();
    kvx::fuzz_support::DownLevelFileHost host(size);
    const int result = XGetProjectTitleInfo(&info, &host, name.c_str());
    ZT_FUZZ_REQUIRE(kvx::fuzz_support::IsReaderResultCode(result) || result == -3 ||
                    result == kvx::prCreationFailed || result == kvx::prWrongArgument);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    if (origin.payload.size() > 1 << 16)
        return 0;
    const QString path = zt::fuzz::scratchFilePath(QStringLiteral("title.ztx"));
    zt::fuzz::writeInputFile(path, reinterpret_cast<const std::uint8_t *>(origin.payload.data()),
                             std::size_t(origin.payload.size()));

    const kvx::CProjectTitleInfo firstMark = titleFuzzMarked(QStringLiteral("\x01first "));
    const kvx::CProjectTitleInfo secondMark = titleFuzzMarked(QStringLiteral("\x01second "));
    kvx::CProjectTitleInfo first = firstMark;
    kvx::CProjectTitleInfo second = secondMark;
    const int result = titleFuzzRead(first, path, origin.payload.size());
    ZT_FUZZ_REQUIRE(titleFuzzRead(second, path, origin.payload.size()) == result); // the same file reads alike
    if (result != 0) {
        // A failed read gives nothing.
        ZT_FUZZ_REQUIRE(titleFuzzSame(first, firstMark));
        ZT_FUZZ_REQUIRE(titleFuzzSame(second, secondMark));
        return 0;
    }
    const bool firstNamed = first.texts[0] != firstMark.texts[0];
    ZT_FUZZ_REQUIRE(firstNamed == (first.texts[1] != firstMark.texts[1]));
    ZT_FUZZ_REQUIRE(firstNamed == (second.texts[0] != secondMark.texts[0]));
    ZT_FUZZ_REQUIRE(firstNamed == (second.texts[1] != secondMark.texts[1]));
    for (int i = firstNamed ? 0 : titleFuzzAuthorSlots; i < titleFuzzSlots; ++i)
        ZT_FUZZ_REQUIRE(first.texts[i] == second.texts[i]);
    return 0;
}
