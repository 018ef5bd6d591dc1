#include "Common/UtilityLib/ZTParser.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace ParserTest {

using namespace zt;

namespace {

/// One text, the expected result code and, on success, the expected value.
struct Case
{
    const char16_t *text;
    int result;
    double value;
    const char *why;
};

// Sentinel written before each parse: a failure must leave it as it is.
constexpr double Untouched = -12345.678;

void expectCase(const Case &c, int result, double value, const char *form)
{
    SCOPED_TRACE(testing::Message()
                 << form << " \"" << QString::fromUtf16(c.text).toStdString() << "\": " << c.why);
    EXPECT_EQ(result, c.result);
    if (isParseSuccess(c.result))
        EXPECT_DOUBLE_EQ(value, c.value);
    else
        EXPECT_EQ(value, Untouched);
}

CZTAmountParser usAmount()
{
    CZTAmountParser parser;
    parser.SetFormat(u".", u",", u"-", 1);
    return parser;
}

CZTMoneyParser dollarMoney()
{
    CZTMoneyParser parser;
    parser.SetFormat(u".", u",", u"-", 0, 0, u"$");
    return parser;
}

} // namespace

TEST(AmountParser, ReadsDigitsGroupingAndFraction)
{
    const Case cases[] = {
        {u"", 0x24, 0.0, "empty text is zero"},
        {u"0", 0x24, 0.0, "only zeros"},
        {u"0.000", 0x24, 0.0, "zeros after the separator"},
        {u"12", 0x24, 12.0, "integer"},
        {u"12.", 0x24, 12.0, "separator at the end"},
        {u"12.00", 0x24, 12.0, "zero fraction keeps the no-fraction bit"},
        {u"12.01", 0x04, 12.01, "non-zero fraction digit clears it"},
        {u"1,234.50", 0x14, 1234.5, "grouping bit added, no-fraction bit cleared"},
        {u"1,2,3", 0x34, 123.0, "grouping anywhere in the integer part"},
        {u".5", 0x04, 0.5, "no integer digit before the separator"},
        {u"0.0025", 0x04, 0.0025, "zeros after the separator lower the exponent"},
        {u"007", 0x24, 7.0, "leading zeros"},
        {u"1.5E+3", 0x04, 1500.0, "exponent"},
        {u"1.5e-2", 0x04, 0.015, "small e and a negative exponent"},
        {u"2.5E+1,000", 1, 0, "exponent with grouping overflows: no number"},
        {u"2.5E-", 0x04, 2.5, "an empty exponent is zero"},
        {u"1E+3", 1, 0, "exponent searched only after the decimal separator"},
        {u"1.5E3", 1, 0, "an exponent needs its sign"},
        {u"1.5Ex+3", 1, 0, "nothing may stand between E and its sign"},
        {u"1.5E+3E", 1, 0, "a second E"},
        {u"1.5E+x", 1, 0, "exponent that is not a number"},
        {u"1.2.3", 1, 0, "second decimal separator"},
        {u"12a", 1, 0, "letter in the integer part"},
        {u"1 234", 1, 0, "blank is no separator here"},
        {u"+5", 1, 0, "no sign handling in the digit reader"},
        {u"--5", 1, 0, "only one negative sign"},
    };
    const CZTAmountParser parser = usAmount();
    for (const Case &c : cases) {
        double value = Untouched;
        const int result = parser.Parse(QStringView(c.text), value);
        expectCase(c, result, value, "Parse");
    }
}

TEST(AmountParser, ManySignificantDigits)
{
    const Case cases[] = {
        {u"9999999999999999999", 0x24, 9999999999999999999.0,
         "19 nines do not fit a signed 64-bit accumulator"},
        {u"12345678901234567890", 0x24, 12345678901234567890.0, "20 digits: last one scales"},
        {u"1234567890123456789012345", 0x24, 1234567890123456789.0 * 1e6,
         "25 digits: the first 19 times 10^6"},
        {u"1,234,567,890,123,456,789,012", 0x34, 1234567890123456789.0 * 1e3,
         "grouping after the 19th digit still counts"},
        {u"1234567890123456789012.5", 0x24, 1234567890123456789.0 * 1e3,
         "fraction after 19 digits is dropped without rounding"},
        {u"0.12345678901234567891234", 0x04, 0.1234567890123456,
         "fraction digits past the 19th are dropped, the mantissa cut to 2^52"},
        {u"1234567890123456789012.5x", 1, 0, "dropped digits must still be digits"},
        {u"99999999999999999999.5", 0x24, 9999999999999999999.0 * 10, "20 nines"},
    };
    const CZTAmountParser parser = usAmount();
    for (const Case &c : cases) {
        double value = Untouched;
        const int result = parser.Parse(QStringView(c.text), value);
        expectCase(c, result, value, "Parse");
    }
}

TEST(AmountParser, NegativePatterns)
{
    struct SignCase
    {
        int order;
        const char16_t *text;
        int parse;
        int loose;
        double value;
    };
    const SignCase cases[] = {
        {1, u"-5", 0x24, 0x24, -5.0},  {1, u"- 5", 0x24, 0x24, -5.0}, {1, u"(5)", 1, 0x24, -5.0},
        {1, u"5-", 1, 0x24, -5.0},     {1, u"5 -", 1, 0x24, -5.0},    {0, u"(5)", 0x24, 0x24, -5.0},
        {0, u"-5", 1, 0x24, -5.0},     {2, u"- 5", 0x24, 0x24, -5.0}, {3, u"5-", 0x24, 0x24, -5.0},
        {4, u"5 -", 0x24, 0x24, -5.0}, {9, u"(5)", 0x24, 0x24, -5.0}, {1, u"-  5", 1, 1, 0},
        {1, u"(5", 1, 1, 0},           {1, u"5", 0x24, 0x24, 5.0},
    };
    for (const SignCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "order " << c.order << " " << QString::fromUtf16(c.text).toStdString());
        CZTAmountParser parser;
        parser.SetFormat(u".", u",", u"-", c.order);
        double strict = Untouched;
        double loose = Untouched;
        EXPECT_EQ(parser.Parse(QStringView(c.text), strict), c.parse);
        EXPECT_EQ(parser.ParseLoose(QStringView(c.text), loose), c.loose);
        EXPECT_EQ(strict, isParseSuccess(c.parse) ? c.value : Untouched);
        EXPECT_EQ(loose, isParseSuccess(c.loose) ? c.value : Untouched);
    }
}

TEST(AmountParser, SeparatorsAndSignAreCut)
{
    CZTAmountParser parser;
    parser.SetFormat(u"::::", u"''''", u"neg!!", 1);
    EXPECT_EQ(parser.decimalSeparator(), u":::");
    EXPECT_EQ(parser.groupingSeparator(), u"'''");
    double value = Untouched;
    EXPECT_EQ(parser.Parse(u"neg!1'''000:::5", value), 0x14);
    EXPECT_EQ(value, -1000.5);
}

TEST(AmountParser, SameSeparatorCountsAsGrouping)
{
    CZTAmountParser parser;
    parser.SetFormat(u".", u".", u"-", 1);
    double value = Untouched;
    EXPECT_EQ(parser.Parse(u"1.5", value), 0x34);
    EXPECT_EQ(value, 15.0);
}

TEST(AmountParser, SeparatorWithEDisablesExponent)
{
    CZTAmountParser parser;
    EXPECT_TRUE(parser.exponentAllowed());
    parser.SetFormat(u",", u"e", u"-", 1);
    EXPECT_FALSE(parser.exponentAllowed());
    double value = Untouched;
    EXPECT_EQ(parser.Parse(u"1e000,5", value), 0x14);
    EXPECT_EQ(value, 1000.5);
    EXPECT_EQ(parser.Parse(u"1,5E+3", value), 1);
}

TEST(Parsers, UnsetParserAnswersZero)
{
    const CZTAmountParser amount;
    const CZTMoneyParser money;
    const CZTPercentParser percent;
    const CZTParser *parsers[] = {&amount, &money, &percent};
    for (const CZTParser *parser : parsers) {
        double value = Untouched;
        int64_t cy = 77;
        EXPECT_EQ(parser->Parse(u"1", value), 0);
        EXPECT_EQ(parser->ParseLoose(u"1", value), 0);
        EXPECT_EQ(parser->Parse("1", value), 0);
        EXPECT_EQ(parser->ParseCy(u"1", cy), 0);
        EXPECT_EQ(parser->ParseLooseCy("1", cy), 0);
        EXPECT_EQ(value, Untouched);
        EXPECT_EQ(cy, 77);
    }
    EXPECT_EQ(money.GetCurrencySymbol(), QString());
}

TEST(Parsers, NullTextIsNotANumber)
{
    const CZTAmountParser amount = usAmount();
    const CZTMoneyParser money = dollarMoney();
    const CZTParser *parsers[] = {&amount, &money};
    for (const CZTParser *parser : parsers) {
        double value = Untouched;
        EXPECT_EQ(parser->Parse(QStringView(), value), 1);
        EXPECT_EQ(parser->ParseLoose(QStringView(), value), 1);
        EXPECT_EQ(parser->Parse(static_cast<const char *>(nullptr), value), 1);
        EXPECT_EQ(value, Untouched);
    }
}

TEST(MoneyParser, DollarTexts)
{
    struct MoneyCase
    {
        const char16_t *text;
        int parse;
        int loose;
        double value;
    };
    const MoneyCase cases[] = {
        {u"($1.00)", 0x2C, 0x2C, -1.0},
        {u"$1.00", 0x2C, 0x2C, 1.0},
        {u"$ 1.00", 0x2C, 0x2C, 1.0},
        {u"1.00$", 1, 0x24, 1.0},
        {u"-$1.00", 1, 0x2C, -1.0},
        {u"(1.00)", 1, 1, 0},
        {u"1.00", 1, 1, 0},
        {u"", 1, 1, 0},
        // A bare symbol is zero; loosely it first matches the symbol-after placement.
        {u"$", 0x2C, 0x24, 0.0},
        {u"$1,000.50", 0x1C, 0x1C, 1000.5},
        {u"$1.2.3", 1, 1, 0},
        {u"$-1.5", 1, 0x04 | 0x08, -1.5},
        {u"1.5$-", 1, 0x04, -1.5},
        {u"$922337203685477", 0x2C, 0x2C, 922337203685477.0},
        {u"$922337203685478", 2, 2, 0},
        {u"($922337203685478)", 2, 2, 0},
        // Seventeen significant digits: the mantissa is cut below 2^52 before scaling.
        {u"$922,337,203,685,477.6", 0x1C, 0x1C, 922337203685477.0},
        {u"$1.5E+20", 2, 2, 0},
    };
    const CZTMoneyParser parser = dollarMoney();
    for (const MoneyCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        double strict = Untouched;
        double loose = Untouched;
        EXPECT_EQ(parser.Parse(QStringView(c.text), strict), c.parse);
        EXPECT_EQ(parser.ParseLoose(QStringView(c.text), loose), c.loose);
        EXPECT_DOUBLE_EQ(strict, isParseSuccess(c.parse) ? c.value : Untouched);
        EXPECT_DOUBLE_EQ(loose, isParseSuccess(c.loose) ? c.value : Untouched);
    }
}

TEST(MoneyParser, EveryNegativeOrder)
{
    // Each locale negative currency order with the text it writes for -1.5; the symbol
    // bit tells whether the symbol precedes the number.
    struct OrderCase
    {
        int order;
        const char16_t *text;
        bool symbolFirst;
    };
    const OrderCase cases[] = {
        {0, u"($1.5)", true},    {1, u"-$1.5", true},    {2, u"$-1.5", true},
        {3, u"$1.5-", true},     {4, u"(1.5$)", false},  {5, u"-1.5$", false},
        {6, u"1.5-$", false},    {7, u"1.5$-", false},   {8, u"-1.5 $", false},
        {9, u"-$ 1.5", true},    {10, u"1.5 $-", false}, {11, u"$ 1.5-", true},
        {12, u"$ -1.5", true},   {13, u"1.5- $", false}, {14, u"($ 1.5)", true},
        {15, u"(1.5 $)", false}, {99, u"($1.5)", true},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order);
        CZTMoneyParser parser;
        parser.SetFormat(u".", u",", u"-", c.order, 0, u"$");
        const int expected = 0x04 | (c.symbolFirst ? 0x08 : 0);
        double value = Untouched;
        EXPECT_EQ(parser.Parse(QStringView(c.text), value), expected);
        EXPECT_EQ(value, -1.5);
        value = Untouched;
        EXPECT_EQ(parser.ParseLoose(QStringView(c.text), value), expected);
        EXPECT_EQ(value, -1.5);
    }
}

TEST(MoneyParser, PositiveOrders)
{
    struct OrderCase
    {
        int order;
        const char16_t *accepted;
        int result;
        const char16_t *rejected;
    };
    const OrderCase cases[] = {
        {0, u"$2", 0x2C, u"2$"},
        {1, u"2$", 0x24, u"$2"},
        {2, u"$ 2", 0x2C, u"2 $"},
        {3, u"2 $", 0x24, u"$ 2"},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order);
        CZTMoneyParser parser;
        parser.SetFormat(u".", u",", u"-", 1, c.order, u"$");
        double value = Untouched;
        EXPECT_EQ(parser.Parse(QStringView(c.accepted), value), c.result);
        EXPECT_EQ(value, 2.0);
        value = Untouched;
        EXPECT_EQ(parser.Parse(QStringView(c.rejected), value), 1);
        EXPECT_EQ(value, Untouched);
    }
}

TEST(MoneyParser, SymbolIsCutAndKept)
{
    CZTMoneyParser parser;
    parser.SetFormat(u",", u".", u"-", 8, 3, u"EUROXX");
    EXPECT_EQ(parser.GetCurrencySymbol(), u"EUROX");
    // The decimal separator "," and grouping "." hold no E: exponents stay allowed.
    double value = Untouched;
    EXPECT_EQ(parser.Parse(u"-1.234,5 EUROX", value), 0x14);
    EXPECT_EQ(value, -1234.5);
}

TEST(MoneyParser, CopiesParseAsTheirSource)
{
    auto source = std::make_unique<CZTMoneyParser>();
    source->SetFormat(u",", u".", u"-", 8, 3, u"\u20ac");
    CZTMoneyParser copy(*source);
    CZTMoneyParser assigned;
    assigned = *source;
    source.reset();
    for (const CZTMoneyParser *parser : {&copy, &assigned}) {
        double value = Untouched;
        EXPECT_EQ(parser->Parse(u"-1.234,5 \u20ac", value), 0x14);
        EXPECT_EQ(value, -1234.5);
        EXPECT_EQ(parser->GetCurrencySymbol(), u"\u20ac");
    }
    // A copy is independent: re-setting the copy leaves the other as it was.
    copy.SetFormat(u".", u",", u"-", 0, 0, u"$");
    double value = Untouched;
    EXPECT_EQ(assigned.Parse(u"$1", value), 1);
    EXPECT_EQ(copy.Parse(u"$1", value), 0x2C);
}

TEST(PercentParser, SymbolPlacement)
{
    CZTPercentParser parser;
    parser.SetFormat(u".", u",", u"-", 0, 0);
    double value = Untouched;
    EXPECT_EQ(parser.Parse(u"50%", value), 1);
    EXPECT_EQ(value, Untouched);
    EXPECT_EQ(parser.ParseLoose(u"50%", value), 0x24);
    EXPECT_EQ(value, 50.0);
    EXPECT_EQ(parser.Parse(u"%12.5", value), 0x0C);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(parser.Parse(u"(%12.5)", value), 0x0C);
    EXPECT_EQ(value, -12.5);
    // Percentages have no currency limit.
    EXPECT_EQ(parser.Parse(u"%1E+0", value), 1);
    EXPECT_EQ(parser.Parse(u"%1.0E+20", value), 0x2C);
    EXPECT_EQ(value, 1e20);

    CZTPercentParser after;
    after.SetFormat(u".", u",", u"-", 5, 1);
    EXPECT_EQ(after.Parse(u"50%", value), 0x24);
    EXPECT_EQ(value, 50.0);
    EXPECT_EQ(after.Parse(u"-50%", value), 0x24);
    EXPECT_EQ(value, -50.0);
}

TEST(Parsers, CurrencyFormsTruncate)
{
    struct CyCase
    {
        const char16_t *text;
        int result;
        int64_t cy;
    };
    const CyCase cases[] = {
        {u"1.23456", 0x04, 12345},
        {u"-1.23456", 0x04, -12345},
        {u"0.00009", 0x04, 0},
        {u"922337203685477", 0x24, 9223372036854769664}, // nearest double of the product
        {u"1.0E+300", 2, 77},
        {u"abc", 1, 77},
    };
    const CZTAmountParser parser = usAmount();
    for (const CyCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        int64_t cy = 77;
        EXPECT_EQ(parser.ParseCy(QStringView(c.text), cy), c.result);
        EXPECT_EQ(cy, c.cy);
        cy = 77;
        EXPECT_EQ(parser.ParseLooseCy(QStringView(c.text), cy), c.result);
        EXPECT_EQ(cy, c.cy);
    }
    const CZTMoneyParser money = dollarMoney();
    int64_t cy = 77;
    EXPECT_EQ(money.ParseCy(u"1.00$", cy), 1);
    EXPECT_EQ(cy, 77);
    EXPECT_EQ(money.ParseLooseCy(u"1.00$", cy), 0x24);
    EXPECT_EQ(cy, 10000);
    EXPECT_EQ(money.ParseCy(u"($2.5)", cy), 0x0C);
    EXPECT_EQ(cy, -25000);
}

TEST(Parsers, NarrowFormsUseTheAnsiCodePage)
{
    ASSERT_EQ(zt::platform::ansiCodePage(), QStringLiteral("windows-1252"));
    CZTMoneyParser money;
    money.SetFormat(u",", u".", u"-", 8, 3, u"\u20ac");
    double value = Untouched;
    // 0x80 is the euro sign in windows-1252.
    EXPECT_EQ(money.Parse("-1.234,5 \x80", value), 0x14);
    EXPECT_EQ(value, -1234.5);
    EXPECT_EQ(money.ParseLoose("12 \x80", value), 0x24);
    EXPECT_EQ(value, 12.0);
    int64_t cy = 0;
    EXPECT_EQ(money.ParseCy("0,12345 \x80", cy), 0x04);
    EXPECT_EQ(cy, 1234);
    EXPECT_EQ(money.ParseLooseCy("(0,5\x80)", cy), 0x04);
    EXPECT_EQ(cy, -5000);

    const CZTAmountParser amount = usAmount();
    EXPECT_EQ(amount.Parse("", value), 0x24);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(amount.ParseLoose("(7)", value), 0x24);
    EXPECT_EQ(value, -7.0);
}

TEST(Parsers, SetUpFromLocales)
{
    enum Kind { Amount, Money, Percent };
    struct LocaleCase
    {
        zt::platform::LCID lcid;
        Kind kind;
        const char16_t *text;
        int parse;
        int loose;
        double value;
    };
    const LocaleCase cases[] = {
        // en-US: numbers "-1.1", money "-$1.1" and "$1.1".
        {1033, Amount, u"-1,234.5", 0x14, 0x14, -1234.5},
        {1033, Amount, u"(5)", 1, 0x24, -5.0},
        {1033, Money, u"-$1,234.50", 0x1C, 0x1C, -1234.5},
        {1033, Money, u"$5", 0x2C, 0x2C, 5.0},
        {1033, Money, u"($5)", 1, 0x2C, -5.0},
        {1033, Money, u"5", 1, 1, 0},
        {1033, Percent, u"%5", 0x2C, 0x2C, 5.0},
        {1033, Percent, u"5%", 1, 0x24, 5.0},
        // de-DE: "1.234,5", money "-1,1 €" and "1,1 €".
        {1031, Amount, u"-1.234,5", 0x14, 0x14, -1234.5},
        {1031, Amount, u"1,234.5", 1, 1, 0},
        {1031, Money, u"-1.234,50 \u20ac", 0x14, 0x14, -1234.5},
        {1031, Money, u"5 \u20ac", 0x24, 0x24, 5.0},
        {1031, Money, u"\u20ac5", 1, 0x2C, 5.0},
        {1031, Percent, u"12,5 %", 0x04, 0x04, 12.5},
        {1031, Percent, u"-12,5 %", 0x04, 0x04, -12.5},
        // fr-FR: narrow no-break space for grouping.
        {1036, Amount, u"-1\u202f234,5", 0x14, 0x14, -1234.5},
        {1036, Amount, u"1 234,5", 1, 1, 0},
        {1036, Money, u"-1\u202f234,50 \u20ac", 0x14, 0x14, -1234.5},
        {1036, Percent, u"50 %", 0x24, 0x24, 50.0},
        // fr-CH: the money decimal separator differs from the number one.
        {4108, Amount, u"-1\u202f234,5", 0x14, 0x14, -1234.5},
        {4108, Money, u"-1\u202f234.50 CHF", 0x14, 0x14, -1234.5},
        {4108, Money, u"1234,50 CHF", 1, 1, 0},
        {4108, Percent, u"2,5 %", 0x04, 0x04, 2.5},
        // en-GB: money "-£1.1".
        {2057, Amount, u"-1,234.5", 0x14, 0x14, -1234.5},
        {2057, Money, u"-\u00a31,234.50", 0x1C, 0x1C, -1234.5},
        {2057, Money, u"\u00a35", 0x2C, 0x2C, 5.0},
        {2057, Money, u"(\u00a35)", 1, 0x2C, -5.0},
    };
    for (const LocaleCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lcid << " " << int(c.kind) << " "
                                        << QString::fromUtf16(c.text).toStdString());
        CZTAmountParser amount;
        CZTMoneyParser money;
        CZTPercentParser percent;
        CZTParser *parser = c.kind == Amount  ? static_cast<CZTParser *>(&amount)
                            : c.kind == Money ? static_cast<CZTParser *>(&money)
                                              : static_cast<CZTParser *>(&percent);
        parser->Init(c.lcid);
        double strict = Untouched;
        double loose = Untouched;
        EXPECT_EQ(parser->Parse(QStringView(c.text), strict), c.parse);
        EXPECT_EQ(parser->ParseLoose(QStringView(c.text), loose), c.loose);
        EXPECT_EQ(strict, isParseSuccess(c.parse) ? c.value : Untouched);
        EXPECT_EQ(loose, isParseSuccess(c.loose) ? c.value : Untouched);
    }
}

TEST(MoneyParser, SymbolsFromLocales)
{
    const std::pair<zt::platform::LCID, QString> symbols[] = {
        {1033, QStringLiteral("$")},      {1031, QStringLiteral("\u20ac")},
        {1036, QStringLiteral("\u20ac")}, {4108, QStringLiteral("CHF")},
        {2057, QStringLiteral("\u00a3")},
    };
    for (const auto &[lcid, symbol] : symbols) {
        CZTMoneyParser parser;
        parser.Init(lcid);
        EXPECT_EQ(parser.GetCurrencySymbol(), symbol) << lcid;
    }

    // Another symbol under a locale's money rules; re-setting a parser replaces all.
    CZTMoneyParser parser;
    parser.Init(1033);
    parser.SetLocaleFormat(u"EURO-X", 1031);
    EXPECT_EQ(parser.GetCurrencySymbol(), u"EURO-");
    double value = Untouched;
    EXPECT_EQ(parser.Parse(u"-1.234,50 EURO-", value), 0x14);
    EXPECT_EQ(value, -1234.5);
    EXPECT_EQ(parser.Parse(u"$5", value), 1);
}

TEST(Parsers, EmptyNegativeSignMakesSignPlacementsUnusable)
{
    struct SignCase
    {
        const char16_t *text;
        int loose;
        double value;
        const char *why;
    };
    const SignCase amountCases[] = {
        {u"5", 0x24, 5.0, "a plain number stays positive"},
        {u"(5)", 0x24, -5.0, "parentheses still mean negative"},
        {u"-5", 1, 0, "no sign is known, so \"-\" is just a character"},
    };
    CZTAmountParser fromFormat;
    fromFormat.SetFormat(u".", u",", u"", 1);
    // An unknown locale answers no texts at all, the negative sign among them.
    CZTAmountParser fromUnknownLocale;
    fromUnknownLocale.Init(0x7fff);
    ASSERT_TRUE(fromUnknownLocale.isSetUp());
    for (const SignCase &c : amountCases) {
        SCOPED_TRACE(testing::Message()
                     << QString::fromUtf16(c.text).toStdString() << ": " << c.why);
        for (const CZTAmountParser *parser : {&fromFormat, &fromUnknownLocale}) {
            double loose = Untouched;
            EXPECT_EQ(parser->ParseLoose(QStringView(c.text), loose), c.loose);
            EXPECT_EQ(loose, isParseSuccess(c.loose) ? c.value : Untouched);
        }
    }
    // Whatever placement the order names, a plain number reads as itself.
    for (int order = 0; order <= 4; ++order) {
        CZTAmountParser parser;
        parser.SetFormat(u".", u",", u"", order);
        double strict = Untouched;
        EXPECT_EQ(parser.Parse(u"5", strict), 0x24) << order;
        EXPECT_EQ(strict, 5.0) << order;
    }

    const SignCase moneyCases[] = {
        {u"$5", 0x2C, 5.0, "symbol first reads positive"},
        {u"5$", 0x24, 5.0, "symbol after reads positive"},
        {u"($5)", 0x2C, -5.0, "parentheses still mean negative"},
        {u"(5$)", 0x24, -5.0, "parentheses around a trailing symbol"},
        {u"$ 5", 0x2C, 5.0, "a blank after the symbol"},
    };
    for (int order = 0; order <= 15; ++order) {
        SCOPED_TRACE(order);
        CZTMoneyParser parser;
        parser.SetFormat(u".", u",", u"", order, 0, u"$");
        for (const SignCase &c : moneyCases) {
            SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
            double loose = Untouched;
            EXPECT_EQ(parser.ParseLoose(QStringView(c.text), loose), c.loose);
            EXPECT_EQ(loose, c.value);
        }
    }
}

TEST(Parsers, NeverAnswerSuccessWithAValueThatIsNotFinite)
{
    const QString zeros309(309, QChar(u'0'));
    struct Huge
    {
        QString text;
        int amount;
        double value;
        const char *why;
    };
    const Huge cases[] = {
        {QStringLiteral("1") + zeros309 + QStringLiteral(".E-309"), 0x24, 1.0,
         "integer digits past the 19th and a negative exponent"},
        {QStringLiteral("0.") + zeros309 + QStringLiteral("1E+310"), 0x04, 1.0,
         "fraction below every double and a positive exponent"},
        {QStringLiteral("0.") + zeros309 + QStringLiteral("1E-308"), 0x04, 0.0,
         "vanishes to zero, never infinity"},
        {QStringLiteral("1") + zeros309 + QStringLiteral("."), 1, 0, "more than any double holds"},
        {QStringLiteral("1.5E+400"), 1, 0, "an exponent past the double range"},
        {QStringLiteral("1.5E+613"), 1, 0, "an explicit exponent far past the double range"},
        {QStringLiteral("-1.E+323"), 1, 0, "a negative number with an overflowing exponent"},
        {QStringLiteral("1.5E+99999999999999999999"), 1, 0, "an exponent past every range"},
        {QStringLiteral("1.5E-99999999999999999999"), 0x04, 0.0, "a tiny number is zero"},
        {QStringLiteral("4.9E-324"), 0x04, 4.9e-324, "the smallest double keeps its value"},
        {QStringLiteral("1.5E+308"), 0x04, 1.5e308, "near the largest double"},
    };
    const CZTAmountParser amount = usAmount();
    for (const Huge &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.left(24).toStdString() << "...: " << c.why);
        double value = Untouched;
        EXPECT_EQ(amount.Parse(c.text, value), c.amount);
        if (isParseSuccess(c.amount)) {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_DOUBLE_EQ(value, c.value);
        } else {
            EXPECT_EQ(value, Untouched);
        }
    }

    // The money parser's range check must catch what is not a number as well.
    const CZTMoneyParser money = dollarMoney();
    double value = Untouched;
    EXPECT_EQ(money.Parse(QStringLiteral("$1") + zeros309 + QStringLiteral(".E-309"), value), 0x2C);
    EXPECT_EQ(value, 1.0);
    value = Untouched;
    EXPECT_EQ(money.Parse(QStringLiteral("$1") + zeros309 + QStringLiteral("."), value), 1);
    EXPECT_EQ(value, Untouched);
    EXPECT_EQ(money.Parse(QStringLiteral("$1.5E+20"), value), 2);
    EXPECT_EQ(value, Untouched);
    EXPECT_EQ(money.Parse(QStringLiteral("$1.5E+613"), value), 1);
    EXPECT_EQ(value, Untouched);
}

} // namespace ParserTest
