#include "Corvalin/Formulas/FormulaDates.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Platform/DateTime/OleDate.h"

#include <algorithm>
#include <cmath>

namespace kvxutils::formula_dates {

namespace formula_dates_detail {

using Parts = kvx::XVariant::DateSpanParts;
namespace zp = zt::platform;

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : lengths[(month - 1 + 12) % 12];
}

Parts Negated(Parts span)
{
    span.years = -span.years;
    span.months = -span.months;
    span.days = -span.days;
    return span;
}

double SecondsOfDay(const zp::OleDateParts &parts)
{
    return parts.hour * 3600.0 + parts.minute * 60.0 + parts.second;
}

/// The sum of two spans; the first takes the second's base date when the second is a
/// difference of dates and the first is not.
std::optional<Parts> SpanSum(Parts first, const Parts &second)
{
    if (first.selector != kvx::dsDaysFrom && second.selector == kvx::dsDaysFrom) {
        first.selector = kvx::dsDaysFrom;
        first.from = second.from;
    }
    first.years += second.years;
    first.months += second.months;
    while (first.months > 12) {
        first.months -= 12;
        ++first.years;
    }
    while (first.months < -12) {
        first.months += 12;
        --first.years;
    }
    first.days += second.days;
    return first;
}

void SetSpan(kvx::XVariant &out, const std::optional<Parts> &span)
{
    if (!span || !out.SetDateSpanParts(*span))
        out.Clear();
}

/// `date` moved by `span`; empty when the result leaves the calendar.
void SetMoved(kvx::XVariant &out, double date, const Parts &span)
{
    const std::optional<std::int64_t> days = DaysMoved(date, span);
    if (days)
        out.SetDate(date + static_cast<double>(*days));
    else
        out.Clear();
}

} // namespace formula_dates_detail

std::int64_t WholeDaysBetween(double later, double earlier)
{
    const double seconds = std::round((later - earlier) * 86400.0);
    return static_cast<std::int64_t>(std::trunc(seconds / 86400.0));
}

std::optional<std::int64_t> DaysMoved(double date, const kvx::XVariant::DateSpanParts &span)
{
    namespace fdd = formula_dates_detail;
    const double start = span.selector == kvx::dsDaysFrom ? span.from : date;
    if (!std::isfinite(start))
        return std::nullopt;
    double moved = start;
    if (span.years != 0 || span.months != 0) {
        const std::optional<zt::platform::OleDateParts> parts = zt::platform::splitOleDate(start);
        if (!parts)
            return std::nullopt;
        int year = parts->year + span.years;
        int month = parts->month;
        int day = parts->day;
        for (int step = 0; step < std::abs(span.months); ++step) {
            month += span.months > 0 ? 1 : -1;
            if (month > 12) {
                month = 1;
                ++year;
            } else if (month < 1) {
                month = 12;
                --year;
            }
        }
        const int length = fdd::MonthLength(year, month);
        if (day > length) {
            day -= length;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        const std::int64_t dayNumber = zt::platform::oleDayNumber(year, month, day);
        if (dayNumber < zt::platform::minimumOleDay || dayNumber > zt::platform::maximumOleDay)
            return std::nullopt;
        moved = zt::platform::oleDateOf(dayNumber, fdd::SecondsOfDay(*parts));
    }
    moved += span.days;
    return WholeDaysBetween(moved, start);
}

void ApplyDateOperand(kvx::XVariant &running, std::int32_t op, const kvx::XVariant &operand)
{
    namespace fdd = formula_dates_detail;
    if (op != 1 && op != 2)
        return;
    if (running.IsEmpty() || operand.IsEmpty()) {
        running.Clear();
        return;
    }
    const bool dateFirst = running.GetKind() == kvx::xvDate;
    const bool spanFirst = running.GetKind() == kvx::xvDateSpan;
    const bool dateSecond = operand.GetKind() == kvx::xvDate;
    const bool spanSecond = operand.GetKind() == kvx::xvDateSpan;
    if (op == 1) {
        if (dateFirst && spanSecond)
            fdd::SetMoved(running, running.GetDouble(), operand.GetDateSpanParts());
        else if (spanFirst && dateSecond)
            fdd::SetMoved(running, operand.GetDouble(), running.GetDateSpanParts());
        else if (spanFirst && spanSecond)
            fdd::SetSpan(running,
                         fdd::SpanSum(running.GetDateSpanParts(), operand.GetDateSpanParts()));
        return;
    }
    if (dateFirst && spanSecond) {
        fdd::SetMoved(running, running.GetDouble(), fdd::Negated(operand.GetDateSpanParts()));
    } else if (dateFirst && dateSecond) {
        const std::int64_t days = WholeDaysBetween(running.GetDouble(), operand.GetDouble());
        fdd::Parts difference;
        difference.days = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(days, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
        difference.from = operand.GetDouble();
        fdd::SetSpan(running, difference);
    } else if (spanFirst && spanSecond) {
        fdd::SetSpan(running, fdd::SpanSum(running.GetDateSpanParts(),
                                           fdd::Negated(operand.GetDateSpanParts())));
    }
}

double YearsBetween(double start, double days)
{
    namespace fdd = formula_dates_detail;
    const std::optional<zt::platform::OleDateParts> parts = zt::platform::splitOleDate(start);
    if (!parts)
        return 0.0;
    int year = parts->year;
    double length = 365.0;
    bool subtracted = false;
    // A forged count would loop for ever: the calendar ends at 9999.
    while (days > length && year < 10000) {
        days -= length;
        subtracted = true;
        length = fdd::IsLeap(year) ? 366.0 : 365.0;
        ++year;
    }
    const bool earlyInCommonYear = parts->month <= 2 && !fdd::IsLeap(parts->year);
    const double last = fdd::IsLeap(year + 1) && (subtracted || earlyInCommonYear) ? 366.0 : 365.0;
    return (year - parts->year) + days / last;
}

void DatePart(kvx::XVariant &value, std::int32_t function, double today)
{
    namespace fdd = formula_dates_detail;
    const bool day = function == kvx::ThreeLetterCode("day");
    const bool month = function == kvx::ThreeLetterCode("mon");
    if (value.GetKind() == kvx::xvDate) {
        const std::optional<zt::platform::OleDateParts> parts =
            zt::platform::splitOleDate(value.GetDouble());
        const int number = !parts ? -1 : day ? parts->day : month ? parts->month : parts->year;
        value.SetDouble(number, kvx::xvAmount);
        return;
    }
    if (value.GetKind() != kvx::xvDateSpan)
        return;
    const fdd::Parts span = value.GetDateSpanParts();
    const double start = span.selector == kvx::dsDaysFrom ? span.from : today;
    const std::optional<std::int64_t> moved = DaysMoved(start, span);
    if (!moved) {
        value.SetDouble(-1, kvx::xvAmount);
        return;
    }
    if (day) {
        value.SetDouble(static_cast<double>(*moved), kvx::xvAmount);
        return;
    }
    const bool back = *moved < 0;
    const double distance = std::fabs(static_cast<double>(*moved));
    const double earlier = back ? start - distance : start;
    const double years = YearsBetween(earlier, distance);
    if (!month) {
        value.SetDouble(back ? -years : years, kvx::xvAmount);
        return;
    }
    double months = std::floor(years) * 12.0;
    const auto from = zt::platform::splitOleDate(earlier);
    const auto to = zt::platform::splitOleDate(earlier + distance);
    if (years != std::floor(years) && from && to) {
        const bool wraps =
            to->month < from->month || (to->month == from->month && to->day < from->day);
        const int monthDifference = to->month - from->month + (wraps ? 11 : -1);
        const double longer = std::max(fdd::MonthLength(from->year, from->month),
                                       fdd::MonthLength(to->year, to->month));
        months += monthDifference + (to->day - from->day) / longer + 1.0;
    }
    value.SetDouble(back ? -months : months, kvx::xvAmount);
}

} // namespace kvxutils::formula_dates
