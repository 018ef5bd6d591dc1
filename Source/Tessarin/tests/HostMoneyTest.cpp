#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XVariant.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Locale.h"
#include "Tessarin/Outputs/ZTHostHolder.h"
#include "Tessarin/Services/HostNumbers.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kvx::test::HostMoneyTest {

using namespace zt::platform;

constexpr LCID EnUS = 1033;
constexpr LCID DeDE = 1031;
constexpr LCID FrFR = 1036;
constexpr std::int64_t overflow = std::numeric_limits<std::int64_t>::min();

class UserLocale
{
public:
    explicit UserLocale(LCID lcid)
        : m_former(userDefaultLCID())
    {
        setUserDefaultLCID(lcid);
    }
    ~UserLocale() { setUserDefaultLCID(m_former); }

private:
    LCID m_former;
};

template <std::size_t Size> void setText(std::array<char16_t, Size> &field, const QString &text)
{
    field.fill(0);
    for (qsizetype i = 0; i < text.size() && i < qsizetype(Size); ++i)
        field[std::size_t(i)] = text[i].unicode();
}

/// A money style that gives every setting.
CMoneyStyle fullMoneyStyle(int digits, const QString &decimal, const QString &thousands,
                           const QString &symbol, int positive, int negative)
{
    CMoneyStyle style(CMoneyStyle::AllMembers);
    style.m_decimals = std::int16_t(digits);
    style.m_grouping = 3;
    setText(style.m_decimalSeparator, decimal);
    setText(style.m_thousandsSeparator, thousands);
    setText(style.m_currencySymbol, symbol);
    style.m_positiveFormat = std::int16_t(positive);
    style.m_negativeFormat = std::int16_t(negative);
    style.m_trailingZeros = CAmountStyle::tzKeep;
    style.m_leadingDigits = 0;
    return style;
}

QString money(XLocaleInfo &locale, std::int64_t value, CMoneyStyle *style = nullptr)
{
    QString out;
    locale.FormatMoney(out, value, style);
    return out;
}

QString amount(XLocaleInfo &locale, double value, CAmountStyle *style = nullptr)
{
    QString out;
    locale.FormatAmount(out, value, style);
    return out;
}

TEST(HostMoney, MoneyInTheUsersLocale)
{
    CZTHostHolder host;
    XLocaleInfo &locale = *host.getLocaleInfo();
    struct Row
    {
        LCID lcid;
        std::int64_t value;
        const char16_t *shown;
    };
    const Row rows[] = {
        {EnUS, 123456789, u"$12,345.68"},
        {EnUS, -123456789, u"-$12,345.68"},
        {DeDE, 123456789, u"12.345,68 €"},
        {DeDE, -123456789, u"-12.345,68 €"},
        {FrFR, 123456789, u"12\u202F345,68 €"},
        {EnUS, overflow, u"#Overflow"},
        {DeDE, overflow, u"#Overflow"},
        {EnUS, std::numeric_limits<std::int64_t>::max(), u"$922,337,203,685,477.58"},
    };
    for (const Row &row : rows) {
        UserLocale user(row.lcid);
        EXPECT_EQ(money(locale, row.value), QString::fromUtf16(row.shown))
            << row.lcid << " " << row.value;
    }
}

TEST(HostMoney, TheEnginesOwnFormatterWritesWhatTheHostWrites)
{
    CZTHostHolder host;
    CMoneyStyle euro = fullMoneyStyle(2, QStringLiteral(","), QStringLiteral("."),
                                      QStringLiteral("EUR"), 3, 8);
    CMoneyStyle partial(CMoneyStyle::mDecimals | CMoneyStyle::mCurrencySymbol);
    partial.m_decimals = 3;
    setText(partial.m_currencySymbol, QStringLiteral("CHF"));
    CAmountStyle grouped(CAmountStyle::mDecimals | CAmountStyle::mDecimalSeparator |
                         CAmountStyle::mTrailingZeros | CAmountStyle::mNegativeFormat);
    grouped.m_decimals = 3;
    setText(grouped.m_decimalSeparator, QStringLiteral("."));
    grouped.m_trailingZeros = CAmountStyle::tzKeepOne;
    grouped.m_negativeFormat = 0;
    CAmountStyle padded(CAmountStyle::mLeadingDigits | CAmountStyle::mDecimals);
    padded.m_leadingDigits = 6;
    padded.m_decimals = 2;
    for (LCID lcid : {EnUS, DeDE, FrFR}) {
        UserLocale user(lcid);
        const CQtLocaleInfo engine(QLocale(localeNameForLCID(lcid)));
        for (CMoneyStyle *style : {static_cast<CMoneyStyle *>(nullptr), &euro, &partial})
            for (std::int64_t value : {std::int64_t(0), std::int64_t(-98765432109),
                                       std::int64_t(5), overflow}) {
                QString fromEngine;
                engine.FormatMoney(fromEngine, value, style);
                EXPECT_EQ(money(*host.getLocaleInfo(), value, style), fromEngine)
                    << lcid << " " << value;
                EXPECT_FALSE(fromEngine.isEmpty());
            }
        for (CAmountStyle *style : {static_cast<CAmountStyle *>(nullptr), &grouped, &padded})
            for (double value : {0.0, -1234.5, 0.125, 2e15}) {
                QString fromEngine;
                engine.FormatAmount(fromEngine, value, style);
                EXPECT_EQ(amount(*host.getLocaleInfo(), value, style), fromEngine)
                    << lcid << " " << value;
            }
    }
}

TEST(HostMoney, AmountsTheirOverflowAndTheirStylesRules)
{
    UserLocale english(EnUS);
    CZTHostHolder host;
    XLocaleInfo &locale = *host.getLocaleInfo();
    EXPECT_EQ(amount(locale, 1e15), QStringLiteral("1,000,000,000,000,000.00"));
    EXPECT_EQ(amount(locale, 1.5e15), QStringLiteral("#Overflow"));
    EXPECT_EQ(amount(locale, -2.5), QStringLiteral("-2.50"));

    CAmountStyle zeros(CAmountStyle::mDecimals | CAmountStyle::mDecimalSeparator |
                       CAmountStyle::mTrailingZeros);
    zeros.m_decimals = 2;
    setText(zeros.m_decimalSeparator, QStringLiteral("."));
    zeros.m_trailingZeros = CAmountStyle::tzRemoveAll;
    EXPECT_EQ(amount(locale, 3.0, &zeros), QStringLiteral("3"));
    zeros.m_trailingZeros = CAmountStyle::tzKeepOne;
    EXPECT_EQ(amount(locale, 3.0, &zeros), QStringLiteral("3.0"));
    setText(zeros.m_decimalSeparator, QStringLiteral("5"));
    EXPECT_EQ(amount(locale, 3.0, &zeros), QStringLiteral("3500"));

    CAmountStyle digits(CAmountStyle::mLeadingDigits | CAmountStyle::mDecimals);
    digits.m_leadingDigits = 5;
    digits.m_decimals = 2;
    EXPECT_EQ(amount(locale, -12, &digits), QStringLiteral("-00012"));
    EXPECT_EQ(amount(locale, 1234.56, &digits), QStringLiteral("01234"));

    CMoneyStyle cents = fullMoneyStyle(2, QStringLiteral("."), QStringLiteral(","),
                                       QStringLiteral("$"), 0, 1);
    cents.m_trailingZeros = CAmountStyle::tzRemoveAll;
    EXPECT_EQ(money(locale, 30000, &cents), QStringLiteral("$3"));
    cents.m_trailingZeros = CAmountStyle::tzKeepOne;
    EXPECT_EQ(money(locale, 30000, &cents), QStringLiteral("$3.0"));
    EXPECT_EQ(money(locale, 125000, &cents), QStringLiteral("$12.5"));
    // A style the locale cannot format by (nine digits at most): the locale's own format.
    CMoneyStyle tooMany = fullMoneyStyle(12, QStringLiteral("."), QStringLiteral(","),
                                         QStringLiteral("$"), 0, 1);
    EXPECT_EQ(money(locale, 125000, &tooMany), QStringLiteral("$12.50"));
}

TEST(HostMoney, ExportsWriteTheLocalesNumberSeparatorAndNoGrouping)
{
    CZTHostHolder host;
    XLocaleInfo &locale = *host.getLocaleInfo();
    CMoneyStyle style = fullMoneyStyle(2, QStringLiteral("."), QStringLiteral(","),
                                       QStringLiteral("$"), 0, 1);
    struct Row
    {
        LCID lcid;
        const char16_t *shown;
    };
    for (const Row &row : {Row{EnUS, u"$1234567.00"}, Row{DeDE, u"$1234567,00"},
                           Row{FrFR, u"$1234567,00"}}) {
        UserLocale user(row.lcid);
        QString out;
        locale.FormatMoneyForExport(out, 12345670000, &style);
        EXPECT_EQ(out, QString::fromUtf16(row.shown)) << row.lcid;
        locale.FormatMoneyForExport(out, 12345670000, nullptr);
        EXPECT_EQ(out, money(locale, 12345670000)) << row.lcid;
    }
}

TEST(HostMoney, MoneyTypedWithTheDollarOrTheEuroSignAndBeyondTheRange)
{
    CZTHostHolder host;
    XLocaleInfo &locale = *host.getLocaleInfo();
    struct Row
    {
        LCID lcid;
        const char16_t *text;
        std::int64_t value;
    };
    const Row rows[] = {
        {DeDE, u"$12,50", 125000},       {DeDE, u"12,50 €", 125000},
        {EnUS, u"€12.50", 125000},       {EnUS, u"$1,234.50", 12345000},
        {FrFR, u"12,50 €", 125000},      {FrFR, u"$12,50", 125000},
        {EnUS, u"-$2.00", -20000},       {EnUS, u"1000000000000000000", overflow},
        {DeDE, u"  7  ", 70000},
    };
    for (const Row &row : rows) {
        UserLocale user(row.lcid);
        std::int64_t value = 0;
        EXPECT_TRUE(locale.ParseMoney(QString::fromUtf16(row.text), value, nullptr))
            << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(value, row.value) << QString::fromUtf16(row.text).toStdString();
    }
    UserLocale english(EnUS);
    std::int64_t value = 0;
    ASSERT_TRUE(locale.ParseMoney(QStringLiteral("1000000000000000000.00"), value, nullptr));
    EXPECT_EQ(value, overflow);
    EXPECT_EQ(money(locale, value), QStringLiteral("#Overflow"));
    EXPECT_FALSE(locale.ParseMoney(QStringLiteral("twelve"), value, nullptr));

    // A style's own symbol and separators.
    CMoneyStyle franc = fullMoneyStyle(2, QStringLiteral(","), QStringLiteral("'"),
                                       QStringLiteral("CHF"), 2, 9);
    ASSERT_TRUE(locale.ParseMoney(QStringLiteral("CHF 1'234,50"), value, &franc));
    EXPECT_EQ(value, 12345000);
    // The style's symbol with the user's money settings.
    ASSERT_TRUE(locale.ParseMoney(QStringLiteral("CHF1,234.50"), value, &franc));
    EXPECT_EQ(value, 12345000);
}

TEST(HostMoney, AmountsAndPercentagesTyped)
{
    CZTHostHolder host;
    XLocaleInfo &locale = *host.getLocaleInfo();
    UserLocale german(DeDE);
    double read = 0;
    EXPECT_TRUE(locale.ParseAmount(QStringLiteral("1.234,5"), read, nullptr));
    EXPECT_EQ(read, 1234.5);
    CAmountStyle style(CAmountStyle::mDecimalSeparator | CAmountStyle::mThousandsSeparator |
                       CAmountStyle::mNegativeFormat);
    setText(style.m_decimalSeparator, QStringLiteral("."));
    setText(style.m_thousandsSeparator, QStringLiteral(" "));
    style.m_negativeFormat = 0;
    EXPECT_TRUE(locale.ParseAmount(QStringLiteral("(1 234.5)"), read, &style));
    EXPECT_EQ(read, -1234.5);
    EXPECT_FALSE(locale.ParseAmount(QStringLiteral("abc"), read, &style));
    std::int64_t percent = 0;
    EXPECT_TRUE(locale.ParsePercent(QStringLiteral("12,5 %  "), percent));
    EXPECT_EQ(percent, 125000);
    EXPECT_FALSE(locale.ParsePercent(QStringLiteral("twelve %"), percent));
    EXPECT_EQ(CHostNumbers::CurrencyOfDouble(922337203685477.625), CHostNumbers::OverflowMarker);
    // Halves of a ten-thousandth go to the even neighbour.
    EXPECT_EQ(CHostNumbers::CurrencyOfDouble(1.03125), 10312);
    EXPECT_EQ(CHostNumbers::CurrencyOfDouble(-1.09375), -10938);
    EXPECT_EQ(CHostNumbers::CurrencyOfDouble(std::nan("")), CHostNumbers::OverflowMarker);
}

TEST(HostMoney, AProjectMadeWithTheHostShowsItsFieldsThroughIt)
{
    UserLocale german(DeDE);
    CZTHostHolder host;
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    {
        COrgGenerator generator(*project, 30);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        const std::vector<CFieldDef *> &fields = generator.Fields().Fields();
        CFieldDef *salary = fields[COrgFields::salaryField];
        ASSERT_EQ(salary->FieldType(), 3);
        int shown = 0;
        for (CPosition *box : generator.Boxes()) {
            for (CFieldDef *field : fields) {
                const int type = field->FieldType();
                if (type != 3 && type != 4)
                    continue;
                CFieldVal *value = box_field_value::ValueOf(box, field);
                XVariant stored;
                if (!value || !value->GetValue(stored) ||
                    (stored.GetKind() != xvMoney && stored.GetKind() != xvAmount))
                    continue;
                QString expected;
                if (type == 3) {
                    XPropAuto<CMoneyStyleProp> style;
                    host.getLocaleInfo()->FormatMoney(expected, stored.GetMoney(),
                                                      field->GetProp(&style, false) ? &style
                                                                                    : nullptr);
                    EXPECT_TRUE(expected.contains(u'€')) << expected.toStdString();
                } else {
                    XPropAuto<CAmountStyleProp> style;
                    host.getLocaleInfo()->FormatAmount(expected, stored.GetDouble(),
                                                       field->GetProp(&style, false) ? &style
                                                                                     : nullptr);
                }
                XVariant text(stored);
                ASSERT_TRUE(field->FormatValue(text));
                EXPECT_EQ(text.GetText(), expected);
                ++shown;
            }
        }
        EXPECT_GT(shown, 30);
    }
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::HostMoneyTest
