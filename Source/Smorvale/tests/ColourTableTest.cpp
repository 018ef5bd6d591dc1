// Mapping colours onto the fourth-version chart format's 69 colours.

#include "Smorvale/ColourTable/ZT4SEColor.h"

#include <gtest/gtest.h>

#include <set>

using namespace sm;

TEST(ZT4SEColor, MapsToTheNearestTableColour)
{
    struct Row
    {
        const char *why;
        ColorRef colour;
        short index;
        ColorRef mapped;
    };
    const Row rows[] = {
        {"pure red is in the table", rgb(255, 0, 0), 20, rgb(255, 0, 0)},
        {"near red moves to red", rgb(250, 2, 3), 20, rgb(255, 0, 0)},
        {"black", rgb(0, 0, 0), 9, rgb(0, 0, 0)},
        {"white", rgb(255, 255, 255), 59, rgb(255, 255, 255)},
        {"near the odd green of 61", rgb(247, 210, 190), 61, rgb(248, 209, 192)},
        {"dark grey between black and 64,64,64 but nearer the grey", rgb(40, 40, 40), 19,
         rgb(64, 64, 64)},
        {"half-way between black (9) and 64,64,64 (19): the lower index", rgb(32, 32, 32), 9,
         rgb(0, 0, 0)},
        {"high byte is not a colour", 0x01000000u | rgb(250, 2, 3), 20, rgb(255, 0, 0)},
        {"blue side", rgb(10, 10, 240), 26, rgb(0, 0, 255)},
    };
    const CZT4SEColor table;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ColorRef colour = row.colour;
        EXPECT_EQ(table.GetZT4SEColor(colour), row.index);
        EXPECT_EQ(colour, row.mapped);
    }
}

TEST(ZT4SEColor, EveryTableColourMapsToItself)
{
    const CZT4SEColor table;
    std::set<ColorRef> seen;
    for (int i = 0; i < CZT4SEColor::kColourCount; ++i) {
        SCOPED_TRACE(i);
        ColorRef colour = CZT4SEColor::tableColour(i);
        EXPECT_TRUE(seen.insert(colour).second) << "table colours are all different";
        EXPECT_EQ(table.GetZT4SEColor(colour), i);
        EXPECT_EQ(colour, CZT4SEColor::tableColour(i));
    }
    EXPECT_EQ(CZT4SEColor::tableColour(68), rgb(248, 192, 224));
    EXPECT_EQ(CZT4SEColor::tableColour(33), rgb(234, 236, 0));
    EXPECT_EQ(CZT4SEColor::tableColour(69), 0u);
    EXPECT_EQ(CZT4SEColor::tableColour(-1), 0u);
}
