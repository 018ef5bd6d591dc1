// The amount parser: digits, grouping and fraction, many significant digits, the negative
// placements, separators and sign cut to their lengths, a separator equal to another, and a
// separator holding "E" that switches the exponent off.

#include "Common/UtilityLib/ZTParser.h"
#include "ParserSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ParserAmountTest {

using namespace zt;
using namespace ParserSupport;

namespace {

/// One text, the expected result code and, on success, the expected value.
struct Case
{
    const char16_t *text;
    int result;
    double value;
    const char *why;
};

/// Expects the strict parse of the case's text by `parser` to give its result and, on success,
/// its value; a failure leaves the sentinel as it is.
void expectCase(const CZTAmountParser &parser, const Case &c)
{
    SCOPED_TRACE(testing::Message()
                 << "Parse \"" << QString::fromUtf16(c.text).toStdString() << "\": " << c.why);
    double value = Untouched;
    const int result = parser.Parse(QStringView(c.text), value);
    EXPECT_EQ(result, c.result);
    if (isParseSuccess(c.result))
        EXPECT_DOUBLE_EQ(value, c.value);
    else
        EXPECT_EQ(value, Untouched);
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
    for (const Case &c : cases)
        expectCase(parser, c);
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
    for (const Case &c : cases)
        expectCase(parser, c);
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
        expectParses(parser, c.text, c.parse, c.loose, c.value);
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

} // namespace kvx::test::ParserAmountTest
