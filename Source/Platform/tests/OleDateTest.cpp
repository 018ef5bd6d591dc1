#include "Platform/DateTime/OleDate.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zt::platform;

TEST(OleDate, DayNumbers)
{
    struct Row
    {
        int year, month, day;
        int64_t expected;
    } const rows[] = {
        {1899, 12, 30, 0},    {1900, 1, 1, 2},       {1970, 1, 1, 25569},  {2000, 1, 1, 36526},
        {2000, 2, 29, 36585}, {1600, 3, 1, -109511}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(oleDayNumber(row.year, row.month, row.day), row.expected)
            << row.year << '-' << row.month << '-' << row.day;
    }
    EXPECT_EQ(oleDayNumber(100, 1, 1), minimumOleDay);
    EXPECT_EQ(oleDayNumber(9999, 12, 31), maximumOleDay);
}

TEST(OleDate, SplitIntoCalendarDateAndTime)
{
    struct Row
    {
        double value;
        int year, month, day, hour, minute, second, weekday;
        const char *why;
    } const rows[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 6, "day 0 was a Saturday"},
        {36526.75, 2000, 1, 1, 18, 0, 0, 6, "a time of day"},
        {-1.25, 1899, 12, 29, 6, 0, 0, 5, "negative dates count their time forward"},
        {1.0 - 1e-9, 1899, 12, 31, 0, 0, 0, 0, "rounded up to the next midnight"},
        {-1.0 - (1.0 - 1e-9), 1899, 12, 28, 0, 0, 0, 4, "and away from day 0 when negative"},
        {25569.5 + 1.4 / 86400, 1970, 1, 1, 12, 0, 1, 4, "to the nearest second"},
        {-657434.5, 100, 1, 1, 12, 0, 0, 5, "the first valid day"},
        {2958465.25, 9999, 12, 31, 6, 0, 0, 5, "the last valid day"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const std::optional<OleDateParts> parts = splitOleDate(row.value);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->year, row.year);
        EXPECT_EQ(parts->month, row.month);
        EXPECT_EQ(parts->day, row.day);
        EXPECT_EQ(parts->hour, row.hour);
        EXPECT_EQ(parts->minute, row.minute);
        EXPECT_EQ(parts->second, row.second);
        EXPECT_EQ(parts->weekday, row.weekday);
        EXPECT_EQ(parts->dayNumber, oleDayNumber(row.year, row.month, row.day));
    }
    for (double invalid :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -657435.0, 2958466.0, 2958466.0 - 1e-9}) {
        EXPECT_FALSE(splitOleDate(invalid)) << invalid;
    }
}

TEST(OleDate, FromDayAndTime)
{
    EXPECT_DOUBLE_EQ(oleDateOf(36526, 18 * 3600), 36526.75);
    EXPECT_DOUBLE_EQ(oleDateOf(-1, 6 * 3600), -1.25) << "the time counts forward from midnight";
    EXPECT_DOUBLE_EQ(oleDateOf(0, 0), 0.0);

    const QDateTime local(QDate(2026, 12, 17), QTime(21, 36, 0));
    EXPECT_DOUBLE_EQ(oleDateFromDateTime(local), oleDayNumber(2026, 12, 17) + 0.9);
    const QDateTime before(QDate(1899, 12, 29), QTime(6, 0));
    EXPECT_DOUBLE_EQ(oleDateFromDateTime(before), -1.25);
    // Split and joined again, a date comes back.
    const std::optional<OleDateParts> parts = splitOleDate(oleDateFromDateTime(local));
    ASSERT_TRUE(parts);
    EXPECT_EQ(QDateTime(QDate(parts->year, parts->month, parts->day),
                        QTime(parts->hour, parts->minute, parts->second)),
              local);
}

TEST(OleDate, NowAndToday)
{
    const double earliest = oleDateFromDateTime(QDateTime::currentDateTime());
    const double now = oleDateNow();
    const double today = oleDateToday();
    const double latest = oleDateFromDateTime(QDateTime::currentDateTime());
    EXPECT_LE(earliest, now);
    EXPECT_LE(now, latest);
    EXPECT_EQ(today, std::floor(today)) << "a whole day";
    EXPECT_TRUE(today == std::floor(earliest) || today == std::floor(latest));
    EXPECT_GT(today, double(oleDayNumber(2020, 1, 1)));
}
