#pragma once

// CHostNumbers: how the host services write and read money, amounts and percentages for the
// user-default locale. Writing goes through the platform's shared money and amount formatter
// (the one the engine's own fallback formatter uses too), adjusted by a field's style; reading
// tries the style first and then the user's and the system's locale with the shared utility
// library's parsers (money with the locale's symbol, the dollar and the euro sign, then
// percentages, then plain amounts). Static members only; nothing is kept between calls, so
// every member may run on any thread.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CAmountStyle;
class CMoneyStyle;

class CHostNumbers
{
public:
    /// The currency value that marks an overflow (the smallest 64-bit value).
    static constexpr std::int64_t OverflowMarker = INT64_MIN;

    /// A currency value in ten-thousandths by the locale's currency format adjusted by
    /// `style` (null: the locale's own); "#Overflow" for the overflow marker.
    static QString FormatMoney(std::int64_t value, const CMoneyStyle *style);
    /// A plain amount by the locale's number format adjusted by `style`; "#Overflow" for a
    /// magnitude beyond 1e15.
    static QString FormatAmount(double value, const CAmountStyle *style);
    /// The style an export formats money with: a copy of `style` whose decimal separator is
    /// `numberDecimal` (the locale's number decimal separator) and whose thousands separator
    /// is empty. False, `out` untouched, when `numberDecimal` is empty or longer than three
    /// characters.
    static bool ExportStyle(const CMoneyStyle &style, const QString &numberDecimal,
                            CMoneyStyle &out);

    /// `text` read as money under `style` (its symbol also with the user's and the system's
    /// money settings), else as any number; a value beyond the currency range is the overflow
    /// marker.
    static bool ParseMoney(const QString &text, std::int64_t &value, const CMoneyStyle *style);
    /// `text` read as an amount under `style`, else as any number.
    static bool ParseAmount(const QString &text, double &value, const CAmountStyle *style);
    /// `text` (trailing white space dropped) read as any number, as a currency value.
    static bool ParsePercent(const QString &text, std::int64_t &value);
    /// `text` read as money in the user's or the system's locale (with their symbol, "$" or
    /// "€"), as a percentage, or as a plain amount.
    static bool ParseAnyNumber(const QString &text, double &value);
    /// A double as a currency value: the overflow marker beyond the currency range, else
    /// rounded to the nearest ten-thousandth (ties to even).
    static std::int64_t CurrencyOfDouble(double value);
};

} // namespace kvx
