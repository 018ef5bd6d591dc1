// The widest box per level: every read answers what raising all levels above a box at once
// (the plain rule) would have given, whatever the order of raises and reads.

#include "Tessarin/Views/LevelMaxima.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kvx::test::LevelMaximaTest {

/// The plain rule: the box's level, then every level above it down to the top.
void raiseEveryLevelAbove(std::vector<double> &levels, int index, double value)
{
    if (index < 0 || index >= static_cast<int>(levels.size()))
        return;
    levels[static_cast<std::size_t>(index)] =
        std::max(levels[static_cast<std::size_t>(index)], value);
    for (int level = index - 1; level >= 0; --level) {
        auto at = static_cast<std::size_t>(level);
        levels[at] = std::max(levels[at], levels[at + 1]);
    }
}

TEST(LevelMaxima, ThreeAutoWidthLevels)
{
    CLevelMaxima widest;
    widest.Reset(4, -1.0);
    EXPECT_EQ(widest.GetCount(), 4);
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(widest.Get(level), -1.0);
    widest.Raise(0, 1.0);
    widest.Raise(1, 2.0);
    widest.Raise(2, 1.5);
    EXPECT_EQ(widest.Get(0), 2.0);
    EXPECT_EQ(widest.Get(1), 2.0);
    EXPECT_EQ(widest.Get(2), 1.5);
    EXPECT_EQ(widest.Get(3), -1.0);
    widest.Raise(-1, 9.0);
    widest.Raise(4, 9.0);
    EXPECT_EQ(widest.Get(0), 2.0) << "levels outside the array are ignored";
    EXPECT_EQ(widest.Get(7), -1.0);
    widest.Reset(2, 0.0);
    EXPECT_EQ(widest.Get(1), 0.0) << "a reset forgets every raise";
}

TEST(LevelMaxima, AnyOrderOfRaisesAndReadsAnswersThePlainRule)
{
    std::mt19937 random(42);
    for (int round = 0; round < 200; ++round) {
        const int count = 1 + static_cast<int>(random() % 40);
        CLevelMaxima widest;
        widest.Reset(count, -1.0);
        std::vector<double> plain(static_cast<std::size_t>(count), -1.0);
        for (int step = 0; step < 120; ++step) {
            const int index = static_cast<int>(random() % (count + 2)) - 1;
            if (random() % 3 == 0) {
                ASSERT_EQ(widest.Get(index), index >= 0 && index < count
                                                 ? plain[static_cast<std::size_t>(index)]
                                                 : -1.0)
                    << "round " << round << " step " << step;
            } else {
                const double value = static_cast<double>(random() % 1000) / 100.0;
                widest.Raise(index, value);
                raiseEveryLevelAbove(plain, index, value);
            }
        }
        for (int index = 0; index < count; ++index)
            ASSERT_EQ(widest.Get(index), plain[static_cast<std::size_t>(index)]) << round;
    }
}

} // namespace kvx::test::LevelMaximaTest
