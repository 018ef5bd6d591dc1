#include "Platform/Locale/ValueStyleText.h"

#include "Platform/Locale/NumberFormat.h"

#include <cmath>
#include <limits>

namespace zt::platform {

namespace {

constexpr int32_t TrailingZeroBits =
    ValueStyleFields::TrailingZeros | ValueStyleFields::DecimalSeparator | ValueStyleFields::Digits;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool holdsDigit(const QString &text)
{
    for (QChar c : text)
        if (isDigit(c))
            return true;
    return false;
}

/// The style's number fields over a format of the locale (NumberFormat or CurrencyFormat).
template <class Format> void takeNumberFields(const ValueStyleFields &style, Format &f)
{
    const int32_t given = style.members;
    if (given & ValueStyleFields::Digits)
        f.digits = style.digits;
    if (given & ValueStyleFields::Grouping)
        f.grouping = style.grouping;
    if (given & ValueStyleFields::ThousandSeparator)
        f.thousandSeparator = style.thousandSeparator;
    if (given & ValueStyleFields::DecimalSeparator)
        f.decimalSeparator = style.decimalSeparator;
    if (given & ValueStyleFields::NegativeOrder)
        f.negativeOrder = style.negativeOrder;
    if (given & ValueStyleFields::LeadingDigits)
        f.leadingZero = style.leadingDigits == 0 ? 1 : 0;
}

/// Whether the trailing-zero rule applies to a text formatted by the style.
bool trailingZerosApply(const ValueStyleFields &style)
{
    return (style.members & TrailingZeroBits) == TrailingZeroBits && style.digits >= 1 &&
           !holdsDigit(style.decimalSeparator);
}

} // namespace

QString overflowText()
{
    return QStringLiteral("#Overflow");
}

QString formatMoneyText(LCID lcid, std::int64_t tenThousandths, const ValueStyleFields *style)
{
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0)
        lcid = userDefaultLCID(); // once for all the steps below
    if (tenThousandths == std::numeric_limits<std::int64_t>::min())
        return overflowText();
    // The exact digits of the value, with "." whatever the process's C locale says.
    const QString number = currencyValueText(tenThousandths);
    QString out;
    if (style) {
        CurrencyFormat f;
        localeCurrencyFormat(lcid, f);
        takeNumberFields(*style, f);
        if (style->members & ValueStyleFields::PositiveOrder)
            f.positiveOrder = style->positiveOrder;
        if (style->members & ValueStyleFields::CurrencySymbol)
            f.currencySymbol = style->currencySymbol;
        if (!formatCurrency(lcid, number, &f, out) && !formatCurrency(lcid, number, nullptr, out))
            return QString();
        if (trailingZerosApply(*style))
            out = trailingZeroRule(out, style->decimalSeparator, style->trailingZeros);
        return out;
    }
    formatCurrency(lcid, number, nullptr, out);
    return out;
}

QString formatAmountText(LCID lcid, double value, const ValueStyleFields *style)
{
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0)
        lcid = userDefaultLCID(); // once for all the steps below
    if (std::fabs(value) > 1e15)
        return overflowText();
    if (!std::isfinite(value))
        return QString();
    // Nine fraction digits in the invariant form; the format rounds them to its own.
    const QString number = QString::number(value, 'f', 9);
    QString out;
    if (!style) {
        formatNumber(lcid, number, nullptr, out);
        return out;
    }
    NumberFormat f;
    localeNumberFormat(lcid, f);
    takeNumberFields(*style, f);
    if (!formatNumber(lcid, number, &f, out) && !formatNumber(lcid, number, nullptr, out))
        return QString();
    const int minimum = style->leadingDigits;
    if (trailingZerosApply(*style) && minimum < 1)
        out = trailingZeroRule(out, style->decimalSeparator, style->trailingZeros);
    if ((style->members & ValueStyleFields::LeadingDigits) && minimum > 0)
        out = minimumDigitsRule(out, f.decimalSeparator, f.thousandSeparator, minimum);
    return out;
}

QString trailingZeroRule(const QString &text, const QString &decimalSeparator, int mode)
{
    if (mode != 1 && mode != 2)
        return text;
    qsizetype lastDigit = text.size() - 1;
    while (lastDigit >= 0 && !isDigit(text[lastDigit]))
        --lastDigit;
    if (lastDigit < 0)
        return text;
    const QString suffix = text.mid(lastDigit + 1);
    qsizetype prefixEnd = 0;
    while (prefixEnd < text.size() && !isDigit(text[prefixEnd]))
        ++prefixEnd;
    if (!decimalSeparator.isEmpty()) {
        const qsizetype separator = text.lastIndexOf(decimalSeparator, lastDigit);
        if (separator >= 0 && separator < prefixEnd)
            prefixEnd = separator;
    }
    const QString prefix = text.left(prefixEnd);
    QString number = text.mid(prefixEnd, lastDigit + 1 - prefixEnd);
    while (number.endsWith(u'0'))
        number.chop(1);
    if (mode == 1) {
        if (!decimalSeparator.isEmpty() && number.endsWith(decimalSeparator))
            number.append(u'0');
    } else {
        while (!number.isEmpty() && decimalSeparator.contains(number.back()))
            number.chop(1);
        if (number.isEmpty())
            number = QStringLiteral("0");
    }
    return prefix + number + suffix;
}

QString minimumDigitsRule(const QString &text, const QString &decimalSeparator,
                          const QString &thousandSeparator, int minimum)
{
    const qsizetype separator = decimalSeparator.isEmpty() ? -1 : text.indexOf(decimalSeparator);
    QString whole = separator < 0 ? text : text.left(separator);
    if (!thousandSeparator.isEmpty())
        whole.remove(thousandSeparator);
    for (const char16_t mark : {u')', u'(', u'-', u' '})
        whole.remove(QChar(mark));
    qsizetype prefixEnd = 0;
    while (prefixEnd < text.size() && !isDigit(text[prefixEnd]))
        ++prefixEnd;
    QString prefix = text.left(prefixEnd);
    qsizetype suffixStart = text.size();
    while (suffixStart > prefixEnd && !isDigit(text[suffixStart - 1]))
        --suffixStart;
    const QString suffix = text.mid(suffixStart);
    if (whole.isEmpty() && !decimalSeparator.isEmpty())
        prefix.remove(decimalSeparator);
    while (whole.size() < minimum)
        whole.prepend(u'0');
    return prefix + whole + suffix;
}

} // namespace zt::platform
