#pragma once

// CMoneyFormatPairing: the placement of the currency symbol for positive amounts that goes
// with a negative-amount format, for money styles that carry only the negative one. The
// negative formats 0 to 15 each put the symbol before or after the number, with or without a
// space; the positive format (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $") follows that placement, and
// the negative format the user chose is kept. A value outside 0 to 15 becomes 5 ("-1$").

#include <cstdint>

namespace kvx {

class CMoneyFormatPairing
{
public:
    /// A negative-amount format outside 0 to 15 is replaced by this one.
    static constexpr std::int32_t fallbackNegative = 5;

    CMoneyFormatPairing(std::int32_t negativeFormat);

    std::int32_t Negative() const { return m_negative; }
    std::int32_t Positive() const { return m_positive; }

private:
    std::int32_t m_negative;
    std::int32_t m_positive;
};

} // namespace kvx
