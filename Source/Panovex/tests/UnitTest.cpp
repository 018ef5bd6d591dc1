// Measurement units and page sizes: conversions, steps, divisors, short texts and rounding.

#include "Panovex/Utilities/PageSize.h"
#include "Panovex/Utilities/Unit.h"

#include <gtest/gtest.h>

namespace kvx::test::UnitTest {

TEST(Unit, AnUnknownUnitConvertsNothing)
{
    for (int type : {7, -1, 5, -3}) {
        const CUnit unit(type);
        EXPECT_TRUE(unit.IsUnknown()) << type;
        EXPECT_EQ(unit.GetType(), -1) << type;
        EXPECT_EQ(unit.GetMainUnit(), 0.0);
        EXPECT_EQ(unit.ConvertFromTwips(1440), 0.0);
        EXPECT_EQ(unit.ConvertToTwips(3.0), 0);
        double value = 2.0;
        EXPECT_FALSE(unit.Convert(value, CUnit::Inch));
        EXPECT_FALSE(unit.ConvertBack(value, CUnit::Inch));
        EXPECT_EQ(value, 2.0);
        EXPECT_EQ(unit.GetSmallestInt(3.2), 0);
        EXPECT_EQ(unit.GetGreatestDivisor(100, 2), 0);
        EXPECT_EQ(unit.GetShortString(), QStringLiteral("in"));
        EXPECT_EQ(unit.GetPrecision(), 2);
    }
    double value = 2.0;
    EXPECT_FALSE(CUnit(CUnit::Inch).Convert(value, 9)) << "no target of that type";
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(CUnit().GetType(), CUnit::Inch);
}

TEST(Unit, ConversionsStepsDivisorsAndTexts)
{
    struct Row
    {
        int type;
        double twipsPerUnit;
        const char *text;
        int precision;
        int smallestOf3Point2;
        int divisorOf100By20;
        int twipsOfHalf;
    };
    const Row rows[] = {
        {CUnit::Inch, 1440, "in", 2, 4, 4, 720},
        {CUnit::Centimetre, 566.9291338582677, "cm", 2, 5, 5, 283},
        {CUnit::Pica, 240, "pc", 2, 6, 3, 120},
        {CUnit::Point, 20, "pt", 1, 6, 3, 10},
        {CUnit::Millimetre, 56.69291338582678, "mm", 1, 5, 5, 28},
    };
    for (const Row &row : rows) {
        const CUnit unit(row.type);
        EXPECT_FALSE(unit.IsUnknown());
        EXPECT_DOUBLE_EQ(unit.GetMainUnit(), row.twipsPerUnit) << row.type;
        EXPECT_DOUBLE_EQ(unit.ConvertFromTwips(1440), 1440 / row.twipsPerUnit) << row.type;
        EXPECT_EQ(unit.ConvertToTwips(0.5), row.twipsOfHalf) << row.type;
        EXPECT_EQ(unit.GetShortString(), QLatin1String(row.text)) << row.type;
        EXPECT_EQ(CUnit(CUnit::Inch).GetShortString(row.type), QLatin1String(row.text));
        EXPECT_EQ(unit.GetPrecision(), row.precision) << row.type;
        EXPECT_EQ(unit.GetSmallestInt(3.2), row.smallestOf3Point2) << row.type;
        EXPECT_EQ(unit.GetGreatestDivisor(100, 20), row.divisorOf100By20) << row.type;
        EXPECT_EQ(unit.GetGreatestDivisor(3, 2), 0) << "no divisor cuts 3 in 2" << row.type;
    }
    EXPECT_EQ(CUnit(CUnit::Millimetre).GetSmallestInt(5000.5), 5001) << "past the steps";
    EXPECT_EQ(CUnit(CUnit::Inch).GetSmallestInt(2048), 2048);
    EXPECT_EQ(CUnit(CUnit::Inch).ConvertToTwips(-0.5), -720) << "truncated toward zero";
    EXPECT_EQ(CUnit(CUnit::Inch).ConvertToTwips(1e300), std::numeric_limits<int>::max());
}

TEST(Unit, ConvertingBetweenUnitsAndBack)
{
    struct Row
    {
        int from;
        int to;
        double value;
        double expected;
    };
    const Row rows[] = {
        {CUnit::Centimetre, CUnit::Inch, 2.54, 1.0},
        {CUnit::Centimetre, CUnit::Point, 1.0, 28.346456692913385},
        {CUnit::Inch, CUnit::Millimetre, 2.0, 50.8},
        {CUnit::Pica, CUnit::Point, 3.0, 36.0},
        {CUnit::Point, CUnit::Pica, 24.0, 2.0},
        {CUnit::Millimetre, CUnit::Millimetre, 7.25, 7.25},
    };
    for (const Row &row : rows) {
        const CUnit unit(row.from);
        double value = row.value;
        ASSERT_TRUE(unit.Convert(value, row.to));
        EXPECT_DOUBLE_EQ(value, row.expected) << row.from << " to " << row.to;
        ASSERT_TRUE(unit.ConvertBack(value, row.to));
        EXPECT_DOUBLE_EQ(value, row.value) << row.from << " back from " << row.to;
    }
}

TEST(Unit, RoundingFollowsThePrecisionOfTheUnit)
{
    EXPECT_EQ(CUnit(CUnit::Point).Round(12.3456, 8), QStringLiteral("12.3"));
    EXPECT_EQ(CUnit(CUnit::Centimetre).Round(12.3456, 8), QStringLiteral("12.35"));
    EXPECT_EQ(CUnit::Round(CUnit::Inch, 12.3456, 3), QStringLiteral("12.3"));
    EXPECT_EQ(CUnit::Round(42, 1.005, 0), QStringLiteral("1")) << "precision 2 for none";

    const int kept = CUnit::m_inchPrecision;
    CUnit::m_inchPrecision = 4;
    EXPECT_EQ(CUnit(CUnit::Inch).Round(1.23456, 0), QStringLiteral("1.2346"));
    CUnit::m_inchPrecision = kept;
    EXPECT_EQ(CUnit(CUnit::Inch).Round(1.23456, 0), QStringLiteral("1.23"));
}

TEST(PageSize, EveryTypeAnswersItsSizeInTwips)
{
    struct Row
    {
        int type;
        zt::platform::Size size;
    };
    const Row rows[] = {
        {0, {12240, 15840}}, {1, {12240, 20160}}, {2, {11905, 16838}}, {3, {8419, 11905}},
        {4, {11905, 16838}}, {5, {16838, 23810}}, {6, {0, 0}},         {7, {8419, 11905}},
        {9, {0, 0}},         {-1, {0, 0}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CPageSize(row.type).GetTwipsSize(), row.size) << row.type;
    EXPECT_EQ(CPageSize::CountSizes(), 8);
    EXPECT_EQ(CPageSize().GetType(), -1);

    CPageSize user(CPageSize::UserDefined);
    user.SetUserSize({1000, 2000});
    EXPECT_EQ(user.GetTwipsSize(), (zt::platform::Size{1000, 2000}));
    CPageSize copy;
    copy = user;
    EXPECT_EQ(copy.GetTwipsSize(), (zt::platform::Size{1000, 2000})) << "the user size copies";
    copy.SetType(CPageSize::A3);
    EXPECT_EQ(copy.GetTwipsSize(), (zt::platform::Size{16838, 23810}));
}

} // namespace kvx::test::UnitTest
