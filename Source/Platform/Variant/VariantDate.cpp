// Dates to text and back in a locale's short date and time pictures, as the automation
// variant conversions show and read them.

#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Variant/Variant.h"
#include "Platform/Variant/VariantText_p.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>

#include <unicode/udat.h>

#include <cmath>

namespace zt::platform {

namespace {

using varianttext::cleaned;
using varianttext::isVariantBidiMark;
using varianttext::isVariantBlank;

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

} // namespace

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
        if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > QDate(y, m, 1).daysInMonth())
            return std::nullopt;
        day = oleDayNumber(y, m, d);
    } else if (!hasTime) {
        return std::nullopt;
    }
    return oleDateOf(day, seconds);
}

} // namespace zt::platform
