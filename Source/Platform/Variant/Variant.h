#pragma once
// Stands for the OLE automation conversions between numbers, currency, dates and text
// (the VarBstrFrom* and Var*FromStr functions) as called with no flags. Texts are
// shaped the way those functions shape them: the locale's decimal separator, no
// grouping, up to 15 significant digits for doubles (7 for floats), and the exponent
// form ("1E+20", "1E-05") where a value leaves that range. A currency value is a 64-bit
// count of ten-thousandths; an OLE date is a double counting days since 1899-12-30,
// its fraction the time of day (for days before that date the fraction still counts
// forward from midnight: -1.25 is 1899-12-29 06:00).
//
// Every conversion answers an empty optional on failure (an unknown locale, a text that
// is not a number or date, a value out of range); none throws.

#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
#include <optional>

namespace zt::platform {

/// VarBstrFromI4.
std::optional<QString> textFromInt(int32_t value, LCID lcid = LOCALE_USER_DEFAULT);
/// VarBstrFromUI4.
std::optional<QString> textFromUInt(uint32_t value, LCID lcid = LOCALE_USER_DEFAULT);
/// VarBstrFromR8: 15 significant digits. Empty for NaN and infinities.
std::optional<QString> textFromDouble(double value, LCID lcid = LOCALE_USER_DEFAULT);
/// VarBstrFromR4: 7 significant digits. Empty for NaN and infinities.
std::optional<QString> textFromFloat(float value, LCID lcid = LOCALE_USER_DEFAULT);
/// VarBstrFromCy: the value in ten-thousandths, up to four decimals, no trailing zeros.
std::optional<QString> textFromCurrency(int64_t value, LCID lcid = LOCALE_USER_DEFAULT);
/// VarBstrFromDate: the short date with a four-digit year and the time with seconds;
/// the date alone when the time is midnight, the time alone on day 0. Empty outside
/// the years 100 to 9999.
std::optional<QString> textFromDate(double oleDate, LCID lcid = LOCALE_USER_DEFAULT);

/// VarR8FromStr: blanks around, a sign before or after (or parentheses), the locale's
/// grouping and decimal separators, an exponent.
std::optional<double> doubleFromText(QStringView text, LCID lcid = LOCALE_USER_DEFAULT);
/// VarI4FromStr: the number rounded half to even; empty when out of range.
std::optional<int32_t> intFromText(QStringView text, LCID lcid = LOCALE_USER_DEFAULT);
/// VarCyFromStr: exact to the ten-thousandth, rounded half to even beyond it; empty
/// when out of the 64-bit range.
std::optional<int64_t> currencyFromText(QStringView text, LCID lcid = LOCALE_USER_DEFAULT);
/// VarCyFromR8: the value in ten-thousandths, rounded half to even; empty for NaN,
/// infinities and values outside the currency range (about ±922337203685477.58).
std::optional<int64_t> currencyFromDouble(double value);
/// VarR8FromCy: the currency value (ten-thousandths) as a double.
double doubleFromCurrency(int64_t value);
/// VarDateFromStr: a date in the locale's order (or year first with four digits), a
/// time (hours:minutes[:seconds] with an optional AM/PM designator), or both.
std::optional<double> dateFromText(QStringView text, LCID lcid = LOCALE_USER_DEFAULT);

} // namespace zt::platform
