#pragma once
// CZTValueConversion: a field value carried from one person to another (the copy of a
// record's values) made fit for the target field. A value of the target's kind is taken as
// it is; money and amounts convert into each other (an amount outside the currency range
// becomes the null currency, and the null currency becomes the amount 1e16); pictures and
// dates of another kind are dropped; any other target takes the text the source's field shows.

#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <limits>

namespace kvx {

class XChFieldVal;

class CZTValueConversion
{
public:
    /// The currency value that stands for "no money" (low word 0, high word 0x80000000).
    static constexpr std::int64_t kNullCurrency = std::numeric_limits<std::int64_t>::min();
    /// The amount the null currency becomes.
    static constexpr double kNullCurrencyAmount = 1e16;

    /// Field types (the low byte of a field's type word).
    enum EFieldType : int { ftMoney = 3, ftAmount = 4, ftPicture = 5, ftDate = 6 };

    /// `value` (read from `source`) as the target field takes it: the target's field type
    /// `targetType` and the kind of its values `targetKind`. An empty value stays empty.
    static XVariant ForTarget(const XVariant &value, XChFieldVal *source, int targetType,
                              int targetKind);
    /// Money from an amount: the null currency outside the currency range.
    static std::int64_t MoneyFromAmount(double amount);
    /// An amount from money: 1e16 for the null currency.
    static double AmountFromMoney(std::int64_t money);
};

} // namespace kvx
