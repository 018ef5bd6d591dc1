// The money and percent parsers: dollar texts, every negative and positive order, the symbol
// cut and kept, copies that parse as their source, the percent symbol's placement, and the
// symbols of locales.

#include "Common/UtilityLib/ZTParser.h"
#include "ParserSupport.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace kvx::test::ParserMoneyTest {

using namespace zt;
using namespace ParserSupport;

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
        expectParses(parser, c.text, c.parse, c.loose, c.value);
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

} // namespace kvx::test::ParserMoneyTest
