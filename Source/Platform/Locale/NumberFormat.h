#pragma once
// Stands for the Windows number and currency formatting of the locale API (GetNumberFormatW,
// GetCurrencyFormatW with NUMBERFMT and CURRENCYFMT): a number given as text in the invariant
// form ("-1234.5678") is rounded to the format's digits and written with the format's leading
// zero, digit grouping, separators, and its negative (and for money positive) order. A format
// left out is the locale's own, read through getLocaleInfo (over ICU's locale data).

#include "Platform/Locale/Locale.h"

#include <QtCore/QString>

namespace zt::platform {

/// The fields of a number format (NUMBERFMT).
struct NumberFormat
{
    int digits = 2;      ///< fraction digits, 0 to 9
    int leadingZero = 1; ///< 1: "0.5"; 0: ".5"
    /// Digits per group: 0 none, 1 to 9 groups of that size, 32 a group of three and then
    /// groups of two (the Indian grouping).
    int grouping = 3;
    QString decimalSeparator = QStringLiteral(".");
    QString thousandSeparator = QStringLiteral(",");
    /// 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -".
    int negativeOrder = 1;
};

/// The fields of a currency format (CURRENCYFMT); "$" stands for the symbol.
struct CurrencyFormat
{
    int digits = 2;
    int leadingZero = 1;
    int grouping = 3;
    QString decimalSeparator = QStringLiteral(".");
    QString thousandSeparator = QStringLiteral(",");
    /// 0 "($1.1)", 1 "-$1.1", 2 "$-1.1", 3 "$1.1-", 4 "(1.1$)", 5 "-1.1$", 6 "1.1-$",
    /// 7 "1.1$-", 8 "-1.1 $", 9 "-$ 1.1", 10 "1.1 $-", 11 "$ 1.1-", 12 "$ -1.1", 13 "1.1- $",
    /// 14 "($ 1.1)", 15 "(1.1 $)".
    int negativeOrder = 0;
    /// 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $".
    int positiveOrder = 0;
    QString currencySymbol = QStringLiteral("$");
};

/// The longest separator or symbol text a format may carry.
inline constexpr qsizetype MaxFormatSeparatorLength = 4;
inline constexpr qsizetype MaxCurrencySymbolLength = 12;

/// The locale's own number format (LOCALE_IDIGITS, LOCALE_ILZERO, LOCALE_SGROUPING,
/// LOCALE_SDECIMAL, LOCALE_STHOUSAND, LOCALE_INEGNUMBER); false for an unknown locale.
bool localeNumberFormat(LCID lcid, NumberFormat &out);
/// The locale's own currency format (the money items and LOCALE_SCURRENCY).
bool localeCurrencyFormat(LCID lcid, CurrencyFormat &out);

/// The grouping field of a locale grouping text ("3;0" 3, "3;2;0" 32, "0" 0); -1 for a text
/// no format field can say.
int groupingOfLocaleText(const QString &text);

/// GetNumberFormatW: `value` (optional "-", digits, optional "." and digits; nothing else)
/// written by `format`, or the locale's own when it is null. False, `out` untouched, for a
/// value of another shape, a format field out of its range, or an unknown locale.
bool formatNumber(LCID lcid, const QString &value, const NumberFormat *format, QString &out);
/// GetCurrencyFormatW: the same for money.
bool formatCurrency(LCID lcid, const QString &value, const CurrencyFormat *format, QString &out);

/// A currency value in ten-thousandths as the invariant number text those take
/// ("-1234.5678"), exact for every 64-bit value.
QString currencyValueText(qint64 tenThousandths);

} // namespace zt::platform
