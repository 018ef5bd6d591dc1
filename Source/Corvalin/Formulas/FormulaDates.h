#pragma once

// Date arithmetic of formula arguments: automation dates (Platform/DateTime) and date spans
// (XVariant kind 13: a difference of two dates measured from its base date, or years, months
// and days). Spans move a date by calendar: years first, then months one at a time, a day past
// the end of a month running on into the next; then days.

#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <optional>

namespace kvxutils::formula_dates {

/// The whole days from `earlier` to `later`: the difference rounded to the nearest second,
/// then to whole days toward zero.
std::int64_t WholeDaysBetween(double later, double earlier);

/// The whole days `span` moves `date` (a difference moves from its own base date, and so by
/// its own count of days as measured from there); none when a date leaves the calendar.
std::optional<std::int64_t> DaysMoved(double date, const kvx::XVariant::DateSpanParts &span);

/// Applies `operand` to `running` with operator 1 (add) or 2 (subtract): date and span
/// arithmetic. Either side empty empties the running value; pairs that do not make a date or a
/// span, and other operators, leave it as it was.
void ApplyDateOperand(kvx::XVariant &running, std::int32_t op, const kvx::XVariant &operand);

/// What Day, Month or Year ('day', 'mon', 'yer') give for `value`: a date its day, month or
/// year number (-1 when it cannot be read); a span the days, months or years it moves from
/// `today` (or from its base date when it is a difference of dates). Other values unchanged.
void DatePart(kvx::XVariant &value, std::int32_t function, double today);

/// The years from a start date over `days` days, counting each year's own length.
double YearsBetween(double start, double days);

} // namespace kvxutils::formula_dates
