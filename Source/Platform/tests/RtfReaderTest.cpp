#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Platform/RichText/RtfWriter.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace zt::test::RtfReaderTest {

using namespace zt::platform;

struct ReadCase
{
    const char *name;
    QByteArray rtf;
    RtfStatus status;
    qsizetype offset; ///< -1: not checked
    QString text;
};

class RtfRead : public testing::TestWithParam<ReadCase>
{};

TEST_P(RtfRead, GivesTextAndStatus)
{
    const ReadCase &c = GetParam();
    QTextDocument document;
    const RtfReadResult result = RtfReader::read(c.rtf, document);
    EXPECT_EQ(result.status, c.status);
    if (c.offset >= 0) {
        EXPECT_EQ(result.offset, c.offset);
    }
    EXPECT_EQ(richPlainText(document), c.text);
}

const QByteArray kDeep = "{\\rtf1 a" + QByteArray(RtfReader::MaxDepth + 5, '{') + "b";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRead,
    testing::Values(
        ReadCase{"plain", "{\\rtf1\\ansi Hello}", RtfStatus::Ok, 18, u"Hello"_qs},
        ReadCase{"paragraphs and lines", "{\\rtf1 a\\par b\\line c\\tab d}", RtfStatus::Ok, -1,
                 u"a\rb\u2028c\td"_qs},
        ReadCase{"escapes", "{\\rtf1 \\{x\\}\\\\\\~y}", RtfStatus::Ok, -1, u"{x}\\\u00A0y"_qs},
        ReadCase{"windows-1252 bytes", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80}", RtfStatus::Ok,
                 -1, u"caf\u00E9 \u20AC"_qs},
        ReadCase{"character set of the font",
                 "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8}", RtfStatus::Ok,
                 -1, u"\u041F\u0440\u0438"_qs},
        ReadCase{"unicode with default skip", "{\\rtf1 \\u8364?x\\u-3913?}", RtfStatus::Ok, -1,
                 u"\u20ACx\uF0B7"_qs},
        ReadCase{"unicode skip of two", "{\\rtf1\\uc2\\u8364\\'80\\'80x{\\uc0\\u65 b}}",
                 RtfStatus::Ok, -1, u"\u20ACxAb"_qs},
        ReadCase{"unknown destination", "{\\rtf1 a{\\*\\unknown b{c}}d}", RtfStatus::Ok, -1,
                 u"ad"_qs},
        ReadCase{"picture dropped", "{\\rtf1 a{\\pict\\pngblip 89504e47}b}", RtfStatus::Ok, -1,
                 u"ab"_qs},
        ReadCase{"object dropped", "{\\rtf1 a{\\object{\\*\\objdata 0102}{\\result x}}b}",
                 RtfStatus::Ok, -1, u"ab"_qs},
        ReadCase{"style sheet and info skipped",
                 "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}x}", RtfStatus::Ok, -1,
                 u"x"_qs},
        ReadCase{"binary passed over", "{\\rtf1 a\\bin3 {}}b}", RtfStatus::Ok, -1, u"ab"_qs},
        ReadCase{"binary past the end", "{\\rtf1 a\\bin30 xyz}", RtfStatus::BinPastEnd, 8, u"a"_qs},
        ReadCase{"not rtf", "hello", RtfStatus::NotRtf, 0, u""_qs},
        ReadCase{"end inside a group", "{\\rtf1 abc", RtfStatus::UnexpectedEnd, 10, u"abc"_qs},
        ReadCase{"nesting too deep", kDeep, RtfStatus::DepthExceeded,
                 qsizetype(8 + RtfReader::MaxDepth - 1), u"a"_qs},
        ReadCase{"bytes after the end", "{\\rtf1 a}junk", RtfStatus::Ok, 9, u"a"_qs},
        ReadCase{"object marks dropped, tag marks kept", "{\\rtf1 a\\u1?\\'01\\u65532?\\u8233?b}",
                 RtfStatus::Ok, -1, u"a\u0001\u0001\rb"_qs}),
    [](const testing::TestParamInfo<ReadCase> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum((unsigned char)c))
                c = '_';
        return name;
    });

TEST(RtfReader, ReadsFontsColoursSizesAndAlignment)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset204 "
        "Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n"
        "\\pard\\qc\\fs20 Hello {\\b\\i bold}\\par\\pard\\qr\\f1\\cf1\\ul\\strike\\fs21 x}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(rtf, document).ok());
    const std::vector<RichRun> runs = richRuns(document);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, u"Hello "_qs);
    EXPECT_EQ(runs[0].format.face, u"Times New Roman"_qs);
    EXPECT_EQ(runs[0].format.halfPoints, 20);
    EXPECT_EQ(runs[0].align, RichAlign::Center);
    EXPECT_FALSE(runs[0].format.hasColor);
    // The paragraph mark takes the format of the character before it.
    EXPECT_EQ(runs[1].text, u"bold\r"_qs);
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_TRUE(runs[1].format.italic);
    const RichRun &x = runs[2];
    EXPECT_EQ(x.text, u"x"_qs);
    EXPECT_EQ(x.start, 11);
    EXPECT_EQ(x.format.face, u"Arial"_qs);
    EXPECT_EQ(x.format.charSet, 204);
    EXPECT_EQ(x.format.halfPoints, 21);
    EXPECT_TRUE(x.format.hasColor);
    EXPECT_EQ(x.format.color, 0x0000FFu);
    EXPECT_TRUE(x.format.underline);
    EXPECT_TRUE(x.format.strikeOut);
    EXPECT_EQ(x.align, RichAlign::Right);
}

TEST(RtfReader, PlainResetsTheCharacterFormatOnly)
{
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read("{\\rtf1\\qc\\b\\fs40 a\\plain b}", document).ok());
    const std::vector<RichRun> runs = richRuns(document);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].format.bold);
    EXPECT_FALSE(runs[1].format.bold);
    EXPECT_EQ(runs[1].format.halfPoints, RichFormat::DefaultHalfPoints);
    EXPECT_EQ(runs[1].align, RichAlign::Center);
}

TEST(RtfWriter, WritesWhatTheReaderReadsBack)
{
    QTextDocument source;
    QTextCursor cursor(&source);
    RichFormat a;
    a.face = u"Arial"_qs;
    a.halfPoints = 20;
    a.bold = true;
    QTextCharFormat fa;
    a.applyTo(fa);
    cursor.insertText(u"Ab{c}\\ \u00E9\u20AC\t"_qs, fa);
    RichFormat b;
    b.face = u"Courier New"_qs;
    b.charSet = 204;
    b.hasColor = true;
    b.color = 0x123456;
    b.underline = true;
    b.protect = true;
    QTextCharFormat fb;
    b.applyTo(fb);
    cursor.insertText(u"\u041F\u2028x"_qs, fb);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertBlock();

    const QByteArray rtf = RtfWriter::write(source);
    for (char byte : rtf) {
        EXPECT_LT((unsigned char)byte, 0x80) << "the output is ASCII";
    }
    QTextDocument back;
    ASSERT_TRUE(RtfReader::read(rtf, back).ok()) << rtf.constData();
    EXPECT_EQ(richPlainText(back), richPlainText(source));
    EXPECT_EQ(richRuns(back), richRuns(source));
    EXPECT_EQ(RtfWriter::write(back).toStdString(), rtf.toStdString());
}

TEST(RtfWriter, EmptyDocumentIsOneEmptyParagraph)
{
    QTextDocument empty;
    QTextDocument back;
    ASSERT_TRUE(RtfReader::read(RtfWriter::write(empty), back).ok());
    EXPECT_EQ(back.blockCount(), 1);
    EXPECT_TRUE(richRuns(back).empty());
}

TEST(RtfReader, OneBytePerUnitStrings)
{
    const QByteArray bytes("{\\rtf1 \xe9}", 9);
    EXPECT_EQ(rtfBytesOf(rtfStringOf(bytes)), bytes);
    EXPECT_EQ(rtfStringOf(bytes).size(), 9);
}

} // namespace zt::test::RtfReaderTest
