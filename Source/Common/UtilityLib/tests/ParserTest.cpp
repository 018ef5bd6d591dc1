// What every number parser shares: an unset parser, null texts, the currency and narrow forms,
// set-up from locales, an empty negative sign, and never a success with a value that is not
// finite. Amounts are ParserAmountTest's, money and percentages ParserMoneyTest's.

#include "Common/UtilityLib/ZTParser.h"
#include "ParserSupport.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::ParserTest {

using namespace zt;
using namespace ParserSupport;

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
        expectParses(*parser, c.text, c.parse, c.loose, c.value);
    }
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

} // namespace kvx::test::ParserTest
