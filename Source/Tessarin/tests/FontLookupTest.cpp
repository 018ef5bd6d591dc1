// The font lookup by code page: the font list built from what an enumeration reports (first
// entries of a face, symbol-only faces, faces left out), the search of a face for a text's
// code pages, font descriptions merged for a multi-selection, and, with the installed faces,
// Cyrillic, Greek and Japanese texts given a face that shows them.

#include "Platform/CodePage/CharSets.h"
#include "Tessarin/Services/FontEnumerator.h"
#include "Tessarin/Services/LogFontExt.h"
#include "Tessarin/Services/TextCodePages.h"

#include <QtGui/QFont>
#include <QtGui/QRawFont>

#include <gtest/gtest.h>

namespace kvx::test::FontLookupTest {

/// Code-page bits of the multi-language services.
constexpr std::uint32_t kLatin1 = 0x1, kCyrillic = 0x4, kGreek = 0x8, kJapanese = 0x20000;

CFontEnumerator listed()
{
    return CFontEnumerator({{QStringLiteral("Alpha"), 0},
                            {QStringLiteral("Alpha"), 204},
                            {QStringLiteral("Bitmap Only"), 0, false},
                            {QStringLiteral("Signs"), 2},
                            {QStringLiteral("@Vertical"), 128},
                            {QStringLiteral("Beta"), 161},
                            {QStringLiteral("Beta"), 204},
                            {QStringLiteral("Beta"), 2},
                            {QStringLiteral("Gamma"), 204},
                            {QStringLiteral("Marks"), 2}});
}

TEST(FontLookup, TheListKeepsScalableFacesAndKnowsTheirFirstEntriesAndSymbolOnlyFaces)
{
    const CFontEnumerator fonts = listed();
    ASSERT_EQ(fonts.GetFontInfoCount(), 8);
    const struct
    {
        const char *face;
        int charSet;
        bool first;
    } rows[] = {{"Alpha", 0, true},   {"Alpha", 204, false}, {"Signs", 2, true},
                {"Beta", 161, true},  {"Beta", 204, false},  {"Beta", 2, false},
                {"Gamma", 204, true}, {"Marks", 2, true}};
    for (int i = 0; i < fonts.GetFontInfoCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fonts.GetFontInfo(i)->GetFace(), QString::fromLatin1(rows[i].face));
        EXPECT_EQ(fonts.GetFontInfo(i)->GetCharSet(), rows[i].charSet);
        EXPECT_EQ(fonts.GetFontInfo(i)->IsFirstOfFace(), rows[i].first);
        EXPECT_EQ(fonts.GetFontInfo(i)->GetFontType(), CEnumFontInfo::kTrueType);
    }
    EXPECT_EQ(fonts.GetFontInfo(QStringLiteral("beta")), fonts.GetFontInfo(3));
    EXPECT_EQ(fonts.GetFontInfo(QStringLiteral("Bitmap Only")), nullptr);
    EXPECT_EQ(fonts.GetFontInfo(QStringLiteral("@Vertical")), nullptr);
    EXPECT_TRUE(fonts.IsFontOnlySymbolCharset(QStringLiteral("Signs")));
    EXPECT_TRUE(fonts.IsFontOnlySymbolCharset(QStringLiteral("Marks"))) << "the last face";
    EXPECT_FALSE(fonts.IsFontOnlySymbolCharset(QStringLiteral("marks"))) << "exact names";
    EXPECT_FALSE(fonts.IsFontOnlySymbolCharset(QStringLiteral("Beta")));
    EXPECT_FALSE(fonts.IsFontOnlySymbolCharset(QStringLiteral("Alpha")));
}

TEST(FontLookup, TheSearchKeepsAFaceThatHasTheSetAndElseTakesTheFirstThatHasIt)
{
    const CFontEnumerator fonts = listed();
    const struct
    {
        std::uint32_t codePages;
        const char *face;
        int charSet;
        bool found;
        const char *faceAfter;
        int charSetAfter;
        unsigned codePageAfter;
    } rows[] = {
        {kCyrillic, "Beta", 0, true, "Beta", 204, 1251},    // Beta has it: kept
        {kCyrillic, "Signs", 0, true, "Alpha", 204, 1251},  // the first face that has it
        {kLatin1 | kGreek, "Beta", 0, true, "Beta", 161, 1253},    // a later pass matches
        {kGreek | kCyrillic, "Other", 0, true, "Alpha", 204, 1251}, // the first seen, lowest bit
        {0, "Alpha", 0, true, "Alpha", 0, 1252},   // the ANSI code page of character set 0
        {0, "Alpha", 204, true, "Alpha", 204, 1251}, // the code page of the set
        {kJapanese, "Alpha", 0, false, "Alpha", 128, 0}, // none: the last set tried stays
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.face);
        SCOPED_TRACE(row.codePages);
        QString face = QString::fromLatin1(row.face);
        std::uint8_t charSet = std::uint8_t(row.charSet);
        unsigned codePage = 0;
        EXPECT_EQ(fonts.FindFontByCodePages(row.codePages, face, charSet, codePage), row.found);
        EXPECT_EQ(face, QString::fromLatin1(row.faceAfter));
        EXPECT_EQ(charSet, row.charSetAfter);
        EXPECT_EQ(codePage, row.codePageAfter);
    }
}

TEST(FontLookup, InstalledFacesShowCyrillicGreekAndJapaneseTexts)
{
    CFontEnumerator &installed = CFontEnumerator::GetFontEnumerator();
    ASSERT_GT(installed.GetFontInfoCount(), 0);
    const struct
    {
        const char *face;
        const char *text;
        int charSet;
        bool keepsFace;
    } rows[] = {{"Liberation Sans", "Привет, мир", 204, true},
                {"DejaVu Sans", "Καλημέρα", 161, true},
                {"Liberation Sans", "日本語のテキスト", 128, false},
                {"DejaVu Sans", "Plain text", 0, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromUtf8(row.text);
        LOGFONTEXT font;
        font.SetFontName(QString::fromLatin1(row.face));
        ASSERT_NE(installed.GetFontInfo(font.GetFontName()), nullptr) << row.face;
        CFontEnumerator::CorrectLogfont(text, font);
        EXPECT_EQ(font.lfCharSet, row.charSet);
        EXPECT_EQ(font.GetFontName() == QString::fromLatin1(row.face), row.keepsFace)
            << font.GetFontName().toStdString();
        const QRawFont raw = QRawFont::fromFont(QFont(font.GetFontName()));
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName(), font.GetFontName());
        for (const QChar c : text)
            EXPECT_TRUE(c.isSpace() || c.isPunct() || raw.supportsCharacter(c))
                << font.GetFontName().toStdString() << " lacks U+" << std::hex << int(c.unicode());
    }
}

TEST(FontLookup, FacesAreCutToThirtyOneCharactersAndWideStringsMeetTheSameSearch)
{
    zt::platform::LogFontW font;
    const QString forty(40, u'x');
    CFontEnumerator::FaceSet(font, forty);
    EXPECT_EQ(CFontEnumerator::FaceGet(font), QString(31, u'x'));
    CFontEnumerator::FaceSet(font, QStringLiteral("Ab"));
    EXPECT_EQ(font.lfFaceName[2], u'\0') << "the old name is cleared";
    EXPECT_EQ(CFontEnumerator::FaceCmp(QStringLiteral("DEJAVU sans"), QStringLiteral("DejaVu Sans")),
              0);
    EXPECT_NE(CFontEnumerator::FaceCmp(QStringLiteral("DejaVu"), QStringLiteral("DejaVu Sans")), 0);

    std::wstring face;
    nsFE::FaceSet(font, L"Liberation Sans");
    nsFE::FaceGet(font, face);
    EXPECT_EQ(face, L"Liberation Sans");
    std::uint8_t charSet = 0;
    unsigned codePage = 0;
    EXPECT_TRUE(nsFE::FindFontByCodePages(kCyrillic, face, charSet, codePage));
    EXPECT_EQ(face, L"Liberation Sans");
    EXPECT_EQ(charSet, 204);
    face = L"Liberation Sans";
    EXPECT_FALSE(nsFE::FindFontByCodePages(0x80000000u, face, charSet, codePage));
    EXPECT_TRUE(face.empty()) << "no face on failure";
}

TEST(FontLookup, DescriptionsMergeFieldByFieldForAMultiSelection)
{
    const LOGFONTEXT plain;
    EXPECT_EQ(plain.lfHeight, -10);
    EXPECT_EQ(plain.lfWeight, 400);
    EXPECT_EQ(plain.lfOutPrecision, 4);
    EXPECT_EQ(plain.GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(plain.IsBold(), 0);

    LOGFONTEXT bold = plain;
    bold.lfWeight = 700;
    EXPECT_EQ(bold.IsBold(), 1);
    EXPECT_NE(bold, plain);
    LOGFONTEXT merged = plain;
    merged &= bold;
    EXPECT_EQ(merged.lfWeight, -1);
    EXPECT_EQ(merged.IsBold(), 2);
    EXPECT_EQ(merged.lfHeight, -10) << "equal fields stay";
    EXPECT_EQ(merged.GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(merged.m_mixedCharSet, 0);

    LOGFONTEXT other = plain;
    other.lfHeight = -12;
    other.lfItalic = 1;
    other.lfUnderline = 1;
    other.lfStrikeOut = 1;
    other.lfCharSet = 204;
    other.m_textColor = 0xFF;
    other.SetFontName(QStringLiteral("arial"));
    merged = plain;
    merged &= other;
    EXPECT_EQ(merged.lfHeight, 0);
    EXPECT_EQ(merged.lfItalic, 2);
    EXPECT_EQ(merged.lfUnderline, 2);
    EXPECT_EQ(merged.lfStrikeOut, 2);
    EXPECT_EQ(merged.m_textColor, -1);
    EXPECT_EQ(merged.m_mixedCharSet, 1);
    EXPECT_TRUE(merged.GetFontName().isEmpty()) << "faces compared case-sensitively";

    LOGFONTEXT named;
    named.SetFontName(QString(40, u'n'));
    EXPECT_EQ(named.GetFontName().size(), 31);
    EXPECT_EQ(LOGFONTEXT(static_cast<const zt::platform::LogFontW &>(bold)).m_textColor, 0);
}

TEST(FontLookup, ATextsCharacterSetAndItsBytesInACodePage)
{
    struct Row
    {
        const char16_t *text;
        std::uint8_t charSet;
    };
    // The character set of the code page that covers the text's first run: 0 for what the
    // ANSI code page holds (and for nothing at all).
    const Row rows[] = {
        {u"", 0},
        {u"Anna", 0},
        {u"\u041c\u0430\u0440\u0438\u044f", 204},           // Cyrillic
        {u"\u0391\u03b8\u03ae\u03bd\u03b1", 161},           // Greek
        {u"\u65e5\u672c\u8a9e", 128},                         // Japanese
        {u"\u041c\u0430\u0440\u0438\u044f Anna", 204},      // the first run decides
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(int(GetTextCharSet(text)), int(row.charSet)) << text.toStdString();
    }
    EXPECT_TRUE(ToCodePageText(QString(), 1251).isEmpty());
    EXPECT_EQ(ToCodePageText(QString::fromUtf16(u"\u041c\u0438\u0440"), 1251),
              QByteArray("\xcc\xe8\xf0"));
    EXPECT_EQ(ToCodePageText(QStringLiteral("Caf\u00e9"), 1252), QByteArray("Caf\xe9"));
}

} // namespace kvx::test::FontLookupTest
