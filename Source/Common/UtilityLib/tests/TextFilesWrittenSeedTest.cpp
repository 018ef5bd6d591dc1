// The text-file harness's seeds written by our writers (Common/FuzzSupport/SeedOrigin.h): a
// Unicode text and a file of UTF-16 lines, each holding line ends, blanks and characters
// beyond ASCII, written and kept in the harness's folder behind the byte that picks their
// reader. Each kept seed must be what the writer writes, and it reads back as the maker's text
// or lines; with ZT_REMAKE_WRITTEN_SEEDS set they are written anew.

#include "Common/FuzzSupport/SeedOrigin.h"
#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/TextFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace TextFilesWrittenSeedTest {

const QString theText = QStringLiteral("Zoë Ünal, Leitung\nAbteilung Süd\n\n  eingerückt\tmit Tab\n中文 ∑ €");
const QStringList theLines = {QStringLiteral("Zoë Ünal"), QString(), QStringLiteral("  Süd  "),
                              QStringLiteral("中文 ∑ €")};

struct Row
{
    const char *file;
    char reader; ///< the harness's first byte
    std::function<bool(const QString &)> write;
    std::function<bool(const QString &)> readsBack;
};

const Row rows[] = {
    {"written-unicode-text", 0,
     [](const QString &path) { return zt::writeUnicodeTextFile(path, theText); },
     [](const QString &path) {
         QString text;
         return zt::readUnicodeTextFile(path, text) && text == theText;
     }},
    {"written-utf16-lines", 1,
     [](const QString &path) { return zt::WriteLinesFile(path, theLines, true); },
     [](const QString &path) {
         QStringList lines;
         return zt::ReadLinesFile(path, lines) && lines == theLines;
     }},
};

TEST(TextFilesWrittenSeed, TheKeptSeedsAreWhatTheWritersWrite)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = folder.filePath(QString::fromLatin1(row.file));
        ASSERT_TRUE(row.write(path));
        EXPECT_TRUE(row.readsBack(path)) << "the reader gives back what the maker put in";
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray seed =
            zt::fuzz::makeOriginSeed(row.file, QByteArray(1, row.reader) + written.readAll());
        const QString kept = QDir::cleanPath(
            QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/TextFilesFuzzer/") +
            QString::fromLatin1(row.file));
        if (zt::test::remakingWrittenSeeds()) {
            ASSERT_TRUE(zt::test::writeFile(kept, seed)) << kept.toStdString();
            continue;
        }
        EXPECT_EQ(zt::test::readFile(kept), seed) << zt::test::writtenSeedDiffers;
    }
}

} // namespace TextFilesWrittenSeedTest
