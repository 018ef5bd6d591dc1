// Number text: rounding to decimals and digits, trimming zeros, counting integer digits and
// swapping the decimal separator with the user's.

#include "Panovex/Utilities/NumberText.h"
#include "Panovex/Utilities/RegSettings.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace kvx::test::NumberTextTest {

TEST(NumberText, RoundValueToDecimalsAndDigits)
{
    struct Row
    {
        double value;
        int decimals;
        int maxDigits;
        const char *expected;
        const char *why;
    };
    const Row rows[] = {
        {120, 0, 0, "120", "no point, so no zero is trimmed"},
        {99.96, 2, 3, "100", "the decimals become 1 and 100.0 trims"},
        {1234.5678, 2, 5, "1234.6", "the decimals become 1"},
        {0.000123, 5, 3, "0", "0.000 trims to 0"},
        {0.123, 3, 2, "0.1", "the leading zero counts as a digit"},
        {-0.123, 3, 2, "-0.1", "the sign is no digit"},
        {12345.678, 2, 3, "12346", "the integer part alone passes the limit"},
        {2.5, 3, 0, "2.5", "no limit"},
        {7.0, -2, 0, "7", "no negative decimals"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RoundValue(row.value, row.decimals, row.maxDigits), QLatin1String(row.expected))
            << row.value << ", " << row.decimals << ", " << row.maxDigits << ": " << row.why;
}

TEST(NumberText, TrimmingOnlyTouchesTextsWithAPoint)
{
    const std::pair<const char *, const char *> rows[] = {
        {"10.500", "10.5"}, {"10.000", "10"}, {"1000", "1000"}, {"0.0", "0"}, {"", ""},
    };
    for (const auto &[in, out] : rows) {
        QString text = QLatin1String(in);
        EXPECT_EQ(TrimRightZero(text), QLatin1String(out)) << in;
        EXPECT_EQ(text, QLatin1String(out)) << in;
    }
}

TEST(NumberText, IntegerDigitsAndValuesThatAreNoNumbers)
{
    const std::pair<double, int> rows[] = {{0.99, 0}, {1, 1}, {9.99, 1}, {10, 2},
                                           {-10, 2},  {0, 0}, {1e15, 16}};
    for (const auto &[value, digits] : rows)
        EXPECT_EQ(CountIntDigits(value), digits) << value;
    for (double odd :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(CountIntDigits(odd), 0);
        EXPECT_EQ(RoundValue(odd, 2, 5), QString());
    }
}

TEST(NumberText, ThePointIsUsedWhateverTheCLibrarysLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                       std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    EXPECT_EQ(RoundValue(1.25, 2, 0), QStringLiteral("1.25")) << "comma locale set: " << comma;
    std::setlocale(LC_NUMERIC, before.c_str());
}

/// The shared snapshot taken under a locale for one test, and again under the user's after.
class UnderLocale
{
public:
    explicit UnderLocale(zt::platform::LCID lcid)
    {
        zt::platform::setUserDefaultLCID(lcid);
        CRegSettings::GetSingletonRegSettings().Update();
    }
    ~UnderLocale()
    {
        zt::platform::setUserDefaultLCID(0);
        CRegSettings::GetSingletonRegSettings().Update();
    }
};

TEST(NumberText, TheDecimalSeparatorSwapsWithTheUsers)
{
    UnderLocale german(1031);
    struct Row
    {
        const char *in;
        bool toLocale;
        const char *out;
        int position;
    };
    const Row rows[] = {
        {"1.234.5", true, "1.234,5", 5},
        {"1234", true, "1234", -1},
        {"1,5,0", false, "1,5.0", 3},
        {"15", false, "15", -1},
    };
    for (const Row &row : rows) {
        QString text = QLatin1String(row.in);
        EXPECT_EQ(ReplaceDecimalSeparator(text, row.toLocale), row.position) << row.in;
        EXPECT_EQ(text, QLatin1String(row.out)) << row.in;
    }
}

} // namespace kvx::test::NumberTextTest
