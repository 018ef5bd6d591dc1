#include "Common/UtilityLib/StringUtils.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Gdi/Geometry.h"
#include "Platform/Gdi/LogFont.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zt;

namespace {

struct UserLocale
{
    explicit UserLocale(platform::LCID lcid) { platform::setUserDefaultLCID(lcid); }
    ~UserLocale() { platform::setUserDefaultLCID(0); }
};

struct CodePageRestorer
{
    ~CodePageRestorer() { platform::setAnsiCodePage(QString()); }
};

} // namespace

TEST(StringUtils, LengthsAndCopies)
{
    EXPECT_EQ(TextLength(static_cast<const char *>(nullptr)), 0u);
    EXPECT_EQ(TextLength(static_cast<const char16_t *>(nullptr)), 0u);
    EXPECT_EQ(TextLength(""), 0u);
    EXPECT_EQ(TextLength("abc"), 3u);
    EXPECT_EQ(TextLength(u"abcd"), 4u);

    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    char *end = CopyText(buffer, "abc");
    EXPECT_EQ(end, buffer + 3);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("abcx")); // no terminator written
    EXPECT_EQ(CopyText(buffer, nullptr), buffer);
    EXPECT_EQ(CopyText(nullptr, "abc"), nullptr);

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(CopyTextN(buffer, "abcdef", 2), buffer + 2);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("abx"));
    EXPECT_EQ(CopyTextN(buffer, "ab", 5), buffer + 2); // stops at the terminator
    EXPECT_EQ(CopyTextN(buffer, "ab", 0), buffer);
    EXPECT_EQ(CopyTextN(buffer, "ab", -1), buffer);

    char16_t wide[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(CopyText(wide, u"h\u00E9"), wide + 2);
    EXPECT_EQ(wide[1], u'\u00E9');
    EXPECT_EQ(wide[2], u'x');
    EXPECT_EQ(CopyTextN(wide, u"12345", 3), wide + 3);
    EXPECT_EQ(wide[3], u'x');
}

TEST(StringUtils, CompareTextN)
{
    struct Row
    {
        const char *a;
        const char *b;
        ptrdiff_t n;
        int expected;
    };
    const Row rows[] = {
        {"abc", "abd", 0, 0},     {"abc", "abd", 2, 0},  {"abc", "abd", 3, -1},
        {"abd", "abc", 3, 1},     {"ab", "abc", 5, -1},  {"abc", "abc", 10, 0},
        {nullptr, "", 5, 0},      {nullptr, "a", 5, -1}, {"a", nullptr, 5, 1},
        {nullptr, nullptr, 5, 0}, {"\x80", "a", 1, -1}, // 8-bit characters compare as signed values
    };
    for (const Row &row : rows)
        EXPECT_EQ(CompareTextN(row.a, row.b, row.n), row.expected)
            << (row.a ? row.a : "null") << " / " << (row.b ? row.b : "null") << " " << row.n;
    const char *same = "xyz";
    EXPECT_EQ(CompareTextN(same, same, 3), 0);

    // UTF-16 characters compare as unsigned values.
    EXPECT_EQ(CompareTextN(u"\u00E9", u"a", 1), 1);
    EXPECT_EQ(CompareTextN(u"\uFFFF", u"\u0001", 1), 1);
    EXPECT_EQ(CompareTextN(u"abc", u"abd", 0), 0);
    EXPECT_EQ(CompareTextN(static_cast<const char16_t *>(nullptr), u"", 3), 0);
}

TEST(StringUtils, FindCharAndText)
{
    const char *text = "hello world";
    EXPECT_EQ(FindChar(text, 'o'), text + 4);
    EXPECT_EQ(FindChar(text, '\0'), text + 11); // the terminator is found
    EXPECT_EQ(FindChar(text, 'z'), nullptr);
    EXPECT_EQ(FindChar(static_cast<const char *>(nullptr), 'a'), nullptr);
    EXPECT_EQ(FindText(text, "world"), text + 6);
    EXPECT_EQ(FindText(text, ""), text);
    EXPECT_EQ(FindText(text, nullptr), text);
    EXPECT_EQ(FindText(text, "worlds"), nullptr);
    EXPECT_EQ(FindText(static_cast<const char *>(nullptr), "a"), nullptr);

    const char16_t *wide = u"a\u00E9b\u00E9";
    EXPECT_EQ(FindChar(wide, u'\u00E9'), wide + 1);
    EXPECT_EQ(FindText(wide, u"b\u00E9"), wide + 2);
    EXPECT_EQ(FindText(wide, u"\u00E9\u00E9"), nullptr);
}

TEST(StringUtils, NarrowAndWideThroughTheAnsiCodePage)
{
    char narrow[8];
    std::memset(narrow, 'x', sizeof narrow);
    char *end = NarrowFromWide(narrow, u"\u20ACa\u00E9\u4E2D");
    EXPECT_EQ(end, narrow + 4);
    EXPECT_EQ(QByteArray(narrow, 5), QByteArray("\x80"
                                                "a\xE9?x"));

    // At most n characters, never past the terminator, nothing for n <= 0.
    std::memset(narrow, 'x', sizeof narrow);
    EXPECT_EQ(NarrowFromWide(narrow, u"abcdef", 2), narrow + 2);
    EXPECT_EQ(NarrowFromWide(narrow, u"ab", 6), narrow + 2);
    EXPECT_EQ(narrow[2], 'x');
    EXPECT_EQ(NarrowFromWide(narrow, u"ab", 0), narrow);
    EXPECT_EQ(NarrowFromWide(narrow, u"ab", -3), narrow);
    EXPECT_EQ(NarrowFromWide(narrow, nullptr, 3), narrow);
    EXPECT_EQ(NarrowFromWide(nullptr, u"ab", 3), nullptr);

    char16_t wide[8] = {};
    EXPECT_EQ(WideFromNarrow(wide, "\x80"
                                   "b\x81"),
              wide + 3);
    EXPECT_EQ(wide[0], u'\u20AC');
    EXPECT_EQ(wide[1], u'b');
    EXPECT_EQ(wide[2], u'\u0081');
    EXPECT_EQ(WideFromNarrow(wide, "xyz", 1), wide + 1);
    EXPECT_EQ(WideFromNarrow(wide, "xyz", 0), wide);
    EXPECT_EQ(WideFromNarrow(wide, nullptr, 4), wide);
}

TEST(StringUtils, NarrowingNeverWritesPastTheCount)
{
    CodePageRestorer restore;
    ASSERT_TRUE(platform::setAnsiCodePage(QStringLiteral("Shift_JIS")));
    // Two characters of two bytes each into a buffer of three: only the first fits whole.
    char narrow[4] = {'x', 'x', 'x', 'x'};
    char *end = NarrowFromWide(narrow, u"\u3042\u3044", 3);
    EXPECT_EQ(end, narrow + 2);
    EXPECT_EQ(QByteArray(narrow, 4), QByteArray("\x82\xA0xx"));
}

TEST(StringUtils, NumberTextsFollowTheUserLocale)
{
    EXPECT_EQ(BoolToText(true), QStringLiteral("true"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("false"));
    {
        UserLocale locale(1033);
        EXPECT_EQ(IntToText(-42), QStringLiteral("-42"));
        EXPECT_EQ(UIntToText(4294967295u), QStringLiteral("4294967295"));
        EXPECT_EQ(DoubleToText(1.25), QStringLiteral("1.25"));
        EXPECT_EQ(DoubleToText(1e20), QStringLiteral("1E+20"));
        EXPECT_EQ(FloatToText(0.1f), QStringLiteral("0.1"));
    }
    {
        UserLocale locale(1031);
        EXPECT_EQ(DoubleToText(1.25), QStringLiteral("1,25"));
        EXPECT_EQ(DoubleToText(1234567.5), QStringLiteral("1234567,5")); // no grouping
        EXPECT_EQ(FloatToText(2.5f), QStringLiteral("2,5"));
    }
}

TEST(StringUtils, TraceTexts)
{
    EXPECT_EQ(RectToText(platform::Rect{1, -2, 30, 40}), QStringLiteral("(1,-2-30,40)"));
    EXPECT_EQ(PointToText(platform::Point{7, -8}), QStringLiteral("(7,-8)"));
    EXPECT_EQ(SizeToText(platform::Size{100, 0}), QStringLiteral("(100,0)"));

    platform::LogFontW font;
    const char16_t face[] = u"Arial";
    std::copy(face, face + 6, font.lfFaceName);
    EXPECT_EQ(FontToText(&font), QStringLiteral("\"Arial\""));
    EXPECT_EQ(FontToText(nullptr), QStringLiteral("{Bad font handle}"));

    // 31 characters and the terminator fill the face name exactly.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'F');
    font.lfFaceName[31] = 0;
    EXPECT_EQ(FontToText(&font), u'"' + QString(31, u'F') + u'"');
    // No terminator within the 32 characters: not a sound font record.
    font.lfFaceName[31] = u'F';
    EXPECT_EQ(FontToText(&font), QStringLiteral("{Bad font handle}"));
}

TEST(StringUtils, SplitAtChar)
{
    QString head = QStringLiteral("h");
    QString tail = QStringLiteral("t");
    EXPECT_FALSE(SplitAtChar(QStringView(), head, u'=', tail));
    EXPECT_EQ(head, QStringLiteral("h")); // untouched for a null text
    EXPECT_EQ(tail, QStringLiteral("t"));

    EXPECT_TRUE(SplitAtChar(u"key=value=more", head, u'=', tail));
    EXPECT_EQ(head, QStringLiteral("key"));
    EXPECT_EQ(tail, QStringLiteral("value=more"));

    EXPECT_FALSE(SplitAtChar(u"novalue", head, u'=', tail));
    EXPECT_EQ(head, QStringLiteral("novalue"));
    EXPECT_TRUE(tail.isEmpty());

    EXPECT_TRUE(SplitAtChar(u"=x", head, u'=', tail));
    EXPECT_TRUE(head.isEmpty());
    EXPECT_EQ(tail, QStringLiteral("x"));
}

TEST(StringUtils, FormatPlaceholders)
{
    struct Row
    {
        const char *templ;
        QStringList values;
        const char *expected;
    };
    const Row rows[] = {
        {"%1=%2", {"a", "b"}, "a=b"},
        {"%1=%2", {"a"}, "a="},
        {"100%%", {}, "100%"},
        {"a%xb", {"v"}, "ab"},
        {"end%", {"v"}, "end"},
        {"%2%1%2", {"x", "y"}, "yxy"},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
        {"%0", {"zero"}, ""},
        {"%10", {"one"}, "one0"},
        {"", {"a"}, ""},
        {"no marks", {}, "no marks"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(FormatPlaceholders(QString::fromUtf8(row.templ), row.values),
                  QString::fromUtf8(row.expected))
            << row.templ;
}

TEST(StringUtils, MailAddressSyntax)
{
    struct Row
    {
        const char16_t *text;
        bool expected;
    };
    const Row rows[] = {
        {u"a@b.c", true},  {u"first.last@example.org", true},
        {u"@b.c", false},  // "@" first
        {u"a@.bc", false}, // "." right after the "@"
        {u"a@bc.", false}, // ends with the first "." after the "@"
        {u"a@b.c.", true}, // only the first "." after the "@" counts
        {u"abc", false},   {u"a@bc", false},
        {u"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(IsMailAddressSyntax(row.text), row.expected)
            << QString::fromUtf16(row.text).toStdString();
    EXPECT_FALSE(IsMailAddressSyntax(QStringView()));
}

TEST(StringUtils, NameIdTables)
{
    static const NameIdW wide[] = {{u"Alpha", 1}, {u"Beta", 2}, {u"Again", 1}, {nullptr, 0}};
    EXPECT_EQ(LookupNameById(wide, 1), QStringLiteral("Alpha")); // the first pair wins
    EXPECT_EQ(LookupNameById(wide, 2), QStringLiteral("Beta"));
    EXPECT_TRUE(LookupNameById(wide, 0).isEmpty()); // the end marker is not an entry
    EXPECT_TRUE(LookupNameById(wide, 9).isEmpty());
    EXPECT_EQ(LookupIdByName(wide, u"Beta"), 2);
    EXPECT_EQ(LookupIdByName(wide, u"beta"), 0); // case-sensitive
    EXPECT_EQ(LookupIdByName(wide, u"Bet"), 0);
    EXPECT_EQ(LookupIdByName(static_cast<const NameIdW *>(nullptr), u"x"), 0);

    static const NameIdA narrow[] = {{"One", 10}, {"Two", -20}, {nullptr, 0}};
    EXPECT_EQ(LookupNameById(narrow, -20), QByteArray("Two"));
    EXPECT_TRUE(LookupNameById(narrow, 30).isEmpty());
    EXPECT_EQ(LookupIdByName(narrow, "One"), 10);
    EXPECT_EQ(LookupIdByName(narrow, "ONE"), 0);
    EXPECT_TRUE(LookupNameById(static_cast<const NameIdA *>(nullptr), 1).isEmpty());
}

TEST(StringUtils, ParseCopyNumber)
{
    const QString stripped = QStringLiteral("Copy(%d) of ");
    struct Row
    {
        const char *name;
        int32_t expected;
        const char *rest;
    };
    const Row rows[] = {
        {"Copy of Report", 1, "Report"},
        {"Copy(3) of Report", 3, "Report"},
        {"Copy(12) of Copy of X", 12, "Copy of X"},
        {"Report", 0, nullptr},
        {"copy of Report", 0, nullptr},    // case-sensitive
        {"Copy(3 of Report", 0, nullptr},  // no ")"
        {"Copy(x) of Report", 0, nullptr}, // not digits
        {"Copy(3)of Report", 0, nullptr},  // the rest of the pattern must follow
        {"Copy(99999999999) of R", 0, nullptr},
    };
    for (const Row &row : rows) {
        QString rest = QStringLiteral("unset");
        EXPECT_EQ(ParseCopyNumber(stripped, QString::fromUtf8(row.name), rest), row.expected)
            << row.name;
        EXPECT_EQ(rest, row.rest ? QString::fromUtf8(row.rest) : QStringLiteral("unset"))
            << row.name;
    }
    QString rest;
    EXPECT_EQ(ParseCopyNumber(QStringLiteral("Copy of "), QStringLiteral("Copy of X"), rest), 0);
}

TEST(StringUtils, MakeUniqueCopyName)
{
    const QString pattern = QStringLiteral("Copy(%d) of %s");
    struct Row
    {
        const char *name;
        QStringList existing;
        const char *expected;
    };
    const Row rows[] = {
        {"Report", {}, "Copy of Report"},
        {"Report", {"Copy of Report"}, "Copy(2) of Report"},
        {"Report", {"Copy of Report", "Copy(2) of Report"}, "Copy(3) of Report"},
        {"Report", {"copy of report"}, "Copy of Report"}, // exact comparison
        {"Copy of Report", {}, "Copy(2) of Report"},
        {"Copy(3) of Report", {}, "Copy(4) of Report"},
        {"Copy(3) of Report", {"Copy(4) of Report", "Copy(5) of Report"}, "Copy(6) of Report"},
        {"", {}, "Copy of "},
    };
    for (const Row &row : rows)
        EXPECT_EQ(MakeUniqueCopyName(pattern, QString::fromUtf8(row.name), row.existing),
                  QString::fromUtf8(row.expected))
            << row.name;

    // The pattern is never a printf format: a stray "%n" is copied, not acted on.
    EXPECT_EQ(MakeUniqueCopyName(QStringLiteral("Copy(%d) %n of %s"), QStringLiteral("A"), {}),
              QStringLiteral("Copy %n of A"));
    // A pattern without a number repeats itself: no endless search.
    EXPECT_TRUE(MakeUniqueCopyName(QStringLiteral("Copy of %s"), QStringLiteral("A"),
                                   {QStringLiteral("Copy of A")})
                    .isEmpty());
}

TEST(StringUtils, LogFontRecordIsStoredFieldByField)
{
    platform::LogFontW font;
    font.lfHeight = -12;
    font.lfWidth = 0x01020304;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 0xEE;
    font.lfPitchAndFamily = 0x22;
    const char16_t face[] = u"Tahoma\u20AC";
    std::copy(face, face + 8, font.lfFaceName);

    const auto bytes = platform::writeLogFont(font);
    static_assert(std::tuple_size_v<std::decay_t<decltype(bytes)>> == 92);
    EXPECT_EQ(bytes[0], 0xF4); // -12, little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[4], 0x04);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(bytes[16], 700 & 0xFF);
    EXPECT_EQ(bytes[17], 700 >> 8);
    EXPECT_EQ(bytes[20], 1);    // lfItalic
    EXPECT_EQ(bytes[23], 0xEE); // lfCharSet
    EXPECT_EQ(bytes[27], 0x22); // lfPitchAndFamily
    EXPECT_EQ(bytes[28], 'T');  // face name from byte 28, two bytes a character
    EXPECT_EQ(bytes[29], 0);
    EXPECT_EQ(bytes[40], 0xAC); // the euro sign, low byte first
    EXPECT_EQ(bytes[41], 0x20);

    platform::LogFontW back;
    ASSERT_TRUE(platform::readLogFont(bytes.data(), bytes.size(), back));
    EXPECT_EQ(platform::writeLogFont(back), bytes);
    EXPECT_EQ(FontToText(&back), QString::fromUtf16(u"\"Tahoma\u20AC\""));

    platform::LogFontW untouched;
    untouched.lfHeight = 5;
    EXPECT_FALSE(platform::readLogFont(bytes.data(), 91, untouched));
    EXPECT_FALSE(platform::readLogFont(nullptr, 92, untouched));
    EXPECT_EQ(untouched.lfHeight, 5);
}

TEST(StringUtils, RectKeepsExclusiveEdges)
{
    const platform::Rect rect{10, 20, 13, 22};
    EXPECT_EQ(rect.width(), 3);
    EXPECT_EQ(rect.height(), 2);
    EXPECT_TRUE(rect.contains({10, 20}));
    EXPECT_TRUE(rect.contains({12, 21}));
    EXPECT_FALSE(rect.contains({13, 21})); // right edge is outside
    EXPECT_FALSE(rect.contains({12, 22})); // bottom edge is outside
    EXPECT_FALSE(rect.isEmpty());
    EXPECT_TRUE((platform::Rect{5, 5, 5, 9}).isEmpty());
    EXPECT_TRUE((platform::Rect{5, 5, 4, 9}).isEmpty());
}
