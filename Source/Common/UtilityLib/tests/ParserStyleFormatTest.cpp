// Parsers set up from a field's amount or money style: what the style defines wins, the rest
// comes from the user's default locale.

#include "Common/UtilityLib/ZTParser.h"
#include "ParserSupport.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

namespace ParserStyleFormatTest {

using namespace zt;

namespace {

using kvx::test::ParserSupport::Untouched;

// Makes de-DE the user's default locale for one test: numbers "-1.234,5", money "-1.234,50 €".
class GermanUser
{
public:
    GermanUser() { zt::platform::setUserDefaultLCID(1031); }
    ~GermanUser() { zt::platform::setUserDefaultLCID(0); }
    GermanUser(const GermanUser &) = delete;
    GermanUser &operator=(const GermanUser &) = delete;
};

struct StyleCase
{
    const char *why;
    ZTStyleFormat style;
    const char16_t *text;
    int parse;
    int loose;
    double value;
};

void expectCase(const CZTParser &parser, const StyleCase &c)
{
    SCOPED_TRACE(testing::Message()
                 << c.why << ": \"" << QString::fromUtf16(c.text).toStdString() << "\"");
    kvx::test::ParserSupport::expectParses(parser, c.text, c.parse, c.loose, c.value);
}

ZTStyleFormat style(int32_t members, const char16_t *grouping, const char16_t *decimal,
                    int negativeOrder = 0, int positiveOrder = 0, const char16_t *symbol = u"")
{
    ZTStyleFormat format;
    format.members = members;
    format.groupingSeparator = QString::fromUtf16(grouping);
    format.decimalSeparator = QString::fromUtf16(decimal);
    format.negativeOrder = negativeOrder;
    format.positiveOrder = positiveOrder;
    format.currencySymbol = QString::fromUtf16(symbol);
    return format;
}

} // namespace

TEST(ParserStyleFormat, AmountStyleOverridesTheUserLocale)
{
    GermanUser german;
    using F = ZTStyleFormat;
    const StyleCase cases[] = {
        {"nothing defined: the locale's separators and order", style(0, u"x", u"y", 3), u"-1.234,5",
         0x14, 0x14, -1234.5},
        {"both separators defined", style(F::GroupingSeparator | F::DecimalSeparator, u",", u"."),
         u"1,234.5", 0x14, 0x14, 1234.5},
        {"both separators defined: the locale's form fails",
         style(F::GroupingSeparator | F::DecimalSeparator, u",", u"."), u"1.234,5", 1, 1, 0},
        {"only the grouping defined", style(F::GroupingSeparator, u"'", u"."), u"1'234,5", 0x14,
         0x14, 1234.5},
        {"only the decimal separator defined", style(F::DecimalSeparator, u"'", u"/"), u"1.234/5",
         0x14, 0x14, 1234.5},
        {"negative order 3 puts the sign behind", style(F::NegativeOrder, u"", u"", 3), u"1,5-",
         0x04, 0x04, -1.5},
        {"negative order 3: a leading sign is not a number", style(F::NegativeOrder, u"", u"", 3),
         u"-1,5", 1, 0x04, -1.5},
        {"negative order 0 reads brackets", style(F::NegativeOrder, u"", u"", 0), u"(7)", 0x24,
         0x24, -7.0},
    };
    for (const StyleCase &c : cases) {
        CZTAmountParser parser;
        parser.SetStyleFormat(c.style);
        EXPECT_TRUE(parser.isSetUp());
        expectCase(parser, c);
    }
}

TEST(ParserStyleFormat, MoneyStyleOverridesTheUserLocale)
{
    GermanUser german;
    using F = ZTStyleFormat;
    const int32_t dollarStyle = F::GroupingSeparator | F::DecimalSeparator | F::NegativeOrder |
                                F::PositiveOrder | F::CurrencySymbol;
    const StyleCase cases[] = {
        {"nothing defined: the locale's money settings", style(0, u"x", u"y", 0, 0, u"$"),
         u"-1.234,50 \u20ac", 0x14, 0x14, -1234.5},
        {"every member defined", style(dollarStyle, u",", u".", 0, 0, u"$"), u"($1,234.50)", 0x1C,
         0x1C, -1234.5},
        {"every member defined: positive", style(dollarStyle, u",", u".", 0, 0, u"$"), u"$5", 0x2C,
         0x2C, 5.0},
        {"only the symbol defined", style(F::CurrencySymbol, u"", u"", 0, 0, u"CHF"),
         u"-1.234,50 CHF", 0x14, 0x14, -1234.5},
        {"only the symbol defined: the locale's symbol is no longer read",
         style(F::CurrencySymbol, u"", u"", 0, 0, u"CHF"), u"5 \u20ac", 1, 1, 0},
        {"only the positive order defined: symbol first",
         style(F::PositiveOrder, u"", u"", 0, 0, u""), u"\u20ac5", 0x2C, 0x2C, 5.0},
        {"only the positive order defined: the locale's placement is loose only",
         style(F::PositiveOrder, u"", u"", 0, 0, u""), u"5 \u20ac", 1, 0x24, 5.0},
    };
    for (const StyleCase &c : cases) {
        CZTMoneyParser parser;
        parser.SetStyleFormat(c.style);
        EXPECT_TRUE(parser.isSetUp());
        EXPECT_EQ(parser.GetCurrencySymbol(), QString()) << "the own symbol stays as it was";
        expectCase(parser, c);
    }
}

TEST(ParserStyleFormat, NegativeSignIsAlwaysTheMinus)
{
    // A locale whose own sign differs does not change what a style set-up reads.
    CZTAmountParser parser;
    parser.SetFormat(u".", u",", u"~", 1);
    double value = Untouched;
    EXPECT_EQ(parser.Parse(QStringView(u"~2"), value), 0x24);
    ZTStyleFormat format = style(ZTStyleFormat::GroupingSeparator |
                                     ZTStyleFormat::DecimalSeparator | ZTStyleFormat::NegativeOrder,
                                 u",", u".", 1);
    parser.SetStyleFormat(format);
    value = Untouched;
    EXPECT_EQ(parser.Parse(QStringView(u"~2"), value), 1);
    EXPECT_EQ(parser.Parse(QStringView(u"-2"), value), 0x24);
    EXPECT_EQ(value, -2.0);
}

} // namespace ParserStyleFormatTest
