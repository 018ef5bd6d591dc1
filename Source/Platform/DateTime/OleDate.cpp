#include "Platform/DateTime/OleDate.h"

#include <QtCore/QDateTime>

#include <cmath>

namespace zt::platform {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the era-based algorithms,
// exact over the whole range of the arguments).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int64_t z, int &year, int &month, int &day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = int(yearOfEra + era * 400 + (month <= 2));
}

const int64_t oleEpochFrom1970 = daysFromCivil(1899, 12, 30);

} // namespace

int64_t oleDayNumber(int year, int month, int day)
{
    return daysFromCivil(year, month, day) - oleEpochFrom1970;
}

std::optional<OleDateParts> splitOleDate(double oleDate)
{
    if (!std::isfinite(oleDate) || oleDate <= double(minimumOleDay - 1) ||
        oleDate >= double(maximumOleDay + 1))
        return std::nullopt;
    int64_t day = int64_t(std::trunc(oleDate));
    int64_t seconds = std::llround(std::fabs(oleDate - double(day)) * 86400.0);
    if (seconds >= 86400) {
        // Rounded up to the next midnight, which lies away from day 0.
        seconds = 0;
        day += oleDate < 0 ? -1 : 1;
    }
    if (day < minimumOleDay || day > maximumOleDay)
        return std::nullopt;
    OleDateParts parts;
    parts.dayNumber = day;
    civilFromDays(oleEpochFrom1970 + day, parts.year, parts.month, parts.day);
    parts.hour = int(seconds / 3600);
    parts.minute = int(seconds / 60 % 60);
    parts.second = int(seconds % 60);
    // 1 January 1970 was a Thursday.
    parts.weekday = int((((oleEpochFrom1970 + day) % 7) + 7 + 4) % 7);
    return parts;
}

double oleDateOf(int64_t dayNumber, double secondsOfDay)
{
    // The time counts forward from midnight on either side of day 0.
    const double fraction = secondsOfDay / 86400.0;
    return dayNumber >= 0 ? double(dayNumber) + fraction : double(dayNumber) - fraction;
}

double oleDateFromDateTime(const QDateTime &local)
{
    const QDate date = local.date();
    return oleDateOf(oleDayNumber(date.year(), date.month(), date.day()),
                     local.time().msecsSinceStartOfDay() / 1000.0);
}

double oleDateNow()
{
    return oleDateFromDateTime(QDateTime::currentDateTime());
}

double oleDateToday()
{
    const QDate today = QDate::currentDate();
    return double(oleDayNumber(today.year(), today.month(), today.day()));
}

} // namespace zt::platform
