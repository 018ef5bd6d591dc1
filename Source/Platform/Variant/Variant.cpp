#include "Platform/Variant/Variant.h"

#include "Platform/Variant/VariantText_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>

#include <unicode/udat.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace zt::platform {

using varianttext::cleaned;
using varianttext::isVariantBidiMark;
using varianttext::isVariantBlank;

namespace {

struct Separators
{
    QString decimal;
    QString grouping;
    QString negative;
    QString currency;
};

std::optional<Separators> separators(LCID lcid)
{
    Separators s;
    if (!getLocaleInfo(lcid, LOCALE_SDECIMAL, s.decimal) ||
        !getLocaleInfo(lcid, LOCALE_STHOUSAND, s.grouping) ||
        !getLocaleInfo(lcid, LOCALE_SNEGATIVESIGN, s.negative) ||
        !getLocaleInfo(lcid, LOCALE_SCURRENCY, s.currency))
        return std::nullopt;
    return s;
}

std::optional<QString> decimalSeparator(LCID lcid)
{
    QString decimal;
    if (!getLocaleInfo(lcid, LOCALE_SDECIMAL, decimal))
        return std::nullopt;
    return decimal;
}

// printf's "%.<n>G" without the C library's locale: trailing zeros dropped, the
// exponent form from 10^n up and below 10^-4 with at least two exponent digits.
std::optional<QString> generalText(double value, int significantDigits, LCID lcid)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const std::optional<QString> decimal = decimalSeparator(lcid);
    if (!decimal)
        return std::nullopt;
    if (value == 0)
        value = 0; // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significantDigits);
    if (result.ec != std::errc())
        return std::nullopt;
    QString text;
    for (const char *p = buffer; p != result.ptr; ++p) {
        if (*p == '.')
            text += *decimal;
        else if (*p == 'e')
            text += u'E';
        else
            text += QLatin1Char(*p);
    }
    return text;
}

// A number read from text: digits (no leading zeros) times ten to the exponent.
struct DecimalNumber
{
    bool negative = false;
    QByteArray digits;
    int64_t exponent = 0;
};

// Whether `text` begins (or, with `atEnd`, ends) with a sign: "-", U+2212 or the locale's
// negative sign make the number negative, "+" positive; `length` is the sign's length.
bool signAtEdge(const QString &text, bool atEnd, const QString &localeNegative, qsizetype &length,
                bool &negative)
{
    const auto edgeIs = [&](const auto &sign) {
        return atEnd ? text.endsWith(sign) : text.startsWith(sign);
    };
    if (edgeIs(QChar(u'-')) || edgeIs(QChar(0x2212))) {
        length = 1;
        negative = true;
        return true;
    }
    if (edgeIs(QChar(u'+'))) {
        length = 1;
        negative = false;
        return true;
    }
    if (!localeNegative.isEmpty() && edgeIs(localeNegative)) {
        length = localeNegative.size();
        negative = true;
        return true;
    }
    return false;
}

bool groupingMatches(const QString &text, qsizetype at, const QString &grouping, qsizetype &length)
{
    if (grouping.isEmpty())
        return false;
    // A blank used for grouping is typed as any blank.
    if (grouping.size() == 1 && isVariantBlank(grouping[0])) {
        if (isVariantBlank(text[at])) {
            length = 1;
            return true;
        }
        return false;
    }
    if (QStringView(text).mid(at).startsWith(grouping)) {
        length = grouping.size();
        return true;
    }
    return false;
}

std::optional<DecimalNumber> readNumber(QStringView input, LCID lcid)
{
    const std::optional<Separators> seps = separators(lcid);
    if (!seps)
        return std::nullopt;
    const QString negativeSign = cleaned(seps->negative);
    QString text = cleaned(input);
    DecimalNumber number;
    bool signSeen = false;

    if (text.size() >= 2 && text.startsWith(u'(') && text.endsWith(u')')) {
        number.negative = true;
        signSeen = true;
        text = cleaned(QStringView(text).mid(1, text.size() - 2));
    }
    auto stripCurrency = [&] {
        if (seps->currency.isEmpty())
            return;
        if (text.startsWith(seps->currency))
            text = cleaned(QStringView(text).mid(seps->currency.size()));
        else if (text.endsWith(seps->currency))
            text = cleaned(QStringView(text).left(text.size() - seps->currency.size()));
    };
    stripCurrency();
    qsizetype signLength = 0;
    bool negative = false;
    if (!signSeen && signAtEdge(text, false, negativeSign, signLength, negative)) {
        number.negative = negative;
        signSeen = true;
        text = cleaned(QStringView(text).mid(signLength));
        stripCurrency();
    } else if (!signSeen && signAtEdge(text, true, negativeSign, signLength, negative)) {
        number.negative = negative;
        signSeen = true;
        text = cleaned(QStringView(text).left(text.size() - signLength));
        stripCurrency();
    }

    QByteArray digits;
    int64_t fractionDigits = 0;
    bool anyDigit = false;
    bool inFraction = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        qsizetype length = 0;
        if (c.isDigit()) {
            anyDigit = true;
            digits += char('0' + c.digitValue());
            if (inFraction)
                ++fractionDigits;
            ++i;
        } else if (!inFraction && !seps->decimal.isEmpty() &&
                   QStringView(text).mid(i).startsWith(seps->decimal)) {
            inFraction = true;
            i += seps->decimal.size();
        } else if (!inFraction && anyDigit && groupingMatches(text, i, seps->grouping, length)) {
            i += length;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    int64_t exponent = 0;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            exponentNegative = text[i] == u'-';
            ++i;
        }
        bool exponentDigit = false;
        while (i < text.size() && text[i].isDigit()) {
            exponentDigit = true;
            // Far beyond any double; keeps the sum below from overflowing.
            if (exponent < 1000000)
                exponent = exponent * 10 + text[i].digitValue();
            ++i;
        }
        if (!exponentDigit)
            return std::nullopt;
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits[firstNonZero] == '0')
        ++firstNonZero;
    number.digits = digits.mid(firstNonZero);
    number.exponent = exponent - fractionDigits;
    return number;
}

// The number times 10^scale rounded half to even, when it lies within [minimum, maximum].
std::optional<__int128> scaledInteger(const DecimalNumber &number, int scale, __int128 minimum,
                                      __int128 maximum)
{
    if (number.digits.isEmpty())
        return __int128(0);
    const int64_t shift = number.exponent + scale;
    const int64_t integerDigits = int64_t(number.digits.size()) + shift;
    if (integerDigits > 25)
        return std::nullopt;
    __int128 value = 0;
    for (int64_t k = 0; k < integerDigits; ++k) {
        const char digit = k < number.digits.size() ? number.digits[qsizetype(k)] : '0';
        value = value * 10 + (digit - '0');
    }
    if (integerDigits < int64_t(number.digits.size())) {
        // Rounding on the dropped digits.
        const qsizetype first = qsizetype(std::max<int64_t>(integerDigits, 0));
        const bool leadingZeroDropped = integerDigits < 0;
        const char roundDigit = leadingZeroDropped ? '0' : number.digits[first];
        bool restNonZero = false;
        for (qsizetype k = leadingZeroDropped ? first : first + 1; k < number.digits.size(); ++k)
            restNonZero = restNonZero || number.digits[k] != '0';
        if (roundDigit > '5' || (roundDigit == '5' && (restNonZero || (value & 1))))
            ++value;
    }
    if (number.negative)
        value = -value;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// The number in `text` times 10^scale, when it fits an Integer.
template <class Integer>
std::optional<Integer> integerFromText(QStringView text, LCID lcid, int scale)
{
    const std::optional<DecimalNumber> number = readNumber(text, lcid);
    if (!number)
        return std::nullopt;
    const std::optional<__int128> value = scaledInteger(
        *number, scale, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
    if (!value)
        return std::nullopt;
    return Integer(*value);
}

} // namespace

namespace varianttext {

bool isVariantBlank(QChar c)
{
    return c.isSpace() || c.unicode() == 0x00A0 || c.unicode() == 0x202F;
}

bool isVariantBidiMark(QChar c)
{
    return c.unicode() == 0x200E || c.unicode() == 0x200F || c.unicode() == 0x061C;
}

// Text without bidi marks and without blanks at either end.
QString cleaned(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isVariantBidiMark(c))
            out += c;
    qsizetype start = 0;
    qsizetype end = out.size();
    while (start < end && isVariantBlank(out[start]))
        ++start;
    while (end > start && isVariantBlank(out[end - 1]))
        --end;
    return out.mid(start, end - start);
}

} // namespace varianttext

// --- Numbers to text --------------------------------------------------------------------

std::optional<QString> textFromInt(int32_t value, LCID lcid)
{
    if (!decimalSeparator(lcid))
        return std::nullopt;
    return QString::number(value);
}

std::optional<QString> textFromUInt(uint32_t value, LCID lcid)
{
    if (!decimalSeparator(lcid))
        return std::nullopt;
    return QString::number(value);
}

std::optional<QString> textFromDouble(double value, LCID lcid)
{
    return generalText(value, 15, lcid);
}

std::optional<QString> textFromFloat(float value, LCID lcid)
{
    return generalText(double(value), 7, lcid);
}

std::optional<QString> textFromCurrency(int64_t value, LCID lcid)
{
    const std::optional<QString> decimal = decimalSeparator(lcid);
    if (!decimal)
        return std::nullopt;
    // Unsigned magnitude: the most negative value has no positive twin.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += *decimal + digits;
    }
    return text;
}

// --- Text to numbers --------------------------------------------------------------------

std::optional<double> doubleFromText(QStringView text, LCID lcid)
{
    const std::optional<DecimalNumber> number = readNumber(text, lcid);
    if (!number)
        return std::nullopt;
    if (number->digits.isEmpty())
        return 0.0;
    // Beyond these the value is surely infinite or zero; keeps the text short.
    const int64_t magnitude = number->exponent + number->digits.size();
    if (magnitude > 400)
        return std::nullopt;
    if (magnitude < -400)
        return 0.0;
    const QByteArray ascii = number->digits + 'e' + QByteArray::number(number->exponent);
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    if (!std::isfinite(value))
        return std::nullopt;
    if (!ok && value != 0)
        return std::nullopt;
    return number->negative ? -value : value;
}

std::optional<int32_t> intFromText(QStringView text, LCID lcid)
{
    return integerFromText<int32_t>(text, lcid, 0);
}

std::optional<int64_t> currencyFromDouble(double value)
{
    // The currency range, as the nearest doubles to its ends: outside it (and for NaN) none.
    constexpr double limit = 922337203685477.625;
    if (!(value > -limit && value < limit))
        return std::nullopt;
    // The default rounding of the floating point unit is half to even.
    return static_cast<int64_t>(std::nearbyint(value * 10000.0));
}

double doubleFromCurrency(int64_t value)
{
    return double(value) / 10000.0;
}

std::optional<int64_t> currencyFromText(QStringView text, LCID lcid)
{
    return integerFromText<int64_t>(text, lcid, 4);
}

} // namespace zt::platform
