// Inches into layout units: to the nearest unit, halves upwards, on both sides of zero, as
// the floor of the scaled value plus a half gives it.

#include "Tessarin/Layout/LayoutUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

} // namespace kvx::test::LayoutUnitsTest
