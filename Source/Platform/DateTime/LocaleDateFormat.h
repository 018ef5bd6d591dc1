#pragma once
// Formats dates with strftime format strings in a given locale, without the C library's
// process-wide LC_TIME: month and day names, the short date, the time and the AM/PM
// designators come from the locale handed in, so two threads may format in two languages at
// once. The notation is the strftime subset the chart texts store, with the "#" flag that
// drops leading zeros:
//   %a %A  short and long day name      %b %B  short and long month name
//   %d     day of month, 01-31          %m     month, 01-12
//   %y     year in the century, 00-99   %Y     year with century
//   %H     hour, 00-23                  %I     hour, 01-12
//   %M     minute, 00-59                %S     second, 00-59
//   %p     the AM or PM designator      %%     a percent sign
//   %x     the locale's short date      %X     the locale's time (with seconds)
// "%#d", "%#m", "%#y", "%#H", "%#I", "%#M", "%#S" drop a leading zero, "%#x" is the locale's
// long date; the flag changes nothing else. A "%" before any other character, or at the end,
// is written as it stands.

#include "Platform/Locale/Locale.h"

#include <QtCore/QString>

namespace zt::platform {

struct OleDateParts;

/// `format` expanded for the moment `parts` in the locale `lcid` (LOCALE_USER_DEFAULT: the
/// user's default locale; an unknown locale: en-US).
QString formatStrftime(const QString &format, const OleDateParts &parts, LCID lcid);

/// A date-and-time format (the date part, a line feed, the time part; either part may be
/// missing) applied to an automation date: each part formatted with `formatStrftime`, the two
/// results joined by one space when both are non-empty. An empty format is "%x". Empty for a
/// date that has no calendar date (see `splitOleDate`).
QString formatOleDate(double oleDate, const QString &format, LCID lcid);

/// The locale id of a Qt locale by its name ("de_DE"); en-US for the C locale and for names
/// the locale tables do not know.
LCID lcidOfLocaleName(const QString &name);

} // namespace zt::platform
