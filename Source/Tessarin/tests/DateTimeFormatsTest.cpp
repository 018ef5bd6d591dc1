#include "Tessarin/AutoText/ZTDateTimeFormats.h"

#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::DateTimeFormatsTest {

using namespace zt::platform;

/// Runs a test under a chosen user locale and returns to the environment's afterwards.
class UserLocale
{
public:
    explicit UserLocale(LCID lcid) { setUserDefaultLCID(lcid); }
    ~UserLocale() { setUserDefaultLCID(0); }
};

const CZTDateTimeFormats &formats()
{
    return CZTDateTimeFormats::GetDateTimeFormats();
}

QString dateAt(int position)
{
    QString out;
    formats().GetDateFormatByOrderNumber(out, position);
    return out;
}

TEST(DateTimeFormats, TheListOrderAndItsIds)
{
    ASSERT_EQ(formats().GetDateFormatsCount(), 85);
    ASSERT_EQ(formats().GetTimeFormatsCount(), 5);
    const char *const first[] = {"%x", "%m/%d/%Y", "%m/%d/%y", "%m/%d", "%m-%d-%Y", "%m-%d-%y"};
    for (int at = 0; at < 6; ++at)
        EXPECT_EQ(dateAt(at), QString::fromUtf8(first[at])) << at;
    EXPECT_EQ(dateAt(84), QStringLiteral("%b.%d"));
    EXPECT_EQ(dateAt(85), QStringLiteral("%x"));
    EXPECT_EQ(dateAt(-1), QStringLiteral("%x"));
    EXPECT_EQ(formats().GetDateIDByOrderNumber(3), 61);
    EXPECT_EQ(formats().GetDateOrderNumberByID(61), 3);
    EXPECT_EQ(formats().GetDateIDByOrderNumber(85), 0);
    EXPECT_EQ(formats().GetDateOrderNumberByID(-4), 0);
    // Every position and id is taken once, and the two lookups are inverse.
    std::set<int> ids;
    for (int at = 0; at < 85; ++at) {
        const int id = formats().GetDateIDByOrderNumber(at);
        ids.insert(id);
        EXPECT_EQ(formats().GetDateOrderNumberByID(id), at);
        EXPECT_EQ(formats().GetDateFormatOrderNumber(dateAt(at)), at);
    }
    EXPECT_EQ(ids.size(), 85u);
    EXPECT_EQ(formats().GetDateFormatOrderNumber(QStringLiteral("%B %#D")), 0);
    EXPECT_EQ(formats().GetTimeFormatOrderNumber(QStringLiteral("%I:%M %p")), 2);
    EXPECT_EQ(formats().GetTimeFormatOrderNumber(QStringLiteral("%i:%M %p")), 0);
    QString time;
    formats().GetTimeFormatByOrderNumber(time, 4);
    EXPECT_EQ(time, QStringLiteral("%I:%M:%S %p"));
    formats().GetTimeFormatByOrderNumber(time, 5);
    EXPECT_EQ(time, QStringLiteral("%X"));
    // A copy holds the same tables.
    const CZTDateTimeFormats copy(formats());
    EXPECT_EQ(copy.GetDateIDByOrderNumber(84), formats().GetDateIDByOrderNumber(84));
}

TEST(DateTimeFormats, TagFormatCodes)
{
    struct Row
    {
        unsigned short code;
        const char *expected;
    } const rows[] = {
        {0x8000, "%x"},
        {0x4000 + 2 * 128 + 13, "%B %#d, %Y\n%I:%M %p"},
        {0x4000 + 7 * 128, "%x\n%X"},
        {0x4000 + 3 * 128 + 5, "%m.%d.%Y\n%H:%M:%S"},
        {100, "%x"},
        {2 * 128 + 13, "%B %#d, %Y"},
        {0xC000 + 84, "%b.%d\n%X"},
    };
    for (const Row &row : rows) {
        QString out = QStringLiteral("stale");
        formats().GetTagDateTimeFormat(out, row.code);
        EXPECT_EQ(out, QString::fromUtf8(row.expected)) << row.code;
    }
}

TEST(DateTimeFormats, YearsAndTheirPartners)
{
    QString out;
    formats().GetDateFormatWithYear(QStringLiteral("%b %#d"), out);
    EXPECT_EQ(out, QStringLiteral("%b %#d, %Y"));
    formats().GetDateFormatWithYear(QStringLiteral("%d.%m.%Y"), out);
    EXPECT_EQ(out, QStringLiteral("%x"));
    formats().GetDateFormatWithYear(QStringLiteral("%Q"), out);
    EXPECT_EQ(out, QStringLiteral("%x"));
    // Every format without a year has a partner with a four-digit year.
    for (int at = 0; at < 85; ++at) {
        const QString format = dateAt(at);
        if (formats().IsDateFormatContainsYear(format))
            continue;
        formats().GetDateFormatWithYear(format, out);
        EXPECT_TRUE(out.contains(QStringLiteral("%Y"))) << format.toStdString();
        EXPECT_EQ(formats().GetDateFormatOrderNumber(out), at - 2) << format.toStdString();
    }
    EXPECT_FALSE(formats().IsDateFormatContainsYear(QStringLiteral("%B %#d")));
    EXPECT_TRUE(formats().IsDateFormatContainsYear(QStringLiteral("%y/%b/%d")));
    {
        const UserLocale german(1031);
        EXPECT_TRUE(formats().IsDateFormatContainsYear(QStringLiteral("%x")));
        formats().GetDateFormatWithYear(QStringLiteral("%x"), out);
        EXPECT_EQ(out, QStringLiteral("dd.MM.yyyy"));
    }
    const UserLocale english(1033);
    formats().GetDateFormatWithYear(QStringLiteral("%x"), out);
    EXPECT_EQ(out, QStringLiteral("M/d/yyyy"));
}

TEST(DateTimeFormats, WindowsPictures)
{
    const UserLocale english(1033);
    struct Row
    {
        const char *format;
        const char *picture;
        bool shortDateOnly;
    } const rows[] = {
        {"%#d-%b-%Y\n%#I:%M %p", "d-MMM-yyyy h:mm tt", false},
        {"%x", "M/d/yy", true},
        {"", "M/d/yy", true},
        {"%x\n%X", "M/d/yy h:mm:ss\u202ftt", false}, // the locale's narrow no-break space
        {"%B %d, %y\n%H:%#M:%S", "MMMM dd, yy HH:m:ss", false},
        {"%#m.%#y", "M.y", false},
    };
    for (const Row &row : rows) {
        QString out;
        bool shortOnly = !row.shortDateOnly;
        GetWinDateTimeFormat(QString::fromUtf8(row.format), out, shortOnly);
        EXPECT_EQ(out, QString::fromUtf8(row.picture)) << row.format;
        EXPECT_EQ(shortOnly, row.shortDateOnly) << row.format;
    }
}

TEST(DateTimeFormats, SamplesAndDatesInTheUsersLanguage)
{
    const double sample = oleDateOf(oleDayNumber(2006, 1, 31), 12 * 3600 + 30 * 60 + 55);
    {
        const UserLocale german(1031);
        EXPECT_EQ(FormatLocaleDate(sample, QStringLiteral("%B %#d, %Y")),
                  QStringLiteral("Januar 31, 2006"));
        const QStringList dates = formats().DateFormatSamples();
        ASSERT_EQ(dates.size(), 85);
        EXPECT_EQ(dates[0], QStringLiteral("31.01.06*"));
        EXPECT_EQ(dates[3], QStringLiteral("01/31"));
        EXPECT_EQ(dates[19], QStringLiteral("Januar 31, 2006"));
        const QStringList times = formats().TimeFormatSamples();
        ASSERT_EQ(times.size(), 5);
        EXPECT_EQ(times[0], QStringLiteral("12:30:55*"));
        EXPECT_EQ(times[2], QStringLiteral("12:30 PM"));
    }
    const UserLocale english(1033);
    EXPECT_EQ(FormatLocaleDate(sample, QStringLiteral("%B %#d, %Y")),
              QStringLiteral("January 31, 2006"));
    EXPECT_EQ(formats().DateFormatSamples()[0], QStringLiteral("1/31/06*"));
    EXPECT_TRUE(FormatLocaleDate(1e300, QStringLiteral("%x")).isEmpty());
}

} // namespace kvx::test::DateTimeFormatsTest
