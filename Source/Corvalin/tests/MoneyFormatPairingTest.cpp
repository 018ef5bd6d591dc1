// The positive-amount format that goes with a money style's negative-amount format.

#include "Corvalin/Designs/MoneyFormatPairing.h"

#include <gtest/gtest.h>

namespace kvx::test::MoneyFormatPairingTest {

TEST(MoneyFormatPairing, TheSymbolStaysWhereTheNegativeFormatPutsIt)
{
    struct Case
    {
        std::int32_t given, negative, positive;
    };
    const Case cases[] = {
        {0, 0, 0},   {3, 3, 0},   {4, 4, 1},   {7, 7, 1},   {8, 8, 3},
        {9, 9, 2},   {10, 10, 3}, {11, 11, 2}, {12, 12, 2}, {13, 13, 3},
        {14, 14, 2}, {15, 15, 3}, {16, 5, 1},  {-1, 5, 1},  {0x7FFF, 5, 1},
    };
    for (const Case &c : cases) {
        const CMoneyFormatPairing pairing(c.given);
        EXPECT_EQ(pairing.Negative(), c.negative) << c.given;
        EXPECT_EQ(pairing.Positive(), c.positive) << c.given;
    }
}

} // namespace kvx::test::MoneyFormatPairingTest
