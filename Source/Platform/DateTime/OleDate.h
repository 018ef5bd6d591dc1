#pragma once
// Stands for the automation date (the OLE DATE type) and its day numbers: a double counting
// days since 30 December 1899, its fraction the time of day. For days before that date the
// fraction still counts forward from midnight: -1.25 is 29 December 1899, 06:00. The years
// 100 to 9999 are valid. Every library converts dates through here, so that the day numbering,
// the calendar and the rounding of times to the second live in one place.

#include <cstdint>
#include <optional>

class QDateTime;

namespace zt::platform {

/// 1 January 100 and 31 December 9999 as day numbers.
inline constexpr int64_t minimumOleDay = -657434;
inline constexpr int64_t maximumOleDay = 2958465;

/// Days since 1899-12-30 for a date of the proleptic Gregorian calendar.
int64_t oleDayNumber(int year, int month, int day);

/// An automation date taken apart, its time rounded to the nearest second.
struct OleDateParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; ///< 0 Sunday to 6 Saturday
    int64_t dayNumber = 0;
};

/// The calendar date and time of `oleDate`; a time that rounds up to midnight belongs to the
/// next day away from day 0. Empty for NaN, infinities and dates outside the years 100 to 9999.
std::optional<OleDateParts> splitOleDate(double oleDate);

/// The automation date of day `dayNumber` at `secondsOfDay` seconds after its midnight.
double oleDateOf(int64_t dayNumber, double secondsOfDay);

/// A local date and time (its wall-clock reading, whatever its offset from UTC) as an
/// automation date, its time to the millisecond.
double oleDateFromDateTime(const QDateTime &local);
/// Now, local time, as an automation date.
double oleDateNow();
/// Today, local time, as a whole day number.
double oleDateToday();

} // namespace zt::platform
