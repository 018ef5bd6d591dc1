#include "Corvalin/Designs/MoneyFormatPairing.h"

namespace kvx {

namespace money_pairing_impl {

// Symbol placement of each negative format: 0 before, 1 after, 2 before with a space, 3 after
// with a space.
constexpr std::int32_t positiveOfNegative[16] = {0, 0, 0, 0, 1, 1, 1, 1, 3, 2, 3, 2, 2, 3, 2, 3};

} // namespace money_pairing_impl

CMoneyFormatPairing::CMoneyFormatPairing(std::int32_t negativeFormat)
    : m_negative(negativeFormat >= 0 && negativeFormat <= 15 ? negativeFormat : fallbackNegative)
    , m_positive(money_pairing_impl::positiveOfNegative[m_negative])
{}

} // namespace kvx
