#include "Platform/Variant/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>

#include <unicode/udat.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace zt::platform {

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

// A number read from text: digits (no leading zeros) times ten to the exponent.
struct DecimalNumber
{
    bool negative = false;
    QByteArray digits;
    int64_t exponent = 0;
};

// Whether `text` begins (or, with `atEnd`, ends) with a sign: "-", U+2212 or the locale's
// negative sign make the number negative, "+" positive; `length` is the sign's length.
bool signAtEdge(const QString &text, bool atEnd, const QString &localeNegative,
                qsizetype &length, bool &negative)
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

// --- Dates -----------------------------------------------------------------------------

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

struct DateNames
{
    QStringList months, shortMonths, weekdays, shortWeekdays;
    QString am = QStringLiteral("AM"), pm = QStringLiteral("PM");
};

QStringList icuSymbols(const UDateFormat *f, UDateFormatSymbolType type)
{
    QStringList out;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = udat_countSymbols(f, type);
    for (int32_t i = 0; i < count; ++i) {
        UChar buffer[128];
        status = U_ZERO_ERROR;
        const int32_t n = udat_getSymbols(f, type, i, buffer, 128, &status);
        out << (U_FAILURE(status) ? QString()
                                  : QString(reinterpret_cast<const QChar *>(buffer), n));
    }
    return out;
}

DateNames dateNames(LCID lcid)
{
    DateNames names;
    const QByteArray locale = localeNameForLCID(lcid).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat *f =
        udat_open(UDAT_SHORT, UDAT_SHORT, locale.constData(), nullptr, -1, nullptr, -1, &status);
    if (U_SUCCESS(status) && f) {
        names.months = icuSymbols(f, UDAT_MONTHS);
        names.shortMonths = icuSymbols(f, UDAT_SHORT_MONTHS);
        names.weekdays = icuSymbols(f, UDAT_WEEKDAYS);            // [0] is empty
        names.shortWeekdays = icuSymbols(f, UDAT_SHORT_WEEKDAYS); // [0] is empty
    }
    if (f)
        udat_close(f);
    QString text;
    if (getLocaleInfo(lcid, LOCALE_S1159, text) && !text.isEmpty())
        names.am = text;
    if (getLocaleInfo(lcid, LOCALE_S2359, text) && !text.isEmpty())
        names.pm = text;
    return names;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// Renders a Windows date or time picture.
QString renderPicture(const QString &picture, const OleDateParts &p, const DateNames &names)
{
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        if (c == u'\'') {
            const qsizetype end = picture.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? picture.size() : end;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        switch (c.unicode()) {
        case u'd':
            if (run >= 4)
                out += names.weekdays.value(p.weekday + 1);
            else if (run == 3)
                out += names.shortWeekdays.value(p.weekday + 1);
            else
                out += run == 2 ? twoDigits(p.day) : QString::number(p.day);
            break;
        case u'M':
            if (run >= 4)
                out += names.months.value(p.month - 1);
            else if (run == 3)
                out += names.shortMonths.value(p.month - 1);
            else
                out += run == 2 ? twoDigits(p.month) : QString::number(p.month);
            break;
        case u'y':
            out += run <= 2 ? twoDigits(p.year % 100)
                            : QString::number(p.year).rightJustified(4, u'0');
            break;
        case u'h':
            out += run >= 2 ? twoDigits(hour12) : QString::number(hour12);
            break;
        case u'H':
            out += run >= 2 ? twoDigits(p.hour) : QString::number(p.hour);
            break;
        case u'm':
            out += run >= 2 ? twoDigits(p.minute) : QString::number(p.minute);
            break;
        case u's':
            out += run >= 2 ? twoDigits(p.second) : QString::number(p.second);
            break;
        case u't':
            out += run >= 2 ? (p.hour < 12 ? names.am : names.pm)
                            : (p.hour < 12 ? names.am : names.pm).left(1);
            break;
        case u'g':
            break; // the era is not shown: dates are Gregorian
        default:
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out.trimmed();
}

// The year of a date shown by VarBstrFromDate always has four digits.
QString withFullYear(const QString &picture)
{
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        if (picture[i] != u'y') {
            out += picture[i++];
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == u'y')
            ++run;
        out += QStringLiteral("yyyy");
        i += run;
    }
    return out;
}

bool startsWithDesignator(QStringView text, const QString &designator, qsizetype &length)
{
    const QString clean = cleaned(designator);
    if (!clean.isEmpty() && text.startsWith(clean, Qt::CaseInsensitive)) {
        length = clean.size();
        return true;
    }
    return false;
}

int monthFromName(const QString &word, const DateNames &names)
{
    QString w = word;
    if (w.endsWith(u'.'))
        w.chop(1);
    static const char *const english[] = {"january",   "february", "march",    "april",
                                          "may",       "june",     "july",     "august",
                                          "september", "october",  "november", "december"};
    for (int m = 0; m < 12; ++m) {
        auto matches = [&](const QString &name) {
            QString n = cleaned(name);
            if (n.endsWith(u'.'))
                n.chop(1);
            return !n.isEmpty() && n.compare(w, Qt::CaseInsensitive) == 0;
        };
        if (matches(names.months.value(m)) || matches(names.shortMonths.value(m)))
            return m + 1;
        const QString full = QString::fromLatin1(english[m]);
        if (w.compare(full, Qt::CaseInsensitive) == 0 ||
            (w.size() == 3 && w.compare(full.left(3), Qt::CaseInsensitive) == 0))
            return m + 1;
    }
    return 0;
}

int fullYear(int year, qsizetype digits)
{
    // Two-digit years fall in 1930..2029.
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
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

std::optional<QString> textFromDate(double oleDate, LCID lcid)
{
    const std::optional<OleDateParts> parts = splitOleDate(oleDate);
    if (!parts)
        return std::nullopt;
    QString datePicture;
    QString timePicture;
    if (!getLocaleInfo(lcid, LOCALE_SSHORTDATE, datePicture) ||
        !getLocaleInfo(lcid, LOCALE_STIMEFORMAT, timePicture))
        return std::nullopt;
    const DateNames names = dateNames(lcid);
    const bool hasTime = parts->hour != 0 || parts->minute != 0 || parts->second != 0;
    if (parts->dayNumber == 0)
        return renderPicture(timePicture, *parts, names);
    const QString date = renderPicture(withFullYear(datePicture), *parts, names);
    if (!hasTime)
        return date;
    return date + u' ' + renderPicture(timePicture, *parts, names);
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

std::optional<int64_t> currencyFromText(QStringView text, LCID lcid)
{
    return integerFromText<int64_t>(text, lcid, 4);
}

std::optional<double> dateFromText(QStringView input, LCID lcid)
{
    QString order;
    if (!getLocaleInfo(lcid, LOCALE_IDATE, order))
        return std::nullopt;
    const DateNames names = dateNames(lcid);
    QString text = cleaned(input);
    if (text.isEmpty())
        return std::nullopt;

    // The time: hours:minutes[:seconds] and an optional AM/PM designator.
    int seconds = 0;
    bool hasTime = false;
    static const QRegularExpression timePattern(
        QStringLiteral("(\\d{1,2})\\s*:\\s*(\\d{1,2})(?:\\s*:\\s*(\\d{1,2}))?"));
    const QRegularExpressionMatch match = timePattern.match(text);
    if (match.hasMatch()) {
        int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        const int second = match.hasCaptured(3) ? match.captured(3).toInt() : 0;
        qsizetype end = match.capturedEnd(0);
        while (end < text.size() && isVariantBlank(text[end]))
            ++end;
        qsizetype length = 0;
        const QStringView rest = QStringView(text).mid(end);
        int half = -1; // 0 AM, 1 PM
        if (startsWithDesignator(rest, names.am, length) ||
            startsWithDesignator(rest, QStringLiteral("AM"), length) ||
            startsWithDesignator(rest, QStringLiteral("A"), length))
            half = 0;
        else if (startsWithDesignator(rest, names.pm, length) ||
                 startsWithDesignator(rest, QStringLiteral("PM"), length) ||
                 startsWithDesignator(rest, QStringLiteral("P"), length))
            half = 1;
        if (half >= 0)
            end += length;
        else
            end = match.capturedEnd(0);
        if (minute > 59 || second > 59)
            return std::nullopt;
        if (half >= 0) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            hour = hour % 12 + (half == 1 ? 12 : 0);
        } else if (hour > 23) {
            return std::nullopt;
        }
        seconds = hour * 3600 + minute * 60 + second;
        hasTime = true;
        text = text.left(match.capturedStart(0)) + u' ' + text.mid(end);
    }

    // The date: numbers and at most one month name between separators.
    QList<QString> numbers;
    int namedMonth = 0;
    QString token;
    auto flush = [&]() -> bool {
        if (token.isEmpty())
            return true;
        bool allDigits = true;
        for (QChar c : token)
            allDigits = allDigits && c.isDigit();
        if (allDigits) {
            if (token.size() > 4)
                return false;
            numbers << token;
        } else {
            const int month = monthFromName(token, names);
            if (month == 0 || namedMonth != 0)
                return false;
            namedMonth = month;
        }
        token.clear();
        return true;
    };
    for (QChar c : text) {
        if (isVariantBlank(c) || isVariantBidiMark(c) || c == u'/' || c == u'-' || c == u',' ||
            (c == u'.' && !token.isEmpty() && token[0].isDigit())) {
            if (!flush())
                return std::nullopt;
        } else {
            token += c;
        }
    }
    if (!flush())
        return std::nullopt;

    int64_t day = 0;
    if (!numbers.isEmpty() || namedMonth != 0) {
        int y = 0, m = 0, d = 0;
        qsizetype yearDigits = 4;
        const int currentYear = QDate::currentDate().year();
        if (namedMonth != 0) {
            m = namedMonth;
            if (numbers.size() == 1) {
                d = numbers[0].toInt();
                y = currentYear;
            } else if (numbers.size() == 2) {
                const bool yearFirst = numbers[0].size() >= 3;
                d = numbers[yearFirst ? 1 : 0].toInt();
                y = numbers[yearFirst ? 0 : 1].toInt();
                yearDigits = numbers[yearFirst ? 0 : 1].size();
            } else {
                return std::nullopt;
            }
        } else if (numbers.size() == 3) {
            int yi = 2, mi = 0, di = 1; // month, day, year
            if (numbers[0].size() >= 3 || order == u"2") {
                yi = 0, mi = 1, di = 2;
            } else if (order == u"1") {
                di = 0, mi = 1, yi = 2;
            }
            y = numbers[yi].toInt();
            yearDigits = numbers[yi].size();
            m = numbers[mi].toInt();
            d = numbers[di].toInt();
        } else if (numbers.size() == 2) {
            const bool dayFirst = order == u"1";
            d = numbers[dayFirst ? 0 : 1].toInt();
            m = numbers[dayFirst ? 1 : 0].toInt();
            y = currentYear;
        } else {
            return std::nullopt;
        }
        y = fullYear(y, yearDigits);
        if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
            return std::nullopt;
        day = oleDayNumber(y, m, d);
    } else if (!hasTime) {
        return std::nullopt;
    }
    return oleDateOf(day, seconds);
}

} // namespace zt::platform
