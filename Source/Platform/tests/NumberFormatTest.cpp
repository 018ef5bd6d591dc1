#include "Platform/Locale/Locale.h"
#include "Platform/Locale/NumberFormat.h"
#include "Platform/Locale/ValueStyleText.h"

#include <gtest/gtest.h>

#include <unicode/unum.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace NumberFormatTest {

using namespace zt::platform;

namespace {

constexpr LCID EnUS = 1033;
constexpr LCID DeDE = 1031;
constexpr LCID FrFR = 1036;
constexpr LCID testLocales[] = {EnUS, DeDE, FrFR};

struct FormatCloser
{
    void operator()(UNumberFormat *f) const { unum_close(f); }
};

/// ICU's text of `value` by a decimal pattern in the locale.
QString icuText(const QString &pattern, LCID lcid, double value)
{
    const QByteArray locale = localeNameForLCID(lcid).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, FormatCloser> f(
        unum_open(UNUM_PATTERN_DECIMAL, reinterpret_cast<const UChar *>(pattern.utf16()),
                  int32_t(pattern.size()), locale.constData(), nullptr, &status));
    if (U_FAILURE(status))
        return QStringLiteral("<icu refused>");
    UChar buffer[128];
    const int32_t n = unum_formatDouble(f.get(), value, buffer, 128, nullptr, &status);
    return U_FAILURE(status) ? QStringLiteral("<icu failed>")
                             : QString(reinterpret_cast<const QChar *>(buffer), n);
}

} // namespace

TEST(NumberFormat, EveryNegativeNumberOrderWritesAsIcuWritesItsPattern)
{
    static const char16_t *const patterns[] = {
        u"#,##0.00;(#,##0.00)", u"#,##0.00;-#,##0.00",  u"#,##0.00;- #,##0.00",
        u"#,##0.00;#,##0.00-",  u"#,##0.00;#,##0.00 -",
    };
    int compared = 0;
    for (LCID lcid : testLocales) {
        NumberFormat format;
        ASSERT_TRUE(localeNumberFormat(lcid, format)) << lcid;
        for (int order = 0; order < 5; ++order) {
            const QString pattern = QString::fromUtf16(patterns[order]);
            if (negativeNumberOrderOfPattern(pattern, lcid) != order)
                continue; // ICU reads the pattern as another order
            format.negativeOrder = order;
            format.digits = 2;
            format.grouping = 3;
            format.leadingZero = 1;
            QString ours;
            ASSERT_TRUE(formatNumber(lcid, QStringLiteral("-1234567.891"), &format, ours));
            EXPECT_EQ(ours, icuText(pattern, lcid, -1234567.891)) << lcid << " order " << order;
            QString positive;
            ASSERT_TRUE(formatNumber(lcid, QStringLiteral("0.5"), &format, positive));
            EXPECT_EQ(positive, icuText(pattern, lcid, 0.5)) << lcid;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 15);
}

TEST(NumberFormat, EveryCurrencyOrderWritesAsIcuWritesItsPattern)
{
    static const char16_t *const positives[] = {u"¤#,##0.00", u"#,##0.00¤", u"¤ #,##0.00",
                                                u"#,##0.00 ¤"};
    static const char16_t *const negatives[] = {
        u"(¤#,##0.00)",  u"-¤#,##0.00",   u"¤-#,##0.00",  u"¤#,##0.00-",
        u"(#,##0.00¤)",  u"-#,##0.00¤",   u"#,##0.00-¤",  u"#,##0.00¤-",
        u"-#,##0.00 ¤",  u"-¤ #,##0.00",  u"#,##0.00 ¤-", u"¤ #,##0.00-",
        u"¤ -#,##0.00",  u"#,##0.00- ¤",  u"(¤ #,##0.00)", u"(#,##0.00 ¤)",
    };
    int compared = 0;
    for (LCID lcid : testLocales) {
        CurrencyFormat format;
        ASSERT_TRUE(localeCurrencyFormat(lcid, format)) << lcid;
        format.digits = 2;
        format.grouping = 3;
        for (int positive = 0; positive < 4; ++positive) {
            for (int negative = 0; negative < 16; ++negative) {
                const QString pattern = QString::fromUtf16(positives[positive]) + u';' +
                                        QString::fromUtf16(negatives[negative]);
                int p = -1;
                int n = -1;
                if (!currencyOrdersOfPattern(pattern, lcid, p, n) || p != positive ||
                    n != negative)
                    continue; // the CLDR shape and the Windows order do not agree
                format.positiveOrder = positive;
                format.negativeOrder = negative;
                QString ours;
                ASSERT_TRUE(formatCurrency(lcid, QStringLiteral("-1234.5678"), &format, ours));
                EXPECT_EQ(ours, icuText(pattern, lcid, -1234.5678))
                    << lcid << " " << pattern.toStdString();
                ASSERT_TRUE(formatCurrency(lcid, QStringLiteral("98765.4"), &format, ours));
                EXPECT_EQ(ours, icuText(pattern, lcid, 98765.4))
                    << lcid << " " << pattern.toStdString();
                ++compared;
            }
        }
    }
    // Every order was compared in each locale at least once.
    EXPECT_GE(compared, 3 * 16);
}

TEST(NumberFormat, FieldsOfTheFormat)
{
    NumberFormat format;
    format.decimalSeparator = QStringLiteral(".");
    format.thousandSeparator = QStringLiteral(",");
    struct Row
    {
        const char *value;
        int digits;
        int leadingZero;
        int grouping;
        int negative;
        const char *shown; // null: refused
    };
    const Row rows[] = {
        {"0.5", 2, 0, 3, 1, ".50"},
        {"-0.5", 1, 0, 3, 4, ".5 -"},
        {"0", 2, 0, 3, 1, ".00"},
        {"0", 0, 0, 3, 1, "0"},
        {"9.999", 2, 1, 3, 1, "10.00"},
        {"-999999.995", 2, 1, 3, 0, "(1,000,000.00)"},
        {"1234567.25", 1, 1, 32, 1, "12,34,567.3"},
        {"1234567", 0, 1, 0, 1, "1234567"},
        {"-0.001", 2, 1, 3, 1, "0.00"}, // rounds to zero: no sign
        {"12.", 2, 1, 3, 1, "12.00"},
        {".25", 2, 1, 3, 1, "0.25"},
        {"1e5", 2, 1, 3, 1, nullptr},
        {"1,5", 2, 1, 3, 1, nullptr},
        {"", 2, 1, 3, 1, nullptr},
        {"-", 2, 1, 3, 1, nullptr},
        {"1", 10, 1, 3, 1, nullptr},
        {"1", 2, 1, 10, 1, nullptr},
        {"-1", 2, 1, 3, 5, nullptr},
    };
    for (const Row &row : rows) {
        format.digits = row.digits;
        format.leadingZero = row.leadingZero;
        format.grouping = row.grouping;
        format.negativeOrder = row.negative;
        QString out = QStringLiteral("kept");
        const bool done = formatNumber(EnUS, QString::fromLatin1(row.value), &format, out);
        EXPECT_EQ(done, row.shown != nullptr) << row.value;
        EXPECT_EQ(out, row.shown ? QString::fromLatin1(row.shown) : QStringLiteral("kept"))
            << row.value;
    }
    EXPECT_EQ(groupingOfLocaleText(QStringLiteral("3;0")), 3);
    EXPECT_EQ(groupingOfLocaleText(QStringLiteral("3;2;0")), 32);
    EXPECT_EQ(groupingOfLocaleText(QStringLiteral("0")), 0);
}

TEST(NumberFormat, CurrencyValuesAreExactTextsWhateverTheirSize)
{
    EXPECT_EQ(currencyValueText(0), QStringLiteral("0.0000"));
    EXPECT_EQ(currencyValueText(-5), QStringLiteral("-0.0005"));
    EXPECT_EQ(currencyValueText(123456789), QStringLiteral("12345.6789"));
    EXPECT_EQ(currencyValueText(std::numeric_limits<std::int64_t>::max()),
              QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(currencyValueText(std::numeric_limits<std::int64_t>::min()),
              QStringLiteral("-922337203685477.5808"));
}

TEST(ValueStyleText, MoneyBeyondTheDoublesPrecisionKeepsItsCents)
{
    // Past 2^53 ten-thousandths a double no longer holds every cent: the largest value would
    // print as ...477.63.
    ValueStyleFields style;
    style.members = ValueStyleFields::Digits | ValueStyleFields::CurrencySymbol |
                    ValueStyleFields::PositiveOrder | ValueStyleFields::NegativeOrder;
    style.digits = 2;
    style.currencySymbol = QStringLiteral("$");
    style.positiveOrder = 0;
    style.negativeOrder = 1;
    EXPECT_EQ(formatMoneyText(EnUS, std::numeric_limits<std::int64_t>::max(), &style),
              QStringLiteral("$922,337,203,685,477.58"));
    EXPECT_EQ(formatMoneyText(EnUS, -std::numeric_limits<std::int64_t>::max(), &style),
              QStringLiteral("-$922,337,203,685,477.58"));
    // 2^53 + 1 ten-thousandths, to the last one.
    style.digits = 4;
    EXPECT_EQ(formatMoneyText(EnUS, (std::int64_t(1) << 53) + 1, &style),
              QStringLiteral("$900,719,925,474.0993"));
    EXPECT_EQ(formatMoneyText(DeDE, std::numeric_limits<std::int64_t>::min(), &style),
              QStringLiteral("#Overflow"));
}

TEST(ValueStyleText, TrailingZeroAndMinimumDigitsRules)
{
    struct Row
    {
        const char16_t *text;
        const char16_t *decimal;
        int mode;
        const char16_t *shown;
    };
    const Row rows[] = {
        {u"12.50", u".", 1, u"12.5"},     {u"12.00", u".", 1, u"12.0"},
        {u"12.00", u".", 2, u"12"},       {u"3.00", u".", 2, u"3"},
        {u"3.00", u".", 1, u"3.0"},       {u"(3.00 €)", u".", 2, u"(3 €)"},
        {u"-.50", u".", 1, u"-.5"},       {u"0.00", u".", 2, u"0"},
        {u"12,50 €", u",", 1, u"12,5 €"}, {u"12.50", u".", 0, u"12.50"},
        {u"12.50", u".", 3, u"12.50"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(trailingZeroRule(QString::fromUtf16(row.text), QString::fromUtf16(row.decimal),
                                   row.mode),
                  QString::fromUtf16(row.shown))
            << QString::fromUtf16(row.text).toStdString() << " mode " << row.mode;

    const QString dot = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(minimumDigitsRule(QStringLiteral("-12"), dot, comma, 5), QStringLiteral("-00012"));
    EXPECT_EQ(minimumDigitsRule(QStringLiteral("1234.56"), dot, comma, 5),
              QStringLiteral("01234"));
    EXPECT_EQ(minimumDigitsRule(QStringLiteral("1,234.56"), dot, comma, 5),
              QStringLiteral("01234"));
    EXPECT_EQ(minimumDigitsRule(QStringLiteral("(12)"), dot, comma, 3), QStringLiteral("(012)"));
    EXPECT_EQ(minimumDigitsRule(QStringLiteral(".5"), dot, comma, 2), QStringLiteral("00"));
    EXPECT_EQ(minimumDigitsRule(QStringLiteral("123456"), dot, comma, 3),
              QStringLiteral("123456"));
}

TEST(ValueStyleText, AmountsByStyleInThreeLocales)
{
    ValueStyleFields style;
    style.members = ValueStyleFields::Digits | ValueStyleFields::DecimalSeparator |
                    ValueStyleFields::TrailingZeros;
    style.digits = 2;
    style.trailingZeros = 2;
    struct Row
    {
        LCID lcid;
        const char16_t *decimal;
        double value;
        const char16_t *shown;
    };
    const Row rows[] = {
        {EnUS, u".", 3.0, u"3"},
        {EnUS, u".", 1234.5, u"1,234.5"},
        {DeDE, u",", 1234.5, u"1.234,5"},
        {FrFR, u",", -1234.5, u"-1\u202F234,5"},
        {EnUS, u"0", 3.0, u"3000"}, // a separator holding a digit: the rule stays out
        {EnUS, u".", 1e15, u"1,000,000,000,000,000"},
        {EnUS, u".", 1.5e15, u"#Overflow"},
        {EnUS, u".", -1.5e15, u"#Overflow"},
    };
    for (const Row &row : rows) {
        style.decimalSeparator = QString::fromUtf16(row.decimal);
        EXPECT_EQ(formatAmountText(row.lcid, row.value, &style), QString::fromUtf16(row.shown))
            << row.lcid << " " << row.value;
    }
    ValueStyleFields digits;
    digits.members = ValueStyleFields::LeadingDigits | ValueStyleFields::Digits;
    digits.digits = 2;
    digits.leadingDigits = 5;
    EXPECT_EQ(formatAmountText(EnUS, -12, &digits), QStringLiteral("-00012"));
    EXPECT_EQ(formatAmountText(EnUS, 1234.56, &digits), QStringLiteral("01234"));
    EXPECT_EQ(formatAmountText(EnUS, std::nan(""), &digits), QString());
}

} // namespace NumberFormatTest
