#include "Corvalin/FieldDefs/QtLocaleInfo.h"

#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/DateTime/LocaleDateFormat.h"

#include <QString>

#include <array>
#include <cmath>

namespace kvx {

namespace qt_locale_info {

/// The settings of a number as a format or the locale gives them.
struct NumberShape
{
    int decimals = 2;
    int grouping = 3;
    QString thousands;
    QString decimal;
    int trailingZeros = CAmountStyle::tzKeep;
    int leadingDigits = 0;
};

template <std::size_t Size> QString SeparatorText(const std::array<char16_t, Size> &text)
{
    QString out;
    for (char16_t unit : text) {
        if (!unit)
            break;
        out.append(QChar(unit));
    }
    return out;
}

/// The digits of a non-negative number in a shape, without sign.
QString Digits(double magnitude, const NumberShape &shape)
{
    const int decimals = shape.decimals < 0 ? 0 : (shape.decimals > 9 ? 9 : shape.decimals);
    QString fixed = QString::number(magnitude, 'f', decimals);
    QString whole = fixed.section(QLatin1Char('.'), 0, 0);
    QString fraction = decimals > 0 ? fixed.section(QLatin1Char('.'), 1, 1) : QString();
    if (shape.trailingZeros != CAmountStyle::tzKeep) {
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (fraction.isEmpty() && shape.trailingZeros == CAmountStyle::tzKeepOne && decimals > 0)
            fraction = QStringLiteral("0");
    }
    if (whole == QLatin1String("0") && shape.leadingDigits < 0 && !fraction.isEmpty())
        whole.clear();
    while (shape.leadingDigits > 0 && whole.size() < shape.leadingDigits)
        whole.prepend(QLatin1Char('0'));
    if (shape.grouping > 0 && !shape.thousands.isEmpty()) {
        for (qsizetype at = whole.size() - shape.grouping; at > 0; at -= shape.grouping)
            whole.insert(at, shape.thousands);
    }
    return fraction.isEmpty() ? whole : whole + shape.decimal + fraction;
}

/// The members a number or money format defines, over the locale's own. Both formats name
/// these members with the same bits.
template <class Style> void TakeStyle(const Style &style, NumberShape &shape, int &negative)
{
    const std::int32_t given = style.m_members;
    if (given & Style::mDecimals)
        shape.decimals = style.m_decimals;
    if (given & Style::mGrouping)
        shape.grouping = style.m_grouping;
    if (given & Style::mThousandsSeparator)
        shape.thousands = SeparatorText(style.m_thousandsSeparator);
    if (given & Style::mDecimalSeparator)
        shape.decimal = SeparatorText(style.m_decimalSeparator);
    if (given & Style::mTrailingZeros)
        shape.trailingZeros = style.m_trailingZeros;
    if (given & Style::mLeadingDigits)
        shape.leadingDigits = style.m_leadingDigits;
    if (given & Style::mNegativeFormat)
        negative = style.m_negativeFormat;
}

NumberShape LocaleShape(const QLocale &locale)
{
    NumberShape shape;
    shape.thousands = locale.groupSeparator();
    shape.decimal = locale.decimalPoint();
    return shape;
}

/// A negative number in one of the five orders of number formats.
QString NegativeNumber(const QString &digits, int order)
{
    switch (order) {
    case 0:
        return QLatin1Char('(') + digits + QLatin1Char(')');
    case 2:
        return QStringLiteral("- ") + digits;
    case 3:
        return digits + QLatin1Char('-');
    case 4:
        return digits + QStringLiteral(" -");
    default:
        return QLatin1Char('-') + digits;
    }
}

/// A money amount in the positive or one of the negative orders of currency formats.
QString MoneyText(const QString &digits, const QString &symbol, bool negative, int positive,
                  int negativeOrder)
{
    if (!negative) {
        switch (positive) {
        case 1:
            return digits + symbol;
        case 2:
            return symbol + QLatin1Char(' ') + digits;
        case 3:
            return digits + QLatin1Char(' ') + symbol;
        default:
            return symbol + digits;
        }
    }
    const QString s = symbol;
    const QString n = digits;
    switch (negativeOrder) {
    case 0:
        return QLatin1Char('(') + s + n + QLatin1Char(')');
    case 1:
        return QLatin1Char('-') + s + n;
    case 2:
        return s + QLatin1Char('-') + n;
    case 3:
        return s + n + QLatin1Char('-');
    case 4:
        return QLatin1Char('(') + n + s + QLatin1Char(')');
    case 5:
        return QLatin1Char('-') + n + s;
    case 6:
        return n + QLatin1Char('-') + s;
    case 7:
        return n + s + QLatin1Char('-');
    case 8:
        return QLatin1Char('-') + n + QLatin1Char(' ') + s;
    case 9:
        return QLatin1Char('-') + s + QLatin1Char(' ') + n;
    case 10:
        return n + QLatin1Char(' ') + s + QLatin1Char('-');
    case 11:
        return s + QLatin1Char(' ') + n + QLatin1Char('-');
    case 12:
        return s + QStringLiteral(" -") + n;
    case 13:
        return n + QStringLiteral("- ") + s;
    case 14:
        return QStringLiteral("(") + s + QLatin1Char(' ') + n + QLatin1Char(')');
    case 15:
        return QLatin1Char('(') + n + QLatin1Char(' ') + s + QLatin1Char(')');
    default:
        return QLatin1Char('-') + s + n;
    }
}

QString OnlyDigits(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.isDigit())
            out.append(c);
    }
    return out;
}

} // namespace qt_locale_info

CQtLocaleInfo::CQtLocaleInfo(const QLocale &locale)
    : m_locale(locale)
{}

CQtLocaleInfo::~CQtLocaleInfo() = default;

const CQtLocaleInfo &CQtLocaleInfo::UserDefault()
{
    static const CQtLocaleInfo user;
    return user;
}

void CQtLocaleInfo::FormatName(QString &out, const QString &name, int format) const
{
    out = format >= 1 && format <= CNameStyle::lastNameFormat ? name.simplified() : name;
}

void CQtLocaleInfo::FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const
{
    namespace ql = qt_locale_info;
    ql::NumberShape shape = ql::LocaleShape(m_locale);
    QString symbol = m_locale.currencySymbol();
    int positive = 0;
    int negative = 1;
    if (style) {
        const std::int32_t given = style->m_members;
        ql::TakeStyle(*style, shape, negative);
        if (given & CMoneyStyle::mPositiveFormat)
            positive = style->m_positiveFormat;
        if (given & CMoneyStyle::mCurrencySymbol)
            symbol = ql::SeparatorText(style->m_currencySymbol);
    }
    const double value = static_cast<double>(amount) / 10000.0;
    out =
        ql::MoneyText(ql::Digits(std::fabs(value), shape), symbol, amount < 0, positive, negative);
}

void CQtLocaleInfo::FormatText(QString &out, const QString &text, int category) const
{
    const QString digits = qt_locale_info::OnlyDigits(text);
    out = text;
    switch (category) {
    case 2: // ZIP code
        if (digits.size() == 5)
            out = digits;
        break;
    case 3: // ZIP code +4
        if (digits.size() == 9)
            out = digits.left(5) + QLatin1Char('-') + digits.mid(5);
        break;
    case 4: // phone number
        if (digits.size() == 10)
            out = QLatin1Char('(') + digits.left(3) + QStringLiteral(") ") + digits.mid(3, 3) +
                  QLatin1Char('-') + digits.mid(6);
        else if (digits.size() == 7)
            out = digits.left(3) + QLatin1Char('-') + digits.mid(3);
        break;
    case 5: // social security number
        if (digits.size() == 9)
            out = digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') +
                  digits.mid(5);
        break;
    default:
        break;
    }
}

void CQtLocaleInfo::FormatAmount(QString &out, double value, CAmountStyle *style) const
{
    namespace ql = qt_locale_info;
    if (!std::isfinite(value)) {
        out.clear();
        return;
    }
    ql::NumberShape shape = ql::LocaleShape(m_locale);
    int negative = 1;
    if (style)
        ql::TakeStyle(*style, shape, negative);
    const QString digits = ql::Digits(std::fabs(value), shape);
    out = value < 0 ? ql::NegativeNumber(digits, negative) : digits;
}

void CQtLocaleInfo::FormatDate(QString &out, double date, const QString &format, bool) const
{
    // The locale's own names and pictures; the C locale formats as en-US.
    out = zt::platform::formatOleDate(date, format,
                                      zt::platform::lcidOfLocaleName(m_locale.name()));
}

} // namespace kvx
