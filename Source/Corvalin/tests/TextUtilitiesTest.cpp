// The engine's text utilities: code pages of a text, character sets, visual order of
// right-to-left text, line-break removal and the stored form of password texts.

#include "Corvalin/Boundary/CodePages.h"
#include "Corvalin/Boundary/LineBreaks.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/ResourceModule.h"
#include "Corvalin/Boundary/TextOut.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::TextUtilitiesTest {

TEST(TextUtilitiesTest, CodePagesOfTextRuns)
{
    std::vector<unsigned long> sets{99};
    std::vector<long> lengths{99};
    EXPECT_EQ(nsAW::GetCodePages(u"", &sets, &lengths), 0ul);
    EXPECT_EQ(sets, std::vector<unsigned long>({0}));
    EXPECT_EQ(lengths, std::vector<long>({0}));
    EXPECT_EQ(nsAW::GetCodePages(nullptr, nullptr, nullptr), 0ul);

    // Latin letters are in every code page; Hebrew only in 1255; a mix splits where no code
    // page holds both.
    const unsigned long latin = nsAW::GetCodePages(u"Chart", &sets, &lengths);
    EXPECT_NE(latin & 0x1, 0u);
    EXPECT_NE(latin & 0x4, 0u);
    EXPECT_EQ(lengths, std::vector<long>({5}));

    const unsigned long mixed = nsAW::GetCodePages(u"Ab\u00E9\u05D0\u05D1 x", &sets, &lengths);
    EXPECT_NE(mixed & 0x1, 0u) << "\"Abé\" is held by 1252";
    EXPECT_EQ(mixed & 0x20, 0u) << "but not by 1255, which has no é";
    ASSERT_EQ(lengths, std::vector<long>({3, 4}));
    EXPECT_EQ(sets[1], 0x20u);

    std::vector<unsigned int> pages;
    EXPECT_EQ(nsAW::GetCodePage(u"Ab\u00E9\u05D0\u05D1 x", &pages, &lengths), 1252u);
    EXPECT_EQ(pages, std::vector<unsigned int>({1252, 1255}));
    EXPECT_EQ(nsAW::GetCodePage(u"\U0001F600", &pages, &lengths), 0u)
        << "no Windows code page holds an emoji";
    EXPECT_EQ(lengths, std::vector<long>({2}));
}

TEST(TextUtilitiesTest, CharacterSetsAndCodePages)
{
    struct Row
    {
        unsigned char charSet;
        unsigned codePage;
    };
    const Row rows[] = {{128, 932}, {204, 1251}, {238, 1250}, {161, 1253}, {177, 1255},
                        {178, 1256}, {222, 874}, {136, 950}, {129, 949}, {134, 936}};
    for (const Row &row : rows) {
        EXPECT_EQ(nsAW::GetCodePage(row.charSet, nullptr), row.codePage) << int(row.charSet);
        EXPECT_EQ(nsAW::GetCharSet(row.codePage), row.charSet) << row.codePage;
    }
    EXPECT_EQ(nsAW::GetCodePage(2, nullptr), 950u);
    EXPECT_EQ(nsAW::GetCodePage(250, nullptr), 0u);
    unsigned char defaultSet = 99;
    EXPECT_EQ(nsAW::GetCodePage(1, &defaultSet), 1252u);
    EXPECT_EQ(defaultSet, 0);
    EXPECT_EQ(nsAW::GetCharSet(0), 0);
    EXPECT_EQ(nsAW::GetCharSet(12345), 0);

    struct Restore
    {
        ~Restore() { zt::platform::setAnsiCodePage(QString()); }
    } restore;
    ASSERT_TRUE(zt::platform::setAnsiCodePage(QStringLiteral("windows-1251")));
    EXPECT_EQ(nsAW::GetCodePage(0, &defaultSet), 1251u);
    EXPECT_EQ(defaultSet, 204);
    EXPECT_EQ(nsAW::GetCharSet(0), 204);
}

std::u16string visualOrder(std::u16string text, std::vector<std::uint32_t> *attributes,
                           bool *changed)
{
    *changed = nsAW::GetTextOut(text.data(), attributes ? attributes->data() : nullptr);
    return text;
}

TEST(TextUtilitiesTest, RightToLeftRunsInVisualOrder)
{
    bool changed = true;
    EXPECT_EQ(visualOrder(u"Latin (abc)", nullptr, &changed), u"Latin (abc)");
    EXPECT_FALSE(changed);
    EXPECT_FALSE(nsAW::GetTextOut(nullptr, nullptr));

    // Hebrew alef, bet, gimel in brackets: the letters reversed, the brackets still opening
    // before and closing after them.
    std::vector<std::uint32_t> attributes = {1, 2, 3, 4, 5};
    EXPECT_EQ(visualOrder(u"(\u05D0\u05D1\u05D2)", &attributes, &changed),
              u"(\u05D2\u05D1\u05D0)");
    EXPECT_TRUE(changed);
    EXPECT_EQ(attributes, std::vector<std::uint32_t>({1, 4, 3, 2, 5}))
        << "the attributes move with their characters";

    // Inside a right-to-left run the bracket pairs mirror; the left-to-right text around the
    // run keeps its place.
    EXPECT_EQ(visualOrder(u"ab \u05D0<\u05D1>\u05D2{\u05D3} cd", nullptr, &changed),
              u"ab {\u05D3}\u05D2<\u05D1>\u05D0 cd");
    EXPECT_EQ(visualOrder(u"\u05D0\u00AB\u05D1", nullptr, &changed), u"\u05D1\u00AB\u05D0")
        << "guillemets are not mirrored";
}

TEST(TextUtilitiesTest, LineBreaksRemovedInPlace)
{
    struct Row
    {
        std::u16string text;
        std::u16string crlf;
        std::u16string nl;
    };
    const Row rows[] = {
        {u"\r\nfirst\r\n\r\nsecond\n", u"first second ", u"\rfirst\r\rsecond"},
        {u"one line", u"one line", u"one line"},
        {u"\n\r\n", u"", u"\r"},
        {u"a\rb\nc", u"a b c", u"a\rbc"},
        {u"", u"", u""},
    };
    for (const Row &row : rows) {
        std::u16string crlf = row.text;
        RemoveCRLF(crlf.data());
        EXPECT_EQ(std::u16string(crlf.c_str()), row.crlf);
        std::string narrow(row.text.begin(), row.text.end());
        RemoveCRLF(narrow.data());
        EXPECT_EQ(std::string(narrow.c_str()), std::string(row.crlf.begin(), row.crlf.end()));
        std::u16string nl = row.text;
        RemoveNL(nl.data());
        EXPECT_EQ(std::u16string(nl.c_str()), row.nl);
    }
    RemoveCRLF(static_cast<char16_t *>(nullptr));
    RemoveNL(nullptr);
}

QByteArray storedBytes(const XVariant &stored)
{
    return QByteArray(reinterpret_cast<const char *>(stored.GetBytes()),
                      qsizetype(stored.GetBytesLength()));
}

TEST(TextUtilitiesTest, PasswordTextsInBothStoredForms)
{
    struct Row
    {
        QString text;
        QByteArray stored;
    };
    const Row rows[] = {
        {QStringLiteral("Secret"), QByteArray("Secret")},
        {QString::fromUtf16(u"caf\u00E9"), QByteArray("caf\xE9")},
        {QString::fromUtf16(u"\u0416x"), QByteArray("\xFF\xFE\x16\x04x\0", 6)},
        {QString::fromUtf16(u"\u00FF\u00FEab"), QByteArray("\xFF\xFE\xFF\0\xFE\0a\0b\0", 10)},
        {QString(QChar(0xFEFF)) + QChar('a'), QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6)},
        {QString(), QByteArray()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        XVariant stored;
        nsAW::PreparePwd(row.text, stored);
        EXPECT_EQ(stored.GetKind(), xvBytes);
        EXPECT_EQ(storedBytes(stored), row.stored);
        QString back = QStringLiteral("old");
        nsAW::PreparePwd(stored, back);
        EXPECT_EQ(back, row.text);

        XVariant wide;
        nsAW::PreparePwdW(reinterpret_cast<const char16_t *>(row.text.utf16()), wide);
        EXPECT_EQ(storedBytes(wide), row.stored);
        nsAW::PreparePwdW(wide, back);
        EXPECT_EQ(back, row.text);
    }

    // Reading stops at the first zero; a value that is no byte block reads as empty.
    XVariant stored;
    stored.SetBytes(5, "ab\0cd");
    QString text;
    nsAW::PreparePwd(stored, text);
    EXPECT_EQ(text, QStringLiteral("ab"));
    stored.SetBytes(8, "\xFF\xFEx\0\0\0y\0");
    nsAW::PreparePwd(stored, text);
    EXPECT_EQ(text, QStringLiteral("x"));
    stored.SetInt(5);
    nsAW::PreparePwd(stored, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(TextUtilitiesTest, ResourcesComeFromTheEngineTable)
{
    const QString table = getCorvalinResInst();
    EXPECT_EQ(table, getCorvalinDllInst());
    EXPECT_FALSE(zt::platform::loadString(table, kvx::etNewChartTitle).isEmpty());
}

} // namespace kvx::test::TextUtilitiesTest
