#include "Platform/DateTime/LocaleDateFormat.h"
#include "Platform/DateTime/OleDate.h"

#include <gtest/gtest.h>

#include <thread>

namespace kvx::test::LocaleDateFormatTest {

using namespace zt::platform;

constexpr LCID english = 1033;
constexpr LCID german = 1031;

/// Sunday 5 March 2006, 09:07:04.
double morning()
{
    return oleDateOf(oleDayNumber(2006, 3, 5), 9 * 3600 + 7 * 60 + 4);
}

/// Tuesday 31 January 2006, 12:30:55.
double noon()
{
    return oleDateOf(oleDayNumber(2006, 1, 31), 12 * 3600 + 30 * 60 + 55);
}

TEST(LocaleDateFormat, EveryTokenInAnEnglishAndAGermanLocale)
{
    struct Row
    {
        const char *format;
        const char *english;
        const char *german;
    } const rows[] = {
        {"%d.%m.%Y", "05.03.2006", "05.03.2006"},
        {"%#d.%#m.%#y", "5.3.6", "5.3.6"},
        {"%y/%#Y", "06/2006", "06/2006"},
        {"%A %a", "Sunday Sun", "Sonntag So."},
        {"%B %#d, %Y", "March 5, 2006", "März 5, 2006"},
        {"%b", "Mar", "März"},
        {"%H:%M:%S", "09:07:04", "09:07:04"},
        {"%#H:%#M:%#S", "9:7:4", "9:7:4"},
        {"%I %#I %p", "09 9 AM", "09 9 AM"},
        {"%x", "3/5/06", "05.03.06"},
        {"%X", "9:07:04\u202fAM", "09:07:04"}, // the locale's narrow no-break space
        {"100%% %q %", "100% %q %", "100% %q %"},
    };
    for (const Row &row : rows) {
        const QString format = QString::fromUtf8(row.format);
        EXPECT_EQ(formatOleDate(morning(), format, english), QString::fromUtf8(row.english))
            << row.format;
        EXPECT_EQ(formatOleDate(morning(), format, german), QString::fromUtf8(row.german))
            << row.format;
    }
}

TEST(LocaleDateFormat, AfternoonHoursAndTheLongDate)
{
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%I:%M %p|%#I|%H"), english),
              QStringLiteral("12:30 PM|12|12"));
    const double evening = oleDateOf(oleDayNumber(2006, 1, 31), 23 * 3600);
    EXPECT_EQ(formatOleDate(evening, QStringLiteral("%I %p %H"), english),
              QStringLiteral("11 PM 23"));
    const double midnight = oleDateOf(oleDayNumber(2006, 1, 31), 0);
    EXPECT_EQ(formatOleDate(midnight, QStringLiteral("%I %p %#H"), english),
              QStringLiteral("12 AM 0"));
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%#x"), english),
              QStringLiteral("Tuesday, January 31, 2006"));
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%#x"), german),
              QStringLiteral("Dienstag, 31. Januar 2006"));
}

TEST(LocaleDateFormat, DateAndTimePartsAndFailures)
{
    // Both parts joined by a space; either part may be missing.
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%Y-%m-%d\n%H:%M"), german),
              QStringLiteral("2006-01-31 12:30"));
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("\n%#I:%M %p"), english),
              QStringLiteral("12:30 PM"));
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%x\n"), english), QStringLiteral("1/31/06"));
    // An empty format is the short date; a date with no calendar date gives nothing.
    EXPECT_EQ(formatOleDate(noon(), QString(), german), QStringLiteral("31.01.06"));
    EXPECT_TRUE(formatOleDate(1e300, QStringLiteral("%Y"), english).isEmpty());
    EXPECT_TRUE(formatOleDate(std::nan(""), QStringLiteral("%Y"), english).isEmpty());
    // A trailing "%" or "%#" stays as written; an unknown locale formats as en-US.
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%Y%#"), english), QStringLiteral("2006%#"));
    EXPECT_EQ(formatOleDate(noon(), QStringLiteral("%B"), 0x7777), QStringLiteral("January"));
    EXPECT_EQ(lcidOfLocaleName(QStringLiteral("C")), english);
    EXPECT_EQ(lcidOfLocaleName(QStringLiteral("de_DE")), german);
}

TEST(LocaleDateFormat, TwoThreadsFormatInTwoLocalesAtOnce)
{
    const QString format = QStringLiteral("%A %#d %B %Y");
    const QString englishText = formatOleDate(morning(), format, english);
    const QString germanText = formatOleDate(morning(), format, german);
    ASSERT_NE(englishText, germanText);
    int englishWrong = 0;
    int germanWrong = 0;
    auto run = [&](LCID lcid, const QString &expected, int &wrong) {
        for (int i = 0; i < 2000; ++i) {
            if (formatOleDate(morning(), format, lcid) != expected)
                ++wrong;
        }
    };
    std::thread first(run, english, englishText, std::ref(englishWrong));
    std::thread second(run, german, germanText, std::ref(germanWrong));
    first.join();
    second.join();
    EXPECT_EQ(englishWrong, 0);
    EXPECT_EQ(germanWrong, 0);
    EXPECT_EQ(germanText, QStringLiteral("Sonntag 5 März 2006"));
}

} // namespace kvx::test::LocaleDateFormatTest
