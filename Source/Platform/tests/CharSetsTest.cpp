// The character set <-> code page table and the code-page bit sets of texts.

#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"

#include <gtest/gtest.h>

namespace zt::platform::test::CharSetsTest {

TEST(CharSetsTest, TableAnswersBothWays)
{
    for (const CodePageBit &entry : codePageBits()) {
        EXPECT_EQ(codePageOfCharSet(entry.charSet), entry.codePage) << entry.codePage;
        EXPECT_EQ(charSetOfCodePage(entry.codePage), entry.charSet) << entry.codePage;
        EXPECT_EQ(codePageBitOf(entry.codePage), entry.bit);
    }
    EXPECT_EQ(codePageOfCharSet(2), 42u);
    EXPECT_EQ(codePageOfCharSet(99), 0u);
    EXPECT_EQ(charSetOfCodePage(437), 0);
    EXPECT_EQ(codePageBitOf(437), 0u);
}

TEST(CharSetsTest, CodePageSetsOfTexts)
{
    const std::uint32_t ascii = codePageSetOf(u"Plain text 123");
    for (unsigned page : {1252u, 1250u, 1251u, 1253u, 1255u, 932u, 936u})
        EXPECT_NE(ascii & codePageBitOf(page), 0u) << page;

    const std::uint32_t euro = codePageSetOf(u"\u20AC");
    EXPECT_NE(euro & codePageBitOf(1252), 0u);
    EXPECT_NE(euro & codePageBitOf(1251), 0u);

    const std::uint32_t hebrew = codePageSetOf(u"\u05D0\u05D1");
    EXPECT_EQ(hebrew, codePageBitOf(1255));
    EXPECT_EQ(codePageSetOf(u"\u00E9\u05D0"), 0u) << "no code page holds both";
    EXPECT_EQ(codePageSetOf(u"\U0001F600"), 0u);
}

TEST(CharSetsTest, NumberOfTheAnsiCodePage)
{
    struct Restore
    {
        ~Restore() { setAnsiCodePage(QString()); }
    } restore;
    EXPECT_EQ(ansiCodePageNumber(), 1252u);
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("windows-1250")));
    EXPECT_EQ(ansiCodePageNumber(), 1250u);
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("UTF-8")));
    EXPECT_EQ(ansiCodePageNumber(), 65001u);
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("cp437")));
    EXPECT_EQ(ansiCodePageNumber(), 437u);
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("US-ASCII")));
    EXPECT_EQ(ansiCodePageNumber(), 1252u);
}

} // namespace zt::platform::test::CharSetsTest
