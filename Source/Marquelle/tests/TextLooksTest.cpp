// Fonts, shadows and text looks: what the writer puts into their items, the one table of
// character sets and code pages, and a round trip of many looks through a document that the
// schema accepts and the reading context reads back.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace TextLooksTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

QByteArray OneLook(const kvx::CTextStyle &text, const kvx::CShadowStyle &shadow)
{
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    writer.CollectTextInfo(text, shadow, false);
    return WrittenBytes(writer);
}

TEST(TextLooks, ItemsHoldWhatTheLookSays)
{
    kvx::CTextStyle leftAligned = TextLook("Arial", -13, 700);
    leftAligned.m_alignment = 0x18; // left, in the middle
    kvx::CTextStyle styled = TextLook("Arial", 13, 599);
    styled.m_font.lfItalic = styled.m_font.lfUnderline = styled.m_font.lfStrikeOut = 1;
    styled.m_alignment = 0x04;
    styled.m_wordWrap = 1;
    styled.m_color = 0x0000FF;
    kvx::CTextStyle heldWrap = TextLook("Arial", -10);
    heldWrap.m_wordWrap = 3;
    heldWrap.m_alignment = kvx::CTextStyle::alignRight | kvx::CTextStyle::alignBottom;
    const kvx::CShadowStyle none = Shadow(kvx::ssNone);
    struct Row
    {
        const char *why;
        kvx::CTextStyle text;
        kvx::CShadowStyle shadow;
        std::vector<const char *> present;
        std::vector<const char *> absent;
    };
    const Row rows[] = {
        {"bold from 700, left, no wrap", leftAligned, none,
         {"size=\"13\"", "align=\"left\"", "style=\"bold\"",
          "<ztml:shadowInfo id=\"ShadowInfo_1\" style=\"none\"><ztml:shadowColor colorref=\"000000\"/>"
          "<ztml:hiliteColor colorref=\"000000\"/><ztml:offset x=\"0\" y=\"0\"/></ztml:shadowInfo>"},
         {"wordWrap", "wrapLines", "showLabel", "valign"}},
        {"599 is not bold; alignment 4 is centre", styled, none,
         {"size=\"13\"", "align=\"center\"", "style=\"italic underline strikethrough\"",
          "wordWrap=\"true\"", "<ztml:color colorref=\"0000FF\"/>", "valign=\"top\""},
         {"bold", "wrapLines"}},
        {"a wrap held to three lines, right and at the bottom", heldWrap, none,
         {"wordWrap=\"true\"", "wrapLines=\"3\"", "align=\"right\"", "valign=\"bottom\""}, {}},
        {"direction 2 negates both offsets",
         TextLook("Arial", -10), Shadow(kvx::ssDrop, 0.05, 0.03, 2, 0x808080, 0xFFFFFF),
         {"style=\"drop\"", "<ztml:offset x=\"-0.05\" y=\"-0.03\"/>",
          "<ztml:shadowColor colorref=\"808080\"/>", "<ztml:hiliteColor colorref=\"FFFFFF\"/>"},
         {}},
        {"direction 3 negates the vertical one",
         TextLook("Arial", -10), Shadow(kvx::ssSunken, 0.25, 0.5, 3),
         {"style=\"sunken\"", "<ztml:offset x=\"0.25\" y=\"-0.5\"/>"}, {}},
        {"character set 163 is named, though it has no code page",
         TextLook("Arial", -10, 400, 163), none, {"<ztml:winCharset>vietnamese</ztml:winCharset>"},
         {}},
        {"a set without a name is written as ansi", TextLook("Arial", -10, 400, 99), none,
         {"<ztml:winCharset>ansi</ztml:winCharset>"}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const QByteArray bytes = OneLook(row.text, row.shadow);
        ASSERT_FALSE(bytes.isEmpty());
        for (const char *text : row.present)
            EXPECT_TRUE(bytes.contains(text)) << text << "\n" << bytes.constData();
        for (const char *text : row.absent)
            EXPECT_FALSE(bytes.contains(text)) << text;
        QString lint;
        EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    }
}

TEST(TextLooks, OneTableOfCharacterSetsAndCodePages)
{
    const std::map<int, unsigned> table = {{0, 1252},   {128, 932},  {129, 949},  {134, 936},
                                           {136, 950},  {161, 1253}, {162, 1254}, {177, 1255},
                                           {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
                                           {238, 1250}};
    for (int charSet = -1; charSet <= 256; ++charSet) {
        const auto row = table.find(charSet);
        EXPECT_EQ(ZT4::CharsetToCodePage(charSet), row == table.end() ? 0u : row->second)
            << charSet;
    }
    for (int charSet : {0, 1, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204,
                        222, 238, 255})
        EXPECT_EQ(ZT4::CharsetFromName(ZT4::CharsetName(charSet)), charSet);
    EXPECT_EQ(ZT4::CharsetFromName(QStringLiteral("hangul")), 129);
    EXPECT_EQ(ZT4::CharsetName(129), QStringLiteral("hangeul"));
    EXPECT_EQ(ZT4::CharsetFromName(QStringLiteral("Greek")), 0);
    // A text look's code page is its font's.
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    EXPECT_EQ(writer.CollectTextInfo(TextLook("Arial", -10, 400, 204), Shadow(0), false)
                  .GetCodePage(),
              1251u);
    EXPECT_EQ(writer.CollectTextInfo(TextLook("Arial", -10, 400, 163), Shadow(0), false)
                  .GetCodePage(),
              0u);
}

/// What the reader gives for a look it wrote: bold as 700 or 400, the height negative, the
/// wrap with the lines it is held to, the alignment as a whole byte.
kvx::CTextStyle ExpectedRead(const kvx::CTextStyle &written)
{
    kvx::CTextStyle expected(kvx::CTextStyle::AllMembers);
    expected.SetFaceName(written.FaceName());
    expected.m_font.lfCharSet = written.m_font.lfCharSet;
    expected.m_font.lfHeight = -std::abs(written.m_font.lfHeight);
    expected.m_font.lfWeight = written.m_font.lfWeight >= 600 ? 700 : 400;
    expected.m_font.lfItalic = written.m_font.lfItalic ? 1 : 0;
    expected.m_font.lfUnderline = written.m_font.lfUnderline ? 1 : 0;
    expected.m_font.lfStrikeOut = written.m_font.lfStrikeOut ? 1 : 0;
    expected.m_color = written.m_color;
    expected.m_wordWrap = written.m_wordWrap;
    // Left, right or centred (any other horizontal bits), and top, bottom or in the middle.
    const int across = written.m_alignment & kvx::CTextStyle::alignHorzMask;
    const int down = written.m_alignment & kvx::CTextStyle::alignVertMask;
    expected.m_alignment = std::uint8_t(
        (across == 0 || across == 2 ? across : 6) | (down == 0 || down == 8 ? down : 0x18));
    return expected;
}

TEST(TextLooks, ManyLooksWrittenAndReadBack)
{
    const std::vector<Look> looks = GeneratedLooks(1500);
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    std::vector<QString> references;
    for (const Look &look : looks)
        references.push_back(writer.CollectTextInfo(look.text, look.shadow, look.showLabel)
                                 .Identifier());
    const size_t texts = writer.Texts().Size();
    const size_t fonts = writer.Fonts().Size();
    const size_t shadows = writer.Shadows().Size();
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    ASSERT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    EXPECT_EQ(size_t(bytes.count("<ztml:textInfo ")), texts);
    EXPECT_EQ(size_t(bytes.count("<ztml:fontInfo ")), fonts);
    EXPECT_EQ(size_t(bytes.count("<ztml:shadowInfo ")), shadows);

    const auto document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    context.ReadTextLooks();
    EXPECT_EQ(context.Texts().Entries().size(), texts);
    EXPECT_EQ(context.Fonts().Entries().size(), fonts);
    EXPECT_EQ(context.Shadows().Entries().size(), shadows);
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        const ZT4::CTxt *read = context.Texts().Find(references[i], false);
        ASSERT_NE(read, nullptr);
        const kvx::CTextStyle expected = ExpectedRead(looks[i].text);
        EXPECT_EQ(read->m_members, kvx::CTextStyle::AllMembers);
        EXPECT_EQ(read->FaceName(), expected.FaceName());
        EXPECT_EQ(read->m_font.lfCharSet, expected.m_font.lfCharSet);
        EXPECT_EQ(read->m_font.lfHeight, expected.m_font.lfHeight);
        EXPECT_EQ(read->m_font.lfWeight, expected.m_font.lfWeight);
        EXPECT_EQ(read->m_font.lfItalic, expected.m_font.lfItalic);
        EXPECT_EQ(read->m_font.lfUnderline, expected.m_font.lfUnderline);
        EXPECT_EQ(read->m_font.lfStrikeOut, expected.m_font.lfStrikeOut);
        EXPECT_EQ(read->m_color, expected.m_color);
        EXPECT_EQ(read->m_wordWrap, expected.m_wordWrap);
        EXPECT_EQ(read->m_alignment, expected.m_alignment);
        EXPECT_EQ(read->ShowLabel(), looks[i].showLabel);
        const ZT4::CShd *shadow = read->Shadow();
        ASSERT_NE(shadow, nullptr);
        const kvx::CShadowStyle &written = looks[i].shadow;
        EXPECT_EQ(shadow->m_members, kvx::CShadowStyle::AllMembers);
        EXPECT_EQ(shadow->m_style, written.m_style);
        if (written.m_style == kvx::ssNone) {
            EXPECT_EQ(shadow->m_offsetX, 0.0);
            EXPECT_EQ(shadow->m_direction, 0);
            EXPECT_EQ(shadow->m_color, 0u);
            EXPECT_EQ(shadow->m_highlight, 0u);
            continue;
        }
        EXPECT_EQ(shadow->m_offsetX, double(float(written.m_offsetX)));
        EXPECT_EQ(shadow->m_offsetY, double(float(written.m_offsetY)));
        EXPECT_EQ(shadow->m_direction, written.m_direction);
        EXPECT_EQ(shadow->m_color, written.m_color);
        EXPECT_EQ(shadow->m_highlight, written.m_highlight);
    }
}

TEST(TextLooks, FaceNamesInFiveCharacterSetsComeBack)
{
    const std::vector<std::pair<QString, std::uint8_t>> faces = {
        {QStringLiteral("Times New Roman"), 0},
        {QString::fromUtf8("Αριαλ Ελληνικά"), 161},
        {QString::fromUtf8("Шрифт Кириллица"), 204},
        {QString::fromUtf8("Písmo Łódź"), 238},
        {QString::fromUtf8("ＭＳ 明朝"), 128},
    };
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    std::vector<QString> references;
    for (const auto &[face, charSet] : faces)
        references.push_back(
            writer.CollectTextInfo(TextLook(face, -10, 400, charSet), Shadow(0), false)
                .Identifier());
    const QByteArray bytes = WrittenBytes(writer);
    QString lint;
    ASSERT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    const auto document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    context.ReadTextLooks();
    for (size_t i = 0; i < faces.size(); ++i) {
        const ZT4::CTxt *read = context.Texts().Find(references[i], false);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->FaceName(), faces[i].first);
        EXPECT_EQ(read->m_font.lfCharSet, faces[i].second);
    }
}

} // namespace TextLooksTest
