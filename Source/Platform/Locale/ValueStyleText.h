#pragma once
// The text of a money value or a plain amount as a field shows it: the locale's currency or
// number format, adjusted by the field's money or amount style (fraction digits, leading
// zero, grouping, separators, orders, symbol), then its trailing-zero and minimum-digits
// rules. Every host and the engine's own fallback formatter write money and amounts through
// these, so a project shows the same text with and without a host. The engine's style
// records are handed in as their plain fields, so that this layer needs none of its types.

#include "Platform/Locale/Locale.h"

#include <QtCore/QString>

#include <cstdint>

namespace zt::platform {

/// The settings of a money or amount style. A value counts only when its bit is set in
/// `members` (the bits of the style's defined-members word); every other one is the locale's.
struct ValueStyleFields
{
    enum : int32_t {
        Grouping = 0x001,
        ThousandSeparator = 0x002,
        Digits = 0x004,
        DecimalSeparator = 0x008,
        LeadingDigits = 0x010,
        TrailingZeros = 0x020,
        NegativeOrder = 0x040,
        PositiveOrder = 0x080,  ///< money only
        CurrencySymbol = 0x100, ///< money only
    };
    int32_t members = 0;
    int grouping = 0; ///< as the format field: 0 none, 1 to 9, 32 (three, then two)
    QString thousandSeparator;
    int digits = 0;
    QString decimalSeparator;
    int trailingZeros = 0; ///< 1: one zero kept after the separator; 2: none; else as printed
    int negativeOrder = 0;
    int positiveOrder = 0;
    QString currencySymbol;
    /// Money: 0 a leading zero before the separator, anything else none. Amounts: the
    /// minimum number of integer digits (0: a leading zero, -1: none).
    int leadingDigits = 0;
};

/// What a value that cannot be shown prints as.
QString overflowText();

/// A money value in ten-thousandths; the smallest 64-bit value (the overflow marker) prints
/// as overflowText(). Empty when the locale can format it neither by the style nor by its
/// own format.
QString formatMoneyText(LCID lcid, std::int64_t tenThousandths, const ValueStyleFields *style);
/// A plain amount; a magnitude beyond 1e15 prints as overflowText().
QString formatAmountText(LCID lcid, double value, const ValueStyleFields *style);

/// The trailing-zero rule over a formatted text: mode 1 keeps one zero after the decimal
/// separator (12.50 → 12.5, 12.00 → 12.0), mode 2 none and no bare separator (12.00 → 12);
/// other modes change nothing.
QString trailingZeroRule(const QString &text, const QString &decimalSeparator, int mode);
/// The minimum-digits rule: the integer digits padded with "0" to `minimum`, without the
/// grouping and without the fraction (-12 → -00012 for 5).
QString minimumDigitsRule(const QString &text, const QString &decimalSeparator,
                          const QString &thousandSeparator, int minimum);

} // namespace zt::platform
