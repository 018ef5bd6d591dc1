// Feeds arbitrary files to the text file readers. The first byte picks the reader, the rest is
// the file. Checks what callers rely on: a Unicode text that reads is written and read back as
// the same text (and an unreadable one leaves an empty text); a file of lines that reads is
// written as UTF-16 and read back as the same lines, and lines joined and split again come back
// with one empty line after them; the query reader answers one line of text. A seed written by
// the Unicode text or lines writer from a text its maker chose (Common/FuzzSupport/SeedOrigin.h)
// reads and writes again as the same file, so that what the reader drops is missing there.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Common/UtilityLib/TextFiles.h"

namespace {

/// The bytes of the file at `path`.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    ZT_FUZZ_REQUIRE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void checkUnicodeTextFile(const QString &path, const QString &copy, bool written)
{
    QString text = QStringLiteral("untouched");
    if (!zt::readUnicodeTextFile(path, text)) {
        ZT_FUZZ_REQUIRE(text.isEmpty());
        return;
    }
    ZT_FUZZ_REQUIRE(zt::writeUnicodeTextFile(copy, text));
    QString reread;
    ZT_FUZZ_REQUIRE(zt::readUnicodeTextFile(copy, reread));
    ZT_FUZZ_REQUIRE(reread == text);
    if (written)
        ZT_FUZZ_REQUIRE(fileBytes(copy) == fileBytes(path)); // the maker's text again
}

void checkLinesFile(const QString &path, const QString &copy, bool written)
{
    QStringList lines;
    if (!zt::ReadLinesFile(path, lines)) {
        ZT_FUZZ_REQUIRE(!written);
        return;
    }
    for (const QString &line : lines) {
        ZT_FUZZ_REQUIRE(!line.contains(u'\r') && !line.contains(u'\n'));
        ZT_FUZZ_REQUIRE(!line.contains(QChar(0)));
    }

    QString joined;
    ZT_FUZZ_REQUIRE(zt::JoinLines(lines, joined) == lines.size());
    QStringList split;
    zt::SplitLines(joined, split);
    QStringList expected = lines;
    if (!expected.isEmpty())
        expected.append(QString());
    ZT_FUZZ_REQUIRE(split == expected);

    ZT_FUZZ_REQUIRE(zt::WriteLinesFile(copy, lines, true));
    QStringList reread;
    ZT_FUZZ_REQUIRE(zt::ReadLinesFile(copy, reread));
    // One empty line is written as nothing at all, which reads back as no lines.
    if (lines != QStringList{QString()})
        ZT_FUZZ_REQUIRE(reread == lines);
    if (written)
        ZT_FUZZ_REQUIRE(fileBytes(copy) == fileBytes(path)); // the maker's lines again
}

void checkQueryFile(const QString &path, bool raw)
{
    QString text;
    if (!zt::ReadTextFile(text, path, raw))
        return;
    if (!raw) {
        ZT_FUZZ_REQUIRE(!text.contains(u'\n'));
        ZT_FUZZ_REQUIRE(text == text.trimmed() || text.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    const bool written = origin.present && origin.intact;
    data = reinterpret_cast<const std::uint8_t *>(origin.payload.data());
    size = std::size_t(origin.payload.size());
    if (size < 1)
        return 0;
    const QString input = zt::fuzz::scratchFilePath(QStringLiteral("input.txt"));
    const QString copy = zt::fuzz::scratchFilePath(QStringLiteral("copy.txt"));
    zt::fuzz::writeInputFile(input, data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        checkUnicodeTextFile(input, copy, written);
        break;
    case 1:
        checkLinesFile(input, copy, written);
        break;
    case 2:
        checkQueryFile(input, false);
        break;
    default:
        checkQueryFile(input, true);
        break;
    }
    return 0;
}
