#include "Tessarin/Services/HostDates.h"

#include "Platform/DateTime/LocaleDateFormat.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Variant/Variant.h"

#include <QtCore/QDateTime>

#include <cmath>

namespace kvx {

namespace host_dates {

struct Replacement
{
    const char16_t *from;
    const char16_t *to;
};

// The capital "%D" forms only shelter day codes while the single "d" is replaced.
constexpr Replacement dateCodes[] = {
    {u"MMMM", u"%B"}, {u"MMM", u"%b"},  {u"MM", u"%m"},   {u"M", u"%#m"},
    {u"dd", u"%D"},   {u"%d", u"%D"},   {u"%#d", u"%#D"}, {u"d", u"%#d"},
    {u"%D", u"%d"},   {u"%#D", u"%#d"}, {u"yyyy", u"%Y"}, {u"yy", u"%y"},
};
constexpr Replacement timeCodes[] = {
    {u"HH", u"%H"}, {u"hh", u"%I"}, {u"h", u"%#I"}, {u"mm", u"%M"}, {u"ss", u"%S"}, {u"s", u"%#S"},
};

template <std::size_t N> void ReplaceAll(QString &text, const Replacement (&codes)[N])
{
    for (const Replacement &code : codes)
        text.replace(QString::fromUtf16(code.from), QString::fromUtf16(code.to),
                     Qt::CaseSensitive);
}

} // namespace host_dates

namespace {

/// The window a batch of this thread holds; 0 while none lives.
thread_local int heldYearMax = 0;

int readTwoDigitYearMax();

} // namespace

CHostDates::YearWindowBatch::YearWindowBatch()
    : m_outermost(heldYearMax == 0)
{
    if (m_outermost)
        heldYearMax = readTwoDigitYearMax();
}

CHostDates::YearWindowBatch::~YearWindowBatch()
{
    if (m_outermost)
        heldYearMax = 0;
}

int CHostDates::TwoDigitYearMax()
{
    return heldYearMax != 0 ? heldYearMax : readTwoDigitYearMax();
}

namespace {

int readTwoDigitYearMax()
{
    using namespace zt::platform;
    RegKey key;
    if (key.open(HKEY_CURRENT_USER,
                 QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax")) !=
        ERROR_SUCCESS)
        return CHostDates::DefaultTwoDigitYearMax;
    std::uint32_t type = REG_NONE;
    QByteArray data;
    if (key.queryValue(QStringLiteral("1"), &type, &data) != ERROR_SUCCESS || type != REG_SZ)
        return CHostDates::DefaultTwoDigitYearMax;
    // UTF-16 text, at most 259 characters, up to its first zero.
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()),
                                      data.size() / 2)
                       .left(259);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    const int year = text.trimmed().toInt();
    return year == 0 ? CHostDates::DefaultTwoDigitYearMax : year;
}

} // namespace

QString CHostDates::TimeFormatOf(const QString &picture, double date, int yearMax)
{
    QString format = picture;
    if (format.isEmpty() || format == QLatin1String("%x")) {
        QString shortDate;
        if (zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT,
                                        zt::platform::LOCALE_SSHORTDATE, shortDate) &&
            !shortDate.isEmpty())
            format = shortDate;
    }
    const qsizetype lineFeed = format.indexOf(QChar(10));
    QString datePart = lineFeed < 0 ? format : format.left(lineFeed);
    QString timePart = lineFeed < 0 ? QString() : format.mid(lineFeed + 1);
    host_dates::ReplaceAll(datePart, host_dates::dateCodes);
    if (datePart.contains(QLatin1String("%y"))) {
        const std::optional<zt::platform::OleDateParts> parts = zt::platform::splitOleDate(date);
        const int year = parts ? parts->year : -1;
        if (year > yearMax || year <= yearMax - 100)
            datePart.replace(QLatin1String("%y"), QLatin1String("%Y"));
    }
    if (timePart.isEmpty())
        return datePart;
    host_dates::ReplaceAll(timePart, host_dates::timeCodes);
    return datePart.isEmpty() ? timePart : datePart + QLatin1Char(' ') + timePart;
}

QString CHostDates::FormatDate(double date, const QString &picture)
{
    const int yearMax = picture.contains(u'y') || picture.isEmpty() || picture == QLatin1String("%x")
                            ? TwoDigitYearMax()
                            : DefaultTwoDigitYearMax;
    const QString format = TimeFormatOf(picture, date, yearMax);
    if (format.isEmpty())
        return QString();
    return zt::platform::formatOleDate(date, format, zt::platform::LOCALE_USER_DEFAULT);
}

bool CHostDates::ParseDate(const QString &text, double &date)
{
    QString copy = text;
    copy.replace(u'.', u'/');
    const std::optional<double> read =
        zt::platform::dateFromText(copy, zt::platform::LOCALE_USER_DEFAULT);
    if (!read || !std::isfinite(*read))
        return false;
    const double day = std::trunc(*read);
    if (day == 0 && RefusesZeroDate(copy))
        return false;
    date = day;
    return true;
}

bool CHostDates::RefusesZeroDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    int state = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (state < 2 && c >= u'0' && c <= u'9') {
            ++state;
            continue;
        }
        if (state == 0)
            return false; // anything but a digit first
        // The rule of the second state: blanks are skipped, a final morning mark refuses.
        if (c.isSpace())
            continue;
        return (c == u'A' || c == u'a') && i == trimmed.size() - 1;
    }
    return false;
}

double CHostDates::CurrentDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    return zt::platform::oleDateFromDateTime(
        now.addMSecs(-now.time().msec())); // to the second
}

} // namespace kvx
