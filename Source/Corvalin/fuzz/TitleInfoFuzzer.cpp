// Feeds arbitrary bytes as a chart file on disk to the read of its title information, on a host
// of its own (fuzz/DownLevelFileRound.h: a clock, plain rich text for the older layouts' field
// names and a backing that checks the blobs it is handed against the file's size). Invariants:
// the answer is a result code the readers give, the failure of making the reader (-3) or of
// making the project; a failed read leaves every text as it was; a read that succeeds fills
// every summary text, gives both author texts or leaves both as they were, and reading the
// same file again gives the same texts. A seed a writer wrote (Common/FuzzSupport/SeedOrigin.h)
// is read without its header.
//
// The same bytes also choose the texts of a project the harness writes (fuzz/TitleInfoWritten.h):
// its five summary texts and its user, saved as a current chart file and as a version 4.1 one.
// The current file's title information holds exactly the texts written, the last author (the
// user) from its embedded copy; the older layout holds neither summary texts nor an embedded
// copy: its title information gives the empty texts of the project it is read into and leaves
// both author texts as they were.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/FuzzSupport/FuzzFiles.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/ChartFile/TitleInfo.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"
#include "Corvalin/fuzz/DownLevelFileRound.h"
#include "Corvalin/fuzz/TitleInfoWritten.h"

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

/// The project of the texts `texts` chose written by the chart writer as file format `code`
/// and read for its title information: with `current` every text as written (the author's
/// from the embedded copy), else the summary texts empty and the author's left as they were.
void titleFuzzWritten(kvx::CProject &project, const kvx::fuzz_support::TitleInfoTexts &texts,
                      int code, bool current)
{
    const QByteArray file = kvx::fuzz_support::SaveWrittenSeed(project, code, nullptr);
    ZT_FUZZ_REQUIRE(!file.isEmpty()); // the writer writes the project
    const QString path = zt::fuzz::scratchFilePath(QStringLiteral("written.ztx"));
    zt::fuzz::writeInputFile(path, reinterpret_cast<const std::uint8_t *>(file.constData()),
                             std::size_t(file.size()));
    const kvx::CProjectTitleInfo mark = titleFuzzMarked(QStringLiteral("\x01written "));
    kvx::CProjectTitleInfo read = mark;
    ZT_FUZZ_REQUIRE(titleFuzzRead(read, path, file.size()) == 0);
    for (int i = 0; i < titleFuzzSlots; ++i) {
        const QString expected = current                      ? texts[std::size_t(i)]
                                 : i < titleFuzzAuthorSlots ? mark.texts[i]
                                                            : QString();
        ZT_FUZZ_REQUIRE(read.texts[i] == expected);
    }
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

    // What the writer wrote reads back slot by slot.
    {
        const kvx::fuzz_support::TitleInfoTexts texts =
            kvx::fuzz_support::TitleInfoTextsOf(origin.payload);
        kvx::fuzz_support::TitleInfoHost host;
        host.user.name = texts[0];
        host.user.email = texts[1];
        const kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::TitleInfoProject(host, texts);
        ZT_FUZZ_REQUIRE(project.Get() != nullptr); // a new project takes any summary texts
        titleFuzzWritten(*project, texts, kvx::ftCurrentChart, true);
        titleFuzzWritten(*project, texts, kvx::fuzz_support::downLevelFileCode, false);
        project->ClearHistory(true, true);
    }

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
