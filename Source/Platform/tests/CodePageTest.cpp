#include "Platform/CodePage/CodePage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace zt::platform;

namespace {

// Puts the process code page back whatever a test set.
struct CodePageRestorer
{
    ~CodePageRestorer() { setAnsiCodePage(QString()); }
};

} // namespace

TEST(CodePage, DefaultIsWindows1252)
{
    EXPECT_EQ(ansiCodePage(), QStringLiteral("windows-1252"));
}

TEST(CodePage, EveryByteOfWindows1252RoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = ansiToUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(unicodeToAnsi(text), all);
}

TEST(CodePage, Windows1252Characters)
{
    struct Row
    {
        unsigned char byte;
        char16_t unicode;
        const char *why;
    };
    const Row rows[] = {
        {0x41, u'A', "ASCII"},
        {0x80, u'\u20AC', "euro sign"},
        {0x8A, u'\u0160', "S with caron"},
        {0x99, u'\u2122', "trade mark"},
        {0x9F, u'\u0178', "Y with diaeresis"},
        {0xA0, u'\u00A0', "no-break space"},
        {0xE9, u'\u00E9', "e acute"},
        // The five bytes windows-1252 leaves undefined pass through as C1 controls, so
        // no byte of an 8-bit file is lost on the way in and out.
        {0x81, u'\u0081', "undefined"},
        {0x8D, u'\u008D', "undefined"},
        {0x8F, u'\u008F', "undefined"},
        {0x90, u'\u0090', "undefined"},
        {0x9D, u'\u009D', "undefined"},
    };
    for (const Row &row : rows) {
        const QByteArray byte(1, char(row.byte));
        const QString text = ansiToUnicode(byte);
        ASSERT_EQ(text.size(), 1) << row.why;
        EXPECT_EQ(text[0].unicode(), row.unicode) << row.why;
        EXPECT_EQ(unicodeToAnsi(QString(QChar(row.unicode))), byte) << row.why;
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(unicodeToAnsi(u"a\u4E2Db\u0416"), QByteArray("a?b?"));
    // A lone surrogate is not a character either.
    EXPECT_EQ(unicodeToAnsi(QString(QChar(0xD800))), QByteArray("?"));
    // A pair outside the BMP is one character and gives one "?".
    EXPECT_EQ(unicodeToAnsi(u"x\U0001F600y"), QByteArray("x?y"));
}

TEST(CodePage, EmptyAndNullTexts)
{
    EXPECT_TRUE(ansiToUnicode(QByteArrayView()).isEmpty());
    EXPECT_TRUE(unicodeToAnsi(QStringView()).isEmpty());
    EXPECT_TRUE(ansiToUnicode(QByteArrayView("")).isEmpty());
}

TEST(CodePage, OtherCodePages)
{
    CodePageRestorer restore;
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("windows-1251")));
    EXPECT_EQ(ansiCodePage(), QStringLiteral("windows-1251"));
    EXPECT_EQ(ansiToUnicode("\xC0\xFF"), QString::fromUtf16(u"\u0410\u044F"));
    EXPECT_EQ(unicodeToAnsi(u"\u0416"), QByteArray("\xC6"));

    // A multi-byte code page: one character, two bytes.
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("Shift_JIS")));
    EXPECT_EQ(unicodeToAnsi(u"\u3042"), QByteArray("\x82\xA0"));
    EXPECT_EQ(ansiToUnicode("\x82\xA0"
                            "A"),
              QString::fromUtf16(u"\u3042A"));

    // An unknown name changes nothing.
    EXPECT_FALSE(setAnsiCodePage(QStringLiteral("no-such-code-page")));
    EXPECT_EQ(ansiCodePage(), QStringLiteral("Shift_JIS"));

    // An empty name restores the default.
    ASSERT_TRUE(setAnsiCodePage(QString()));
    EXPECT_EQ(ansiCodePage(), QStringLiteral("windows-1252"));
    EXPECT_EQ(ansiToUnicode("\x80"), QString::fromUtf16(u"\u20AC"));
}

TEST(CodePage, AsciiTextInCodePagesThatWriteAsciiOtherwise)
{
    // ASCII text is written as it is only where the code page writes ASCII as itself.
    CodePageRestorer restore;
    struct Row
    {
        const char *codePage;
        const char16_t *text;
        QByteArray bytes;
        char16_t beyond; ///< a character of the code page beyond ASCII
    };
    const Row rows[] = {
        {"windows-1252", u"A+1\r\n", QByteArray("A+1\r\n"), u'\u00E9'},
        {"Shift_JIS", u"Tab\tEnd", QByteArray("Tab\tEnd"), u'\u3042'},
        {"ibm-037", u"A1", QByteArray("\xC1\xF1"), u'\u00E9'},
        {"UTF-7", u"a+b", QByteArray("a+-b"), u'\u00E9'},
    };
    for (const Row &row : rows) {
        ASSERT_TRUE(setAnsiCodePage(QString::fromLatin1(row.codePage))) << row.codePage;
        EXPECT_EQ(unicodeToAnsi(row.text), row.bytes) << row.codePage;
        // The same text with a character beyond ASCII still converts as a whole.
        const QString wider = QString::fromUtf16(row.text) + QChar(row.beyond);
        EXPECT_EQ(ansiToUnicode(unicodeToAnsi(wider)), wider) << row.codePage;
    }
}

TEST(CodePage, ConcurrentConversionsAgree)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString expected = ansiToUnicode(all);
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (ansiToUnicode(all) != expected || unicodeToAnsi(expected) != all)
                    ++failures[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(CodePage, NumberedCodePages)
{
    CodePageRestorer restore;
    struct Row
    {
        unsigned codePage;
        QByteArray expected;
        const char *why;
    };
    const QString text = QString::fromUtf16(u"A\u00e9\u20ac\u3042");
    const Row rows[] = {
        {CP_UTF8, QByteArray("A\xC3\xA9\xE2\x82\xAC\xE3\x81\x82"), "UTF-8 holds everything"},
        {1252, QByteArray("A\xE9\x80?"), "windows-1252 by number"},
        {1251, QByteArray("A?\x88?"), "windows-1251 has the euro sign elsewhere"},
        {932, QByteArray("A??\x82\xA0"), "a multi-byte code page"},
        {437, QByteArray("A\x82??"), "an OEM code page"},
        {4242, QByteArray(), "unknown: nothing"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(unicodeToCodePage(text, row.codePage), row.expected) << row.why;

    // CP_ACP follows the code page in force.
    EXPECT_EQ(unicodeToCodePage(text, CP_ACP), QByteArray("A\xE9\x80?"));
    ASSERT_TRUE(setAnsiCodePage(QStringLiteral("windows-1251")));
    EXPECT_EQ(unicodeToCodePage(text, CP_ACP), QByteArray("A?\x88?"));
    EXPECT_EQ(unicodeToCodePage(text, CP_THREAD_ACP), QByteArray("A?\x88?"));
    EXPECT_TRUE(unicodeToCodePage(QStringView(), CP_UTF8).isNull());
}

TEST(CodePage, NumberedCodePagesDecodeEachTextOnItsOwn)
{
    // A text cut inside a character leaves nothing behind for the next one of the same code
    // page, in any order and on any thread; an unknown code page keeps giving nothing.
    struct Row
    {
        unsigned codePage;
        QByteArray bytes;
        QString text;
    };
    const Row rows[] = {
        {932, QByteArray("\x82\xA0"
                         "A"),
         QString::fromUtf16(u"\u3042A")},
        {932, QByteArray("B\x82"), QString()},
        {932, QByteArray("C"), QStringLiteral("C")},
        {1251, QByteArray("\xC0\xFF"), QString::fromUtf16(u"\u0410\u044F")},
        {1253, QByteArray("\xC1\xE1"), QString::fromUtf16(u"\u0391\u03B1")},
        {4242, QByteArray("D"), QString()},
    };
    const auto decodeAll = [&rows](int &failures) {
        for (int round = 0; round < 3; ++round)
            for (const Row &row : rows) {
                const QString text = codePageToUnicode(row.bytes, row.codePage);
                // The cut text's own decoding is whatever the code page gives; the rows
                // after it must not see its lead byte.
                if (!row.text.isNull() && text != row.text)
                    ++failures;
                if (row.codePage == 4242 && !text.isNull())
                    ++failures;
            }
    };
    int failures = 0;
    decodeAll(failures);
    EXPECT_EQ(failures, 0);
    std::vector<int> threadFailures(3, 0);
    std::vector<std::thread> threads;
    for (int &count : threadFailures)
        threads.emplace_back([&decodeAll, &count] { decodeAll(count); });
    for (std::thread &thread : threads)
        thread.join();
    for (int count : threadFailures)
        EXPECT_EQ(count, 0);
}
