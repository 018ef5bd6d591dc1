#include "Platform/DateTime/LocaleDateFormat.h"

#include "Platform/DateTime/OleDate.h"

#include <QtCore/QLocale>

namespace zt::platform {

namespace locale_date_format {

constexpr LCID englishUnitedStates = 1033;

/// The locale's names and pictures, read once per formatting call.
struct DateLocale
{
    explicit DateLocale(LCID lcid)
    {
        id = lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT ? userDefaultLCID()
                                                                         : lcid;
        QString name = localeNameForLCID(id);
        if (name.isEmpty()) {
            id = englishUnitedStates;
            name = localeNameForLCID(id);
        }
        names = QLocale(name);
    }

    QString item(uint32_t code, const char16_t *fallback) const
    {
        QString out;
        if (!getLocaleInfo(id, code, out) || out.isEmpty())
            out = QString::fromUtf16(fallback);
        return out;
    }

    LCID id = englishUnitedStates;
    QLocale names;
};

QString number(int value, bool dropZero)
{
    return dropZero ? QString::number(value) : QString::number(value).rightJustified(2, u'0');
}

int hour12(int hour)
{
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

QString designator(const DateLocale &locale, int hour)
{
    return hour < 12 ? locale.item(LOCALE_S1159, u"AM") : locale.item(LOCALE_S2359, u"PM");
}

/// A Windows date or time picture (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss
/// t tt, text in single quotes, "gg" the era, written as nothing) expanded for `parts`.
QString expandPicture(const QString &picture, const OleDateParts &parts, const DateLocale &locale)
{
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        if (c == u'\'') {
            const qsizetype end = picture.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? picture.size() : end;
            if (stop == i + 1 && end >= 0)
                out += u'\''; // '' is a quote
            else
                out += picture.mid(i + 1, stop - i - 1);
            i = end < 0 ? picture.size() : end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        const bool one = run == 1;
        switch (c.unicode()) {
        case u'd':
            if (run >= 4)
                out += locale.names.dayName(parts.weekday == 0 ? 7 : parts.weekday);
            else if (run == 3)
                out += locale.names.dayName(parts.weekday == 0 ? 7 : parts.weekday,
                                            QLocale::ShortFormat);
            else
                out += number(parts.day, one);
            break;
        case u'M':
            if (run >= 4)
                out += locale.names.monthName(parts.month);
            else if (run == 3)
                out += locale.names.monthName(parts.month, QLocale::ShortFormat);
            else
                out += number(parts.month, one);
            break;
        case u'y':
            if (run <= 2)
                out += number(parts.year % 100, one);
            else
                out += QString::number(parts.year);
            break;
        case u'h':
            out += number(hour12(parts.hour), one);
            break;
        case u'H':
            out += number(parts.hour, one);
            break;
        case u'm':
            out += number(parts.minute, one);
            break;
        case u's':
            out += number(parts.second, one);
            break;
        case u't': {
            const QString ampm = designator(locale, parts.hour);
            out += one ? ampm.left(1) : ampm;
            break;
        }
        case u'g':
            break;
        default:
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

QString expand(const QString &format, const OleDateParts &parts, const DateLocale &locale)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        qsizetype at = i + 1;
        const bool flag = format[at] == u'#';
        if (flag && at + 1 >= format.size()) {
            out += format.mid(i); // "%#" at the end stays as written
            break;
        }
        if (flag)
            ++at;
        const int weekday = parts.weekday == 0 ? 7 : parts.weekday;
        switch (format[at].unicode()) {
        case u'a':
            out += locale.names.dayName(weekday, QLocale::ShortFormat);
            break;
        case u'A':
            out += locale.names.dayName(weekday);
            break;
        case u'b':
            out += locale.names.monthName(parts.month, QLocale::ShortFormat);
            break;
        case u'B':
            out += locale.names.monthName(parts.month);
            break;
        case u'd':
            out += number(parts.day, flag);
            break;
        case u'm':
            out += number(parts.month, flag);
            break;
        case u'y':
            out += number(parts.year % 100, flag);
            break;
        case u'Y':
            out += QString::number(parts.year);
            break;
        case u'H':
            out += number(parts.hour, flag);
            break;
        case u'I':
            out += number(hour12(parts.hour), flag);
            break;
        case u'M':
            out += number(parts.minute, flag);
            break;
        case u'S':
            out += number(parts.second, flag);
            break;
        case u'p':
            out += designator(locale, parts.hour);
            break;
        case u'x':
            out += expandPicture(flag ? locale.item(LOCALE_SLONGDATE, u"dddd, MMMM d, yyyy")
                                      : locale.item(LOCALE_SSHORTDATE, u"M/d/yyyy"),
                                 parts, locale);
            break;
        case u'X':
            out += expandPicture(locale.item(LOCALE_STIMEFORMAT, u"h:mm:ss tt"), parts, locale);
            break;
        case u'%':
            out += u'%';
            break;
        default:
            out += format.mid(i, at - i + 1);
            break;
        }
        i = at;
    }
    return out;
}

} // namespace locale_date_format

using namespace locale_date_format;

QString formatStrftime(const QString &format, const OleDateParts &parts, LCID lcid)
{
    return expand(format, parts, DateLocale(lcid));
}

QString formatOleDate(double oleDate, const QString &format, LCID lcid)
{
    const std::optional<OleDateParts> parts = splitOleDate(oleDate);
    if (!parts)
        return {};
    const DateLocale locale(lcid);
    const QString whole = format.isEmpty() ? QStringLiteral("%x") : format;
    const qsizetype feed = whole.indexOf(u'\n');
    if (feed < 0)
        return expand(whole, *parts, locale);
    const QString date = expand(whole.left(feed), *parts, locale);
    const QString time = expand(whole.mid(feed + 1), *parts, locale);
    if (date.isEmpty())
        return time;
    return time.isEmpty() ? date : date + u' ' + time;
}

LCID lcidOfLocaleName(const QString &name)
{
    const LCID id = lcidForLocaleName(name);
    return id == 0 ? englishUnitedStates : id;
}

} // namespace zt::platform
