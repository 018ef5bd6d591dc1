#include "Tessarin/AutoText/ZTDateTimeFormats.h"

#include "Platform/DateTime/LocaleDateFormat.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"

#include <algorithm>
#include <array>

namespace kvx {

namespace zt_date_time_formats {

constexpr int dateFormatCount = 85;
constexpr int timeFormatCount = 5;

// By id; ids are stored in tag format codes and settings and never change.
constexpr CZTDateTimeFormats::DateFormat DateFormats[dateFormatCount] = {
    {u"%x", 0, 0, 0},
    {u"%m/%d/%Y", 1, 1, 0},
    {u"%m/%d/%y", 2, 2, 0},
    {u"%m-%d-%Y", 3, 4, 0},
    {u"%m-%d-%y", 4, 5, 0},
    {u"%m.%d.%Y", 5, 7, 0},
    {u"%m.%d.%y", 6, 8, 0},
    {u"%#m/%d/%Y", 7, 10, 0},
    {u"%#m/%d/%y", 8, 11, 0},
    {u"%#m-%d-%Y", 9, 13, 0},
    {u"%#m-%d-%y", 10, 14, 0},
    {u"%#m.%d.%Y", 11, 16, 0},
    {u"%#m.%d.%y", 12, 17, 0},
    {u"%B %#d, %Y", 13, 19, 0},
    {u"%B %#d, %y", 14, 20, 0},
    {u"%b %#d, %Y", 15, 22, 0},
    {u"%b %#d, %y", 16, 23, 0},
    {u"%d/%m/%Y", 17, 25, 0},
    {u"%d/%m/%y", 18, 26, 0},
    {u"%d-%m-%Y", 19, 28, 0},
    {u"%d-%m-%y", 20, 29, 0},
    {u"%d.%m.%Y", 21, 31, 0},
    {u"%d.%m.%y", 22, 32, 0},
    {u"%d/%#m/%Y", 23, 34, 0},
    {u"%d/%#m/%y", 24, 35, 0},
    {u"%d-%#m-%Y", 25, 37, 0},
    {u"%d-%#m-%y", 26, 38, 0},
    {u"%d.%#m.%Y", 27, 40, 0},
    {u"%d.%#m.%y", 28, 41, 0},
    {u"%#d %B, %Y", 29, 43, 0},
    {u"%#d %B, %y", 30, 44, 0},
    {u"%#d-%B-%Y", 31, 46, 0},
    {u"%#d-%B-%y", 32, 47, 0},
    {u"%#d %b, %Y", 33, 49, 0},
    {u"%#d %b, %y", 34, 50, 0},
    {u"%#d-%b-%Y", 35, 52, 0},
    {u"%#d-%b-%y", 36, 53, 0},
    {u"%Y/%m/%d", 37, 55, 0},
    {u"%Y-%m-%d", 38, 57, 0},
    {u"%Y.%m.%d", 39, 59, 0},
    {u"%Y/%#m/%d", 40, 61, 0},
    {u"%Y-%#m-%d", 41, 63, 0},
    {u"%Y.%#m.%d", 42, 65, 0},
    {u"%Y/%B/%d", 43, 67, 0},
    {u"%Y-%B-%d", 44, 70, 0},
    {u"%Y.%B.%d", 45, 73, 0},
    {u"%Y/%b/%d", 46, 76, 0},
    {u"%Y-%b-%d", 47, 79, 0},
    {u"%Y.%b.%d", 48, 82, 0},
    {u"%y/%m/%d", 49, 56, 0},
    {u"%y-%m-%d", 50, 58, 0},
    {u"%y.%m.%d", 51, 60, 0},
    {u"%y/%#m/%d", 52, 62, 0},
    {u"%y-%#m-%d", 53, 64, 0},
    {u"%y.%#m.%d", 54, 66, 0},
    {u"%y/%B/%d", 55, 68, 0},
    {u"%y-%B-%d", 56, 71, 0},
    {u"%y.%B.%d", 57, 74, 0},
    {u"%y/%b/%d", 58, 77, 0},
    {u"%y-%b-%d", 59, 80, 0},
    {u"%y.%b.%d", 60, 83, 0},
    {u"%m/%d", 61, 3, 1},
    {u"%m-%d", 62, 6, 4},
    {u"%m.%d", 63, 9, 7},
    {u"%#m/%d", 64, 12, 10},
    {u"%#m-%d", 65, 15, 13},
    {u"%#m.%d", 66, 18, 16},
    {u"%B %#d", 67, 21, 19},
    {u"%b %#d", 68, 24, 22},
    {u"%d/%m", 69, 27, 25},
    {u"%d-%m", 70, 30, 28},
    {u"%d.%m", 71, 33, 31},
    {u"%d/%#m", 72, 36, 34},
    {u"%d-%#m", 73, 39, 37},
    {u"%d.%#m", 74, 42, 40},
    {u"%#d %B", 75, 45, 43},
    {u"%#d-%B", 76, 48, 46},
    {u"%#d %b", 77, 51, 49},
    {u"%#d-%b", 78, 54, 52},
    {u"%B/%d", 79, 69, 67},
    {u"%B-%d", 80, 72, 70},
    {u"%B.%d", 81, 75, 73},
    {u"%b/%d", 82, 78, 76},
    {u"%b-%d", 83, 81, 79},
    {u"%b.%d", 84, 84, 82},
};

constexpr std::array<const char16_t *, timeFormatCount> TimeFormats = {
    u"%X", u"%H:%M", u"%I:%M %p", u"%H:%M:%S", u"%I:%M:%S %p"};

/// The sample instant of the format choosers: 31 January 2006, 12:30:55.
double SampleInstant()
{
    return zt::platform::oleDateOf(zt::platform::oleDayNumber(2006, 1, 31),
                                   12 * 3600 + 30 * 60 + 55);
}

QString UserItem(uint32_t item)
{
    return zt::platform::localeInfo(zt::platform::LOCALE_USER_DEFAULT, item);
}

void ReplaceAll(QString &text, const std::initializer_list<std::pair<const char *, const char *>> &pairs)
{
    for (const auto &[from, to] : pairs)
        text.replace(QLatin1String(from), QLatin1String(to));
}

} // namespace zt_date_time_formats

namespace zdf = zt_date_time_formats;

CZTDateTimeFormats::CZTDateTimeFormats()
    : m_byId(std::begin(zdf::DateFormats), std::end(zdf::DateFormats))
    , m_byPosition(m_byId)
    , m_times(zdf::TimeFormats.begin(), zdf::TimeFormats.end())
{
    std::sort(m_byPosition.begin(), m_byPosition.end(),
              [](const DateFormat &a, const DateFormat &b) { return a.position < b.position; });
}

const CZTDateTimeFormats &CZTDateTimeFormats::GetDateTimeFormats()
{
    static const CZTDateTimeFormats formats;
    return formats;
}

int CZTDateTimeFormats::GetDateFormatsCount() const
{
    return int(m_byId.size());
}

int CZTDateTimeFormats::GetTimeFormatsCount() const
{
    return int(m_times.size());
}

int CZTDateTimeFormats::GetDateIDByOrderNumber(int position) const
{
    if (position < 0 || position >= GetDateFormatsCount())
        return 0;
    return m_byPosition[std::size_t(position)].id;
}

int CZTDateTimeFormats::GetDateOrderNumberByID(int id) const
{
    if (id < 0 || id >= GetDateFormatsCount())
        return 0;
    return int(m_byId[std::size_t(id)].position);
}

int CZTDateTimeFormats::GetDateFormatOrderNumber(const QString &format) const
{
    for (const DateFormat &entry : m_byPosition) {
        if (format == QStringView(entry.format))
            return int(entry.position);
    }
    return 0;
}

int CZTDateTimeFormats::GetTimeFormatOrderNumber(const QString &format) const
{
    for (std::size_t at = 0; at < m_times.size(); ++at) {
        if (format == QStringView(m_times[at]))
            return int(at);
    }
    return 0;
}

void CZTDateTimeFormats::GetDateFormatByOrderNumber(QString &out, int position) const
{
    if (position < 0 || position >= GetDateFormatsCount())
        position = 0;
    out = QString::fromUtf16(m_byPosition[std::size_t(position)].format);
}

void CZTDateTimeFormats::GetTimeFormatByOrderNumber(QString &out, int position) const
{
    if (position < 0 || position >= GetTimeFormatsCount())
        position = 0;
    out = QString::fromUtf16(m_times[std::size_t(position)]);
}

void CZTDateTimeFormats::GetTagDateTimeFormat(QString &out, unsigned short code) const
{
    int id = code & 0x7F;
    if (id >= GetDateFormatsCount())
        id = 0;
    out = QString::fromUtf16(m_byId[std::size_t(id)].format);
    if (code & 0x4000) {
        QString time;
        GetTimeFormatByOrderNumber(time, (code >> 7) & 0x7F);
        out += u'\n' + time;
    }
}

bool CZTDateTimeFormats::IsDateFormatContainsYear(const QString &format) const
{
    if (format == QLatin1String("%x")) {
        QString picture;
        if (zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT,
                                        zt::platform::LOCALE_SSHORTDATE, picture))
            return picture.contains(u'y') || picture.contains(u'Y');
    }
    return format.contains(QLatin1String("%y")) || format.contains(QLatin1String("%Y"));
}

void CZTDateTimeFormats::GetDateFormatWithYear(const QString &format, QString &out) const
{
    const auto found = std::find_if(m_byId.begin(), m_byId.end(), [&](const DateFormat &entry) {
        return format == QStringView(entry.format);
    });
    if (found == m_byId.end()) {
        out = QStringLiteral("%x");
        return;
    }
    if (found->id != 0) {
        if (found->yearPartner != 0)
            GetDateFormatByOrderNumber(out, int(found->yearPartner));
        else
            out = QStringLiteral("%x");
        return;
    }
    // The user's short date as a Windows picture, its year written with four digits.
    using namespace zt::platform;
    const QString order = zdf::UserItem(LOCALE_IDATE).left(1);
    const QString day = zdf::UserItem(LOCALE_IDAYLZERO) == QLatin1String("1")
                            ? QStringLiteral("dd")
                            : QStringLiteral("d");
    const QString month = zdf::UserItem(LOCALE_IMONLZERO) == QLatin1String("1")
                              ? QStringLiteral("MM")
                              : QStringLiteral("M");
    QString separator;
    if (!getLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator) || separator.isEmpty())
        separator = QStringLiteral(".");
    separator.truncate(3); // read into 4 characters, the last one the terminator
    const QString year = QStringLiteral("yyyy");
    if (order == QLatin1String("1"))
        out = day + separator + month + separator + year;
    else if (order == QLatin1String("2"))
        out = year + separator + month + separator + day;
    else
        out = month + separator + day + separator + year;
}

QStringList CZTDateTimeFormats::DateFormatSamples() const
{
    QStringList lines;
    for (const DateFormat &entry : m_byPosition)
        lines << FormatLocaleDate(zdf::SampleInstant(), QString::fromUtf16(entry.format));
    lines.front() += u'*';
    return lines;
}

QStringList CZTDateTimeFormats::TimeFormatSamples() const
{
    QStringList lines;
    for (const char16_t *format : m_times)
        lines << FormatLocaleDate(zdf::SampleInstant(), u'\n' + QString::fromUtf16(format));
    lines.front() += u'*';
    return lines;
}

QString FormatLocaleDate(double date, const QString &format)
{
    return zt::platform::formatOleDate(date, format, zt::platform::LOCALE_USER_DEFAULT);
}

void GetWinDateTimeFormat(const QString &format, QString &out, bool &isShortDateOnly)
{
    using namespace zt::platform;
    isShortDateOnly = false;
    const qsizetype feed = format.indexOf(u'\n');
    QString date = feed < 0 ? format : format.left(feed);
    QString time = feed < 0 ? QString() : format.mid(feed + 1);
    if (date.isEmpty() || date == QLatin1String("%x")) {
        date = zdf::UserItem(LOCALE_SSHORTDATE);
        isShortDateOnly = time.isEmpty();
    } else {
        zdf::ReplaceAll(date, {{"%B", "MMMM"},
                               {"%b", "MMM"},
                               {"%m", "MM"},
                               {"%#m", "M"},
                               {"%d", "dd"},
                               {"%#d", "d"},
                               {"%Y", "yyyy"},
                               {"%y", "yy"},
                               {"%#y", "y"}});
    }
    if (!time.isEmpty()) {
        if (time == QLatin1String("%X"))
            time = zdf::UserItem(LOCALE_STIMEFORMAT);
        else
            zdf::ReplaceAll(time, {{"%H", "HH"},
                                   {"%#H", "H"},
                                   {"%I", "hh"},
                                   {"%#I", "h"},
                                   {"%M", "mm"},
                                   {"%#M", "m"},
                                   {"%S", "ss"},
                                   {"%#S", "s"},
                                   {"%p", "tt"}});
    }
    out = time.isEmpty() ? date : date + u' ' + time;
}

} // namespace kvx
