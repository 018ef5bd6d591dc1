// The character sets "Text Charset=" comments name, applied to the fonts made after them: the
// next font takes the named set, a later one keeps its own, a comment's search stays inside
// its bytes, and nothing but a font's character set changes. The harness's seeds replay in
// EmfFuzzReplay.

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfTextCharsets.h"
#include "Common/Emf/EmfWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::EmfTextCharsetsTest {

using namespace zt::emf;

LOGFONTW charsetsFont(const char *face)
{
    LOGFONTW font;
    font.lfHeight = -12;
    font.lfCharSet = 1;
    font.setFaceName(QString::fromLatin1(face));
    return font;
}

/// The character set of each font-making record, in file order.
std::vector<int> fontCharSets(const QByteArray &emf)
{
    std::vector<int> out;
    const EmfReadResult read = EmfReader::read(emf);
    EXPECT_TRUE(read.ok());
    for (const EmfRecord &r : read.records)
        if (r.iType == EMR_EXTCREATEFONTINDIRECTW)
            out.push_back(uint8_t(r.data[EmfTextCharsets::kFontCharSetAt]));
    return out;
}

/// A comment record whose count says `counted` bytes of `bytes` (the rest is padding).
EmfRecord rawComment(const QByteArray &bytes, uint32_t counted)
{
    QByteArray data;
    for (int i = 0; i < 4; ++i)
        data.append(char(counted >> (8 * i)));
    data.append(bytes);
    while (data.size() % 4)
        data.append('\0');
    return {EMR_GDICOMMENT, data};
}

TEST(EmfTextCharsets, TheFontAfterACommentTakesItsSetAndTheNextKeepsItsOwn)
{
    EmfWriter w;
    w.selectFont(charsetsFont("Before"));
    w.comment("Text Charset=204");
    w.selectFont(charsetsFont("Cyrillic"));
    w.selectFont(charsetsFont("After"));
    w.comment("Some text, then Text Charset=161 and more");
    w.comment("Text Charset=999"); // out of range: names none, the pending one stays
    w.selectFont(charsetsFont("Greek"));
    QByteArray emf = w.finish();
    const QByteArray before = emf;
    ASSERT_EQ(EmfTextCharsets::apply(emf), EmfStatus::Ok);
    EXPECT_EQ(fontCharSets(emf), (std::vector<int>{1, 204, 1, 161}));
    // Only the two character-set bytes changed.
    ASSERT_EQ(emf.size(), before.size());
    int changed = 0;
    for (qsizetype i = 0; i < emf.size(); ++i)
        changed += emf[i] != before[i];
    EXPECT_EQ(changed, 2);
}

TEST(EmfTextCharsets, TheSearchStaysInsideTheCommentsBytes)
{
    EXPECT_EQ(EmfTextCharsets::commentCharSet("Text Charset=238"), 238);
    EXPECT_EQ(EmfTextCharsets::commentCharSet("Text Charset=0;"), 0);
    EXPECT_FALSE(EmfTextCharsets::commentCharSet("Text Charset="));
    EXPECT_FALSE(EmfTextCharsets::commentCharSet("Text Charset"));
    EXPECT_FALSE(EmfTextCharsets::commentCharSet("Text Charset=x204"));

    // The comment counts its bytes up to "=": the digits after it lie in the record's
    // padding and in the next comment, which holds no key of its own.
    EmfWriter w;
    ASSERT_TRUE(w.appendRecord(rawComment(QByteArray("ab Text Charset=204"), 16)));
    w.selectFont(charsetsFont("Unnamed"));
    ASSERT_TRUE(w.appendRecord(rawComment(QByteArray("Text Charset=186"), 16)));
    w.selectFont(charsetsFont("Baltic"));
    QByteArray emf = w.finish();
    ASSERT_EQ(EmfTextCharsets::apply(emf), EmfStatus::Ok);
    EXPECT_EQ(fontCharSets(emf), (std::vector<int>{1, 186}));
}

TEST(EmfTextCharsets, AMetafileTheReaderRefusesIsLeftAsItIs)
{
    EmfWriter w;
    w.comment("Text Charset=204");
    w.selectFont(charsetsFont("Cut"));
    const QByteArray whole = w.finish();
    for (const qsizetype length : {qsizetype(0), qsizetype(40), whole.size() - 4}) {
        QByteArray cut = whole.first(length);
        const QByteArray kept = cut;
        EXPECT_NE(EmfTextCharsets::apply(cut), EmfStatus::Ok) << length;
        EXPECT_EQ(cut, kept) << length;
    }
}

TEST(EmfTextCharsets, TheHarnessSeedsOfCharsetCommentsReadAndApplyAsTheirNamesSay)
{
    const QDir seeds(QDir::cleanPath(
        QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/MetafileCharsetFuzzer")));
    const struct
    {
        const char *name;
        std::vector<int> charSets;
    } rows[] = {{"charset-then-two-fonts", {204, 1}},
                {"charset-digits-past-the-count", {1, 161}},
                {"charset-out-of-range", {1, 186}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile file(seeds.filePath(QString::fromLatin1(row.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray emf = file.readAll();
        ASSERT_EQ(EmfTextCharsets::apply(emf), EmfStatus::Ok);
        EXPECT_EQ(fontCharSets(emf), row.charSets);
    }
}

} // namespace kvx::test::EmfTextCharsetsTest
