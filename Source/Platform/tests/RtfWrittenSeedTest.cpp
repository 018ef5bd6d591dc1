// The RTF reader harness's seed written by the RTF writer (Common/FuzzSupport/SeedOrigin.h): a
// document of runs in every format the system keeps (faces, sizes, bold, italic, underline,
// struck out, colours, alignments), written and kept in the harness's folder. The kept seed
// must be what the writer writes of that document, and reading it gives the document's runs;
// with ZT_REMAKE_WRITTEN_SEEDS set the seed is written anew.

#include "Common/FuzzSupport/SeedOrigin.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Platform/RichText/RtfWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace zt::test::RtfWrittenSeedTest {

using namespace zt::platform;

struct Piece
{
    const char *text;
    RichFormat format;
    RichAlign align;
    bool newParagraph;
};

RichFormat format(const char *face, int halfPoints, bool bold, bool italic, bool underline,
                  bool strikeOut, std::uint32_t color)
{
    RichFormat out;
    out.face = QString::fromLatin1(face);
    out.halfPoints = halfPoints;
    out.bold = bold;
    out.italic = italic;
    out.underline = underline;
    out.strikeOut = strikeOut;
    out.hasColor = color != 0;
    out.color = color;
    return out;
}

const Piece pieces[] = {
    {"Plain text, ", format("Arial", 24, false, false, false, false, 0), RichAlign::Left, false},
    {"bold, ", format("Arial", 24, true, false, false, false, 0), RichAlign::Left, false},
    {"italic, ", format("Arial", 24, false, true, false, false, 0), RichAlign::Left, false},
    {"underlined", format("Arial", 24, false, false, true, false, 0), RichAlign::Left, false},
    {"Struck out and red", format("Times New Roman", 32, false, false, false, true, 0x0000FF),
     RichAlign::Center, true},
    {"bold italic blue", format("Courier New", 20, true, true, false, false, 0xFF0000),
     RichAlign::Right, true},
};

void build(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (const Piece &piece : pieces) {
        if (piece.newParagraph)
            cursor.insertBlock();
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(piece.align == RichAlign::Center  ? Qt::AlignHCenter
                           : piece.align == RichAlign::Right ? Qt::AlignRight
                                                             : Qt::AlignLeft);
        cursor.setBlockFormat(block);
        QTextCharFormat character;
        piece.format.applyTo(character);
        cursor.insertText(QString::fromLatin1(piece.text), character);
    }
}

TEST(RtfWrittenSeed, TheKeptSeedIsWhatTheWriterWritesOfTheDocument)
{
    QTextDocument made;
    build(made);
    const QByteArray written = RtfWriter::write(made);
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(written, read).ok());
    EXPECT_EQ(richRuns(read), richRuns(made)) << "the reader gives back what the maker put in";
    ASSERT_EQ(RtfWriter::write(read), written) << "the seed is a fixed point of the round";
    const std::vector<RichRun> runs = richRuns(made);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(),
                            [](const RichRun &run) { return run.format.italic; }));

    const QByteArray seed = fuzz::makeOriginSeed("document of six runs", written);
    const QString path = QDir::cleanPath(QStringLiteral(
        ZT_TEST_DATA_DIR "/../../fuzz/seeds/RtfReaderFuzzer/written-six-runs"));
    if (::zt::test::remakingWrittenSeeds()) {
        ASSERT_TRUE(::zt::test::writeFile(path, seed)) << path.toStdString();
        return;
    }
    EXPECT_EQ(::zt::test::readFile(path), seed) << ::zt::test::writtenSeedDiffers;
}

} // namespace zt::test::RtfWrittenSeedTest
