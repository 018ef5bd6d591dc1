#include "Platform/Locale/NumberFormat.h"

#include <QtCore/QStringList>

#include <cstdint>

namespace zt::platform {

namespace {

/// A number text split into its parts: sign, integer digits and fraction digits.
struct NumberParts
{
    bool negative = false;
    QString whole;
    QString fraction;
};

bool splitNumberText(const QString &value, NumberParts &parts)
{
    qsizetype at = 0;
    if (at < value.size() && value[at] == u'-') {
        parts.negative = true;
        ++at;
    }
    bool point = false;
    bool anyDigit = false;
    for (; at < value.size(); ++at) {
        const QChar c = value[at];
        if (c >= u'0' && c <= u'9') {
            (point ? parts.fraction : parts.whole).append(c);
            anyDigit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return anyDigit;
}

/// Rounds the parts to `digits` fraction digits, half away from zero.
void roundParts(NumberParts &parts, int digits)
{
    const bool roundUp = parts.fraction.size() > digits && parts.fraction[digits] >= u'5';
    parts.fraction = parts.fraction.left(digits);
    while (parts.fraction.size() < digits)
        parts.fraction.append(u'0');
    if (roundUp) {
        QString all = parts.whole + parts.fraction;
        qsizetype at = all.size() - 1;
        for (; at >= 0; --at) {
            if (all[at] == u'9') {
                all[at] = u'0';
            } else {
                all[at] = QChar(all[at].unicode() + 1);
                break;
            }
        }
        if (at < 0)
            all.prepend(u'1');
        parts.whole = all.left(all.size() - digits);
        parts.fraction = all.right(digits);
    }
    qsizetype firstDigit = 0;
    while (firstDigit < parts.whole.size() - 1 && parts.whole[firstDigit] == u'0')
        ++firstDigit;
    parts.whole = parts.whole.mid(firstDigit);
    bool zero = parts.whole.isEmpty() || parts.whole == QLatin1String("0");
    for (QChar c : parts.fraction)
        zero = zero && c == u'0';
    if (zero)
        parts.negative = false; // a value that rounds to zero carries no sign
}

bool fieldsInRange(int digits, int leadingZero, int grouping, const QString &decimal,
                   const QString &thousand)
{
    return digits >= 0 && digits <= 9 && (leadingZero == 0 || leadingZero == 1) &&
           ((grouping >= 0 && grouping <= 9) || grouping == 32) &&
           decimal.size() <= MaxFormatSeparatorLength &&
           thousand.size() <= MaxFormatSeparatorLength;
}

/// The digits of the rounded parts without sign: grouped, with the separator and fraction.
QString shapeDigits(const NumberParts &parts, int digits, int leadingZero, int grouping,
                    const QString &decimal, const QString &thousand)
{
    QString whole = parts.whole;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (whole == QLatin1String("0") && leadingZero == 0 && digits > 0)
        whole.clear();
    if (grouping > 0 && !whole.isEmpty()) {
        const int first = grouping == 32 ? 3 : grouping;
        const int rest = grouping == 32 ? 2 : grouping;
        QString grouped;
        qsizetype end = whole.size();
        int size = first;
        while (end > size) {
            grouped.prepend(whole.mid(end - size, size));
            grouped.prepend(thousand);
            end -= size;
            size = rest;
        }
        grouped.prepend(whole.left(end));
        whole = grouped;
    }
    return digits > 0 ? whole + decimal + parts.fraction : whole;
}

QString negativeNumber(const QString &n, const QString &minus, int order)
{
    switch (order) {
    case 0:
        return QLatin1Char('(') + n + QLatin1Char(')');
    case 2:
        return minus + QLatin1Char(' ') + n;
    case 3:
        return n + minus;
    case 4:
        return n + QLatin1Char(' ') + minus;
    default:
        return minus + n;
    }
}

QString positiveMoney(const QString &n, const QString &s, int order)
{
    switch (order) {
    case 1:
        return n + s;
    case 2:
        return s + QLatin1Char(' ') + n;
    case 3:
        return n + QLatin1Char(' ') + s;
    default:
        return s + n;
    }
}

QString negativeMoney(const QString &n, const QString &s, const QString &m, int order)
{
    const QString b = QStringLiteral(" ");
    switch (order) {
    case 0:
        return u'(' + s + n + u')';
    case 1:
        return m + s + n;
    case 2:
        return s + m + n;
    case 3:
        return s + n + m;
    case 4:
        return u'(' + n + s + u')';
    case 5:
        return m + n + s;
    case 6:
        return n + m + s;
    case 7:
        return n + s + m;
    case 8:
        return m + n + b + s;
    case 9:
        return m + s + b + n;
    case 10:
        return n + b + s + m;
    case 11:
        return s + b + n + m;
    case 12:
        return s + b + m + n;
    case 13:
        return n + m + b + s;
    case 14:
        return u'(' + s + b + n + u')';
    default:
        return u'(' + n + b + s + u')';
    }
}

int intItem(LCID lcid, uint32_t item, bool &ok)
{
    QString text;
    if (!getLocaleInfo(lcid, item, text)) {
        ok = false;
        return 0;
    }
    bool read = false;
    const int value = text.toInt(&read);
    ok = ok && read;
    return value;
}

QString minusSign(LCID lcid)
{
    QString sign;
    if (!getLocaleInfo(lcid, LOCALE_SNEGATIVESIGN, sign) || sign.isEmpty())
        sign = QStringLiteral("-");
    return sign;
}

} // namespace

int groupingOfLocaleText(const QString &text)
{
    const QStringList parts = text.split(u';');
    bool ok = false;
    const int first = parts.value(0).toInt(&ok);
    if (!ok || first < 0 || first > 9)
        return -1;
    if (parts.size() >= 3 && parts.value(1) != QLatin1String("0")) {
        const int second = parts.value(1).toInt(&ok);
        return ok && first == 3 && second == 2 ? 32 : (ok && second == first ? first : -1);
    }
    return first;
}

bool localeNumberFormat(LCID lcid, NumberFormat &out)
{
    NumberFormat f;
    bool ok = true;
    f.digits = intItem(lcid, LOCALE_IDIGITS, ok);
    f.leadingZero = intItem(lcid, LOCALE_ILZERO, ok);
    f.negativeOrder = intItem(lcid, LOCALE_INEGNUMBER, ok);
    f.grouping = groupingOfLocaleText(localeInfo(lcid, LOCALE_SGROUPING));
    ok = ok && getLocaleInfo(lcid, LOCALE_SDECIMAL, f.decimalSeparator) &&
         getLocaleInfo(lcid, LOCALE_STHOUSAND, f.thousandSeparator) && f.grouping >= 0;
    if (ok)
        out = f;
    return ok;
}

bool localeCurrencyFormat(LCID lcid, CurrencyFormat &out)
{
    CurrencyFormat f;
    bool ok = true;
    f.digits = intItem(lcid, LOCALE_ICURRDIGITS, ok);
    f.leadingZero = intItem(lcid, LOCALE_ILZERO, ok);
    f.negativeOrder = intItem(lcid, LOCALE_INEGCURR, ok);
    f.positiveOrder = intItem(lcid, LOCALE_ICURRENCY, ok);
    f.grouping = groupingOfLocaleText(localeInfo(lcid, LOCALE_SMONGROUPING));
    ok = ok && getLocaleInfo(lcid, LOCALE_SMONDECIMALSEP, f.decimalSeparator) &&
         getLocaleInfo(lcid, LOCALE_SMONTHOUSANDSEP, f.thousandSeparator) &&
         getLocaleInfo(lcid, LOCALE_SCURRENCY, f.currencySymbol) && f.grouping >= 0;
    if (ok)
        out = f;
    return ok;
}

bool formatNumber(LCID lcid, const QString &value, const NumberFormat *format, QString &out)
{
    NumberFormat own;
    if (!format) {
        if (!localeNumberFormat(lcid, own))
            return false;
        format = &own;
    }
    const NumberFormat &f = *format;
    NumberParts parts;
    if (!fieldsInRange(f.digits, f.leadingZero, f.grouping, f.decimalSeparator,
                       f.thousandSeparator) ||
        f.negativeOrder < 0 || f.negativeOrder > 4 || !splitNumberText(value, parts))
        return false;
    const QString minus = minusSign(lcid);
    roundParts(parts, f.digits);
    const QString digits = shapeDigits(parts, f.digits, f.leadingZero, f.grouping,
                                       f.decimalSeparator, f.thousandSeparator);
    out = parts.negative ? negativeNumber(digits, minus, f.negativeOrder) : digits;
    return true;
}

bool formatCurrency(LCID lcid, const QString &value, const CurrencyFormat *format, QString &out)
{
    CurrencyFormat own;
    if (!format) {
        if (!localeCurrencyFormat(lcid, own))
            return false;
        format = &own;
    }
    const CurrencyFormat &f = *format;
    NumberParts parts;
    if (!fieldsInRange(f.digits, f.leadingZero, f.grouping, f.decimalSeparator,
                       f.thousandSeparator) ||
        f.negativeOrder < 0 || f.negativeOrder > 15 || f.positiveOrder < 0 ||
        f.positiveOrder > 3 || f.currencySymbol.size() > MaxCurrencySymbolLength ||
        !splitNumberText(value, parts))
        return false;
    const QString minus = minusSign(lcid);
    roundParts(parts, f.digits);
    const QString digits = shapeDigits(parts, f.digits, f.leadingZero, f.grouping,
                                       f.decimalSeparator, f.thousandSeparator);
    out = parts.negative ? negativeMoney(digits, f.currencySymbol, minus, f.negativeOrder)
                         : positiveMoney(digits, f.currencySymbol, f.positiveOrder);
    return true;
}

QString currencyValueText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    QString text = QString::number(magnitude / 10000u);
    text += u'.';
    text += QStringLiteral("%1").arg(magnitude % 10000u, 4, 10, QLatin1Char('0'));
    return negative ? u'-' + text : text;
}

} // namespace zt::platform
