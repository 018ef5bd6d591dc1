#include "Platform/Variant/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace VariantTest {

using namespace zt::platform;

namespace {

constexpr LCID EnUS = 1033;
constexpr LCID EnGB = 2057;
constexpr LCID DeDE = 1031;
constexpr LCID FrFR = 1036;
constexpr LCID Unknown = 0x2000;

QString q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(Variant, DoubleTexts)
{
    struct Row
    {
        double value;
        LCID lcid;
        const char16_t *expected;
    };
    const Row rows[] = {
        {1.5, EnUS, u"1.5"},
        {1.5, DeDE, u"1,5"},
        {-2.5, FrFR, u"-2,5"},
        {0.0, EnUS, u"0"},
        {-0.0, EnUS, u"0"},
        {0.1 + 0.2, EnUS, u"0.3"}, // 15 significant digits hide the binary error
        {1.0 / 3.0, EnUS, u"0.333333333333333"},
        {123456789012345.0, EnUS, u"123456789012345"},
        {1e15, EnUS, u"1E+15"},
        {1e20, EnUS, u"1E+20"},
        {1234567890123456789.0, EnUS, u"1.23456789012346E+18"},
        {0.0001, EnUS, u"0.0001"},
        {0.00001, EnUS, u"1E-05"},
        {1.5e-300, DeDE, u"1,5E-300"},
        {-1e100, EnUS, u"-1E+100"},
    };
    for (const Row &row : rows) {
        const std::optional<QString> text = textFromDouble(row.value, row.lcid);
        ASSERT_TRUE(text) << row.value;
        EXPECT_EQ(*text, q(row.expected)) << row.value;
    }
    EXPECT_FALSE(textFromDouble(std::nan(""), EnUS));
    EXPECT_FALSE(textFromDouble(std::numeric_limits<double>::infinity(), EnUS));
    EXPECT_FALSE(textFromDouble(1.0, Unknown));
}

TEST(Variant, FloatAndIntegerTexts)
{
    EXPECT_EQ(textFromFloat(0.1f, EnUS), QStringLiteral("0.1"));
    EXPECT_EQ(textFromFloat(1.0f / 3.0f, DeDE), QStringLiteral("0,3333333"));
    EXPECT_EQ(textFromFloat(16777216.0f, EnUS), QStringLiteral("1.677722E+07"));
    EXPECT_EQ(textFromFloat(1e10f, EnUS), QStringLiteral("1E+10"));
    EXPECT_EQ(textFromInt(std::numeric_limits<int32_t>::min(), DeDE),
              QStringLiteral("-2147483648"));
    EXPECT_EQ(textFromInt(0, EnUS), QStringLiteral("0"));
    EXPECT_EQ(textFromUInt(4294967295u, EnUS), QStringLiteral("4294967295"));
    EXPECT_FALSE(textFromInt(1, Unknown));
}

TEST(Variant, CurrencyTexts)
{
    struct Row
    {
        int64_t value;
        LCID lcid;
        const char16_t *expected;
    };
    const Row rows[] = {
        {12345, EnUS, u"1.2345"},
        {10000, EnUS, u"1"},
        {15000, DeDE, u"1,5"},
        {-5, EnUS, u"-0.0005"},
        {0, EnUS, u"0"},
        {std::numeric_limits<int64_t>::max(), EnUS, u"922337203685477.5807"},
        {std::numeric_limits<int64_t>::min(), EnUS, u"-922337203685477.5808"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(textFromCurrency(row.value, row.lcid), q(row.expected)) << row.value;
}

TEST(Variant, DoubleFromTexts)
{
    struct Row
    {
        const char16_t *text;
        LCID lcid;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {u"1.5", EnUS, 1.5},
        {u" 1,234.5 ", EnUS, 1234.5},
        {u"-2", EnUS, -2.0},
        {u"(3)", EnUS, -3.0},
        {u"4-", EnUS, -4.0},
        {u"+7", EnUS, 7.0},
        {u"1E+20", EnUS, 1e20},
        {u"1e-5", EnUS, 1e-5},
        {u"$5", EnUS, 5.0},
        {u".5", EnUS, 0.5},
        {u"0.1", EnUS, 0.1},
        {u"1.234,5", DeDE, 1234.5},
        {u"1,5", DeDE, 1.5},
        {u"1 234,5", FrFR, 1234.5},
        {u"1\u202F234,5", FrFR, 1234.5},
        {u"", EnUS, std::nullopt},
        {u"   ", EnUS, std::nullopt},
        {u"abc", EnUS, std::nullopt},
        {u"1.2.3", EnUS, std::nullopt},
        {u"1e", EnUS, std::nullopt},
        {u"--1", EnUS, std::nullopt},
        {u"1e999", EnUS, std::nullopt},
        {u"1,5", Unknown, std::nullopt},
    };
    for (const Row &row : rows) {
        const std::optional<double> value = doubleFromText(q(row.text), row.lcid);
        EXPECT_EQ(value, row.expected) << q(row.text).toStdString();
    }
}

TEST(Variant, IntAndCurrencyFromTextsRoundHalfToEven)
{
    struct IntRow
    {
        const char16_t *text;
        std::optional<int32_t> expected;
    };
    const IntRow ints[] = {
        {u"2.5", 2},
        {u"3.5", 4},
        {u"-2.5", -2},
        {u"2.500001", 3},
        {u"0.5", 0},
        {u"1e3", 1000},
        {u"2147483647", 2147483647},
        {u"2147483647.4", 2147483647},
        {u"2147483647.5", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"-2147483648", std::numeric_limits<int32_t>::min()},
        {u"1e30", std::nullopt},
        {u"x", std::nullopt},
    };
    for (const IntRow &row : ints)
        EXPECT_EQ(intFromText(q(row.text), EnUS), row.expected) << q(row.text).toStdString();

    struct CyRow
    {
        const char16_t *text;
        std::optional<int64_t> expected;
    };
    const CyRow currencies[] = {
        {u"1.23456", 12346},
        {u"1.23455", 12346},
        {u"1.23445", 12344},
        {u"0.00005", 0},
        {u"0.00015", 2},
        {u"-1.5", -15000},
        {u"922337203685477.5807", std::numeric_limits<int64_t>::max()},
        {u"922337203685477.5808", std::nullopt},
        {u"-922337203685477.5808", std::numeric_limits<int64_t>::min()},
        {u"1e-10", 0},
    };
    for (const CyRow &row : currencies)
        EXPECT_EQ(currencyFromText(q(row.text), EnUS), row.expected) << q(row.text).toStdString();
    EXPECT_EQ(currencyFromText(u"1.234,5678", DeDE), 12345678);
}

TEST(Variant, CurrencyAndDoubleBothWays)
{
    struct Row
    {
        double value;
        std::optional<int64_t> expected;
        const char *why;
    };
    const Row rows[] = {
        {1.5, 15000, "a plain amount"},
        {-1.5, -15000, "negative"},
        {1.23456, 12346, "to the nearest ten-thousandth"},
        {-1.23454, -12345, "to the nearest ten-thousandth below 0"},
        // The largest double inside the range; its product with 10,000 as a double.
        {922337203685477.5, 9223372036854774784, "the largest double inside the range"},
        {922337203685477.625, std::nullopt, "the next double is outside"},
        {-922337203685477.625, std::nullopt, "outside below"},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt, "no number"},
        {std::numeric_limits<double>::infinity(), std::nullopt, "no number either"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(currencyFromDouble(row.value), row.expected) << row.why;
    EXPECT_EQ(doubleFromCurrency(15000), 1.5);
    EXPECT_EQ(doubleFromCurrency(-12345678), -1234.5678);
    EXPECT_EQ(doubleFromCurrency(0), 0.0);
}

TEST(Variant, DateTexts)
{
    struct Row
    {
        double value;
        LCID lcid;
        const char16_t *expected;
    };
    const Row rows[] = {
        {36526.0, DeDE, u"01.01.2000"}, // short date widened to four year digits
        {36526.75, EnGB, u"01/01/2000 18:00:00"},
        {36526.5, EnUS, u"1/1/2000 12:00:00\u202FPM"},
        {0.25, EnGB, u"06:00:00"}, // day 0: the time alone
        {-1.25, EnGB, u"29/12/1899 06:00:00"},
        {1.0 - 1e-9, EnGB, u"31/12/1899"}, // rounds to the next midnight
        {2958465.0, EnGB, u"31/12/9999"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(textFromDate(row.value, row.lcid), q(row.expected)) << row.value;
    EXPECT_FALSE(textFromDate(2958466.0, EnGB));
    EXPECT_FALSE(textFromDate(-657435.0, EnGB));
    EXPECT_FALSE(textFromDate(std::nan(""), EnGB));
    EXPECT_FALSE(textFromDate(1.0, Unknown));
}

TEST(Variant, DatesFromTexts)
{
    const double dec17 = double(oleDayNumber(2026, 12, 17));
    struct Row
    {
        const char16_t *text;
        LCID lcid;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {u"12/17/2026", EnUS, dec17},
        {u"17/12/2026", EnGB, dec17},
        {u"17.12.2026", DeDE, dec17},
        {u"2026-12-17", DeDE, dec17},
        {u"12/17/26", EnUS, dec17},
        {u"1/1/50", EnUS, double(oleDayNumber(1950, 1, 1))},
        {u"Dec 17, 2026", EnUS, dec17},
        {u"17 December 2026", EnGB, dec17},
        {u"17. Dezember 2026", DeDE, dec17},
        {u"10:30", EnUS, 0.4375},
        {u"2:30 PM", EnUS, 14.5 / 24.0},
        {u"12:00 AM", EnUS, 0.0},
        {u"1/1/2000 6:00 PM", EnUS, 36526.75},
        {u"01.01.2000 18:00:00", DeDE, 36526.75},
        {u"2/30/2026", EnUS, std::nullopt},
        {u"13/13/2026", EnGB, std::nullopt},
        {u"25:00", EnUS, std::nullopt},
        {u"13:00 PM", EnUS, std::nullopt},
        {u"hello", EnUS, std::nullopt},
        {u"", EnUS, std::nullopt},
        {u"1/2/3/4", EnUS, std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(dateFromText(q(row.text), row.lcid), row.expected) << q(row.text).toStdString();
}

TEST(Variant, TextsReadBack)
{
    for (LCID lcid : {EnUS, EnGB, DeDE, FrFR}) {
        for (double value : {1.5, -1234.25, 1e-7, 6.02214076e23, 0.1}) {
            const std::optional<QString> text = textFromDouble(value, lcid);
            ASSERT_TRUE(text);
            const std::optional<double> back = doubleFromText(*text, lcid);
            ASSERT_TRUE(back) << text->toStdString();
            EXPECT_NEAR(*back, value, std::fabs(value) * 1e-14) << text->toStdString();
        }
        for (int64_t cy : {int64_t(0), int64_t(-12345), std::numeric_limits<int64_t>::max()})
            EXPECT_EQ(currencyFromText(*textFromCurrency(cy, lcid), lcid), cy) << lcid;
        for (double date : {36526.75, 46373.0, 0.5}) {
            const std::optional<QString> text = textFromDate(date, lcid);
            ASSERT_TRUE(text);
            EXPECT_EQ(dateFromText(*text, lcid), date) << text->toStdString();
        }
    }
}

} // namespace VariantTest
