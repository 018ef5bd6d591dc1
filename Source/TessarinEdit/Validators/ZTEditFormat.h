#pragma once

// The edit form of amounts and money: what an in-place editor shows of a typed value for
// editing, and how the edited text is read back with the separators of the field's own
// format. The edit form shows every significant decimal (up to nine for amounts, four for
// money), never fewer than the format's own decimals, and keeps the format's separators,
// grouping, sign and any text around the number.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CAmountStyle;
class CMoneyStyle;
class XIFHolder;
class XVariant;

/// The edit form of an amount into `text`: empty for an empty value or a magnitude beyond
/// 10^15. Always true.
bool FormatEditAmount(const XVariant &value, const CAmountStyle &format, QString &text,
                      XIFHolder *host);
/// The edit form of money into `text`: empty for an empty value or the overflow marker.
/// Always true.
bool FormatEditMoney(const XVariant &value, const CMoneyStyle &format, QString &text,
                     XIFHolder *host);

namespace edit_format {

/// The money value that stands for an amount too large for the currency type.
constexpr std::int64_t moneyOverflow = INT64_MIN;

/// `text` with the format's separators (and currency symbol, where not empty) taken out or
/// turned into the user locale's decimal separator, so that the locale's number reading
/// understands it: where the decimal and thousands separators are the same character, the
/// last one is the decimal separator.
QString NormalisedNumberText(const QString &text, const QString &decimal,
                             const QString &thousands, const QString &currency);

/// The text of a format's fixed-size separator or symbol: up to its terminating zero.
QString FixedText(const char16_t *data, int capacity);

/// Drops the trailing zeros of a formatted number beyond `keep` decimals, where it was
/// formatted with `shown` decimals; all `shown` zeros gone also drops the separator.
QString DropTrailingZeros(const QString &text, int keep, int shown);

} // namespace edit_format
} // namespace kvx
