// Inches into layout units: to the nearest unit, halves upwards, on both sides of zero, as
// the floor of the scaled value plus a half gives it.

#include "Tessarin/Layout/LayoutUnits.h"
#include "Tessarin/Layout/LayoutUnitsEach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvx::test::LayoutUnitsTest {

using nsLayout::ToInches;
using nsLayout::ToUnits;

struct SRounding
{
    double inches;
    int units;
    const char *why;
};

TEST(LayoutUnits, InchesRoundToTheNearestUnitHalvesUpwards)
{
    // 1/32 inch is 4.5 units exactly: the halves below are exact, not rounded on the way.
    const SRounding cases[] = {
        {0.0, 0, "zero"},
        {-0.0, 0, "negative zero"},
        {1.0, 144, "a whole inch"},
        {-1.0, -144, "a whole inch to the left"},
        {1.0 / 32, 5, "a half goes up"},
        {-1.0 / 32, -4, "a negative half goes up too"},
        {3.0 / 32, 14, "one and a half more"},
        {-3.0 / 32, -13, "minus thirteen and a half goes up"},
        {0.03, 4, "4.32 units go down"},
        {-0.03, -4, "minus 4.32 units go up"},
        {-0.035, -5, "minus 5.04 units go down"},
        {-1.2, -173, "a negative box edge"},
        {1000000.0, 144000000, "a far edge"},
        {-1000000.0, -144000000, "a far edge to the left"},
    };
    for (const SRounding &row : cases)
        EXPECT_EQ(ToUnits(row.inches), row.units) << row.why << " (" << row.inches << " in)";
}

TEST(LayoutUnits, EveryRoundingIsTheFloorOfTheScaledValuePlusAHalf)
{
    std::mt19937 random(20261228);
    std::uniform_real_distribution<double> inches(-5000.0, 5000.0);
    std::uniform_int_distribution<int> units(-720000, 720000);
    for (int i = 0; i < 200000; ++i) {
        // Random values, and exact halves and whole units (where the rounding turns).
        const double values[] = {inches(random), (units(random) + 0.5) / nsLayout::unitsPerInch,
                                 ToInches(units(random))};
        for (const double value : values) {
            const int expected = int(std::floor(value * nsLayout::unitsPerInch + 0.5));
            ASSERT_EQ(ToUnits(value), expected) << value;
        }
    }
}

TEST(LayoutUnits, ValuesRoundedTogetherRoundAsEachAlone)
{
    // The turning values of the table above and random ones, in every place of runs of every
    // length up to nine (the four-value, two-value and single steps and their tails).
    std::vector<double> values = {0.0,       -0.0, 1.0,   -1.0,   1.0 / 32, -1.0 / 32, 3.0 / 32,
                                  -3.0 / 32, 0.03, -0.03, -0.035, -1.2,     1000000.0, -1000000.0};
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> inches(-5000.0, 5000.0);
    std::uniform_int_distribution<int> units(-720000, 720000);
    for (int i = 0; i < 3000; ++i) {
        values.push_back(inches(random));
        values.push_back((units(random) + 0.5) / nsLayout::unitsPerInch);
        values.push_back(ToInches(units(random)));
    }
    for (int count = 1; count <= 9; ++count) {
        for (size_t start = 0; start + size_t(count) <= values.size(); ++start) {
            int rounded[9];
            nsLayout::ToUnitsEach(values.data() + start, rounded, count);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(rounded[i], ToUnits(values[start + size_t(i)]))
                    << values[start + size_t(i)] << " at " << i << " of " << count;
        }
    }
}

} // namespace kvx::test::LayoutUnitsTest
