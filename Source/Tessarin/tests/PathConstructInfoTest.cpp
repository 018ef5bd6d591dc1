// The routing grid: verges of boxes and connectors with their prices, the edges booked by aux
// lines, the price of crossing the grid and the next grid line of a sweep. The ordered index
// that answers prices and next lines is compared, on random grids, with a walk over the
// verges one by one in their stored order.

#include "PathGridReference.h"
#include "Tessarin/Routing/PathConstructInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace kvx::test::PathConstructInfoTest {

using Utils::Path::CPathConstructInfo;
using Utils::Path::IsLineVertical;
using PathGridReference::scanLinePrice;
using PathGridReference::scanNextPoint;

/// The grid with its building steps open to the tests.
class CGrid : public CPathConstructInfo
{
public:
    using CPathConstructInfo::AddVergeData;
    using CPathConstructInfo::CollectAuxEdgeData;
    using CPathConstructInfo::RecordBoxVerges;
    using CPathConstructInfo::RecordChartVerges;
};

/// Asks the grid and the walk the same next-line question in every direction.
void expectSameNextLines(const CPathConstructInfo &grid, const CDPoint &point)
{
    for (int direction : {0x2100, 0x2200, 0x1100, 0x1200}) {
        CDPoint fromIndex, fromScan;
        int indexPrice = -7, scanPrice = -7;
        const bool indexFound = grid.GetNextPointData(point, direction, &fromIndex, &indexPrice);
        const bool scanFound = scanNextPoint(grid, point, direction, &fromScan, &scanPrice);
        ASSERT_EQ(indexFound, scanFound) << direction << " at " << point.x << ", " << point.y;
        if (!scanFound)
            continue;
        EXPECT_EQ(fromIndex.x, fromScan.x) << direction;
        EXPECT_EQ(fromIndex.y, fromScan.y) << direction;
        EXPECT_EQ(indexPrice, scanPrice) << direction << " at " << point.x << ", " << point.y;
    }
}

TEST(PathGrid, AnEmptyGridCostsNothingAndHasNoLines)
{
    CGrid grid;
    EXPECT_FALSE(grid.WasInit());
    EXPECT_EQ(grid.GetLinePrice(CDPoint(0, 0), CDPoint(0, 10), 1.0), 0);
    CDPoint out;
    int price = 5;
    EXPECT_FALSE(grid.GetNextPointData(CDPoint(0, 0), 0x2200, &out, &price));
    EXPECT_FALSE(grid.GetNextPointData(CDPoint(0, 0), 0x1100, &out, &price));
    EXPECT_EQ(price, 5) << "no line, no price";
    EXPECT_EQ(grid.GetCountLines(true), 0);
    EXPECT_EQ(grid.GetCountLines(false), 0);
}

struct SPriceCase
{
    CDPoint p1, p2;
    double width;
    int price;
};

TEST(PathGrid, ASegmentPaysForThePerpendicularVergesItsBandReaches)
{
    CGrid grid;
    grid.AddVergeData(CDPoint(0, 2), CDPoint(3, 2), 250);
    ASSERT_TRUE(grid.WasInit());
    EXPECT_EQ(grid.GetCountLines(false), 1);
    EXPECT_EQ(grid.GetCountLines(true), 0);
    const SPriceCase cases[] = {
        {{1, 0}, {1, 5}, 0, 250},    // across the middle
        {{3, 0}, {3, 5}, 0, 250},    // at the verge's high end
        {{0, 0}, {0, 5}, 0, 0},      // at its low end: the band lies not below the low end
        {{-0.4, 0}, {-0.4, 5}, 1, 250}, // the band of width 1 reaches it
        {{-0.6, 0}, {-0.6, 5}, 1, 0},
        {{1, 2}, {1, 5}, 0, 250},    // the key at the segment's end counts
        {{1, 2.5}, {1, 5}, 0, 0},
        {{1, 2}, {1, 2}, 0, 0},      // no length, no price
        {{0, 0}, {5, 0}, 0, 0},      // a horizontal segment looks at the vertical verges
    };
    for (const SPriceCase &c : cases) {
        EXPECT_EQ(grid.GetLinePrice(c.p1, c.p2, c.width), c.price)
            << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y << " w " << c.width;
        EXPECT_EQ(scanLinePrice(grid, c.p1, c.p2, c.width), c.price);
    }
}

TEST(PathGrid, ASweepStepsJustPastTheNextKey)
{
    CGrid grid;
    for (double x : {1.0, 2.0, 4.0})
        grid.AddVergeData(CDPoint(x, 0), CDPoint(x, 10), x == 4.0 ? 100 : 250);
    CDPoint out;
    int price = -1;
    ASSERT_TRUE(grid.GetNextPointData(CDPoint(2, 3), 0x2200, &out, &price));
    EXPECT_EQ(out.x, 4.0 + 1e-15);
    EXPECT_EQ(out.y, 3.0);
    EXPECT_EQ(price, 100);
    ASSERT_TRUE(grid.GetNextPointData(CDPoint(2, 3), 0x2100, &out, &price));
    EXPECT_EQ(out.x, 1.0 - 1e-15);
    EXPECT_EQ(price, 250);
    // Beyond every key a sweep towards smaller keys finds nothing.
    EXPECT_FALSE(grid.GetNextPointData(CDPoint(5, 3), 0x2100, &out, &price));
    // Outside every verge's extent the line is found but costs nothing; no out, no answer.
    ASSERT_TRUE(grid.GetNextPointData(CDPoint(2, 11), 0x2200, &out, &price));
    EXPECT_EQ(price, 0);
    EXPECT_FALSE(grid.GetNextPointData(CDPoint(2, 3), 0x2200, nullptr, &price));
    EXPECT_TRUE(grid.GetNextPointData(CDPoint(2, 3), 0x2200, &out, nullptr));
}

TEST(PathGrid, VergesOfOneKeyStandInDescendingOrderOfTheirLowEnd)
{
    CGrid grid;
    grid.AddVergeData(CDPoint(0, 5), CDPoint(1, 5), 1);
    grid.AddVergeData(CDPoint(3, 5), CDPoint(4, 5), 2);
    grid.AddVergeData(CDPoint(2, 5), CDPoint(9, 5), 3);
    grid.AddVergeData(CDPoint(3, 5), CDPoint(8, 5), 4); // equal low end: after the earlier one
    std::vector<int> prices;
    for (const auto &[key, verge] : grid.GetHorizontalVerges())
        prices.push_back(verge.price);
    EXPECT_EQ(prices, (std::vector<int>{2, 4, 3, 1}));
    // The first verge in that order spanning x = 3.5 is the one of price 2.
    CDPoint out;
    int price = 0;
    ASSERT_TRUE(grid.GetNextPointData(CDPoint(3.5, 0), 0x1200, &out, &price));
    EXPECT_EQ(price, 2);
    ASSERT_TRUE(grid.GetNextPointData(CDPoint(8.5, 0), 0x1200, &out, &price));
    EXPECT_EQ(price, 3);
    EXPECT_EQ(grid.GetLinePrice(CDPoint(3.5, 0), CDPoint(3.5, 6), 0), 2 + 4 + 3);
}

TEST(PathGrid, ACopyAnswersAsTheOriginalAndClearingEmptiesEverything)
{
    CGrid grid;
    grid.AddVergeData(CDPoint(1, 0), CDPoint(1, 4), 250);
    int position = 0;
    auto *at = reinterpret_cast<XChPosition *>(&position);
    grid.SetAuxlineBoxEdge(at, 0x13, nullptr);
    const CPathConstructInfo copy = grid;
    EXPECT_TRUE(copy.WasInit());
    EXPECT_EQ(copy.GetLinePrice(CDPoint(0, 2), CDPoint(3, 2), 0), 250);
    grid.ClearGrid();
    EXPECT_FALSE(grid.WasInit());
    EXPECT_EQ(grid.GetLinePrice(CDPoint(0, 2), CDPoint(3, 2), 0), 0);
    EXPECT_FALSE(grid.RemoveAuxlineBoxEdge(at, nullptr)) << "records cleared too";
    EXPECT_EQ(copy.GetLinePrice(CDPoint(0, 2), CDPoint(3, 2), 0), 250);
}

/// Collects the records of a position and rewrites the codes it is told to.
struct SRecordWalk : CPathConstructInfo::ISettledAuxEnumer
{
    bool Enum(XObj *line, char *code) override
    {
        seen.emplace_back(line, *code);
        if (rewrite)
            *code = static_cast<char>(*code | 0x40);
        return static_cast<int>(seen.size()) < stopAfter;
    }
    std::vector<std::pair<XObj *, char>> seen;
    bool rewrite = false;
    int stopAfter = 100;
};

TEST(PathGrid, EdgeRecordsKeepTheirOrderAndRemovingTakesTheFirstOfTheLine)
{
    CGrid grid;
    int positions[2] = {0, 0};
    int lines[2] = {0, 0};
    auto *p = reinterpret_cast<XChPosition *>(&positions[0]);
    auto *other = reinterpret_cast<XChPosition *>(&positions[1]);
    auto *l1 = reinterpret_cast<XObj *>(&lines[0]);
    auto *l2 = reinterpret_cast<XObj *>(&lines[1]);
    EXPECT_TRUE(grid.SetAuxlineBoxEdge(p, 0x01, l1));
    EXPECT_TRUE(grid.SetAuxlineBoxEdge(p, 0x02, l2));
    EXPECT_TRUE(grid.SetAuxlineBoxEdge(p, 0x03, l1));
    EXPECT_TRUE(grid.SetAuxlineBoxEdge(other, 0x04, nullptr));
    EXPECT_TRUE(grid.RemoveAuxlineBoxEdge(p, l1));
    SRecordWalk walk;
    walk.rewrite = true;
    grid.EnumSettledAuxlineBoxEdge(p, walk);
    ASSERT_EQ(walk.seen.size(), 2u);
    EXPECT_EQ(walk.seen[0], std::make_pair(l2, char(0x02)));
    EXPECT_EQ(walk.seen[1], std::make_pair(l1, char(0x03)));
    SRecordWalk again;
    again.stopAfter = 1;
    grid.EnumSettledAuxlineBoxEdge(p, again);
    ASSERT_EQ(again.seen.size(), 1u) << "a false answer stops the walk";
    EXPECT_EQ(again.seen[0].second, char(0x42)) << "codes rewritten in place";
    EXPECT_FALSE(grid.RemoveAuxlineBoxEdge(p, nullptr)) << "no record of the tracker here";
    EXPECT_TRUE(grid.RemoveAuxlineBoxEdge(other, nullptr));
    EXPECT_FALSE(grid.RemoveAuxlineBoxEdge(other, nullptr));
}

TEST(PathGrid, TheIndexAnswersAsTheWalkOnRandomGrids)
{
    std::mt19937 random(20261219);
    for (int round = 0; round < 40; ++round) {
        CGrid grid;
        // Few distinct coordinates, so that keys, ends and band edges coincide often.
        const int spread = 3 + round % 12;
        std::uniform_int_distribution<int> cell(0, spread);
        std::uniform_int_distribution<int> priceOf(0, 3);
        auto coordinate = [&] { return cell(random) * 0.5 - 1.0; };
        const int verges = 1 + static_cast<int>(random() % (round < 20 ? 30 : 400));
        for (int i = 0; i < verges; ++i) {
            const double key = coordinate(), a = coordinate(), b = coordinate();
            const int price = std::array<int, 4>{20, 100, 250, 7}[priceOf(random)];
            if (random() % 2)
                grid.AddVergeData(CDPoint(key, a), CDPoint(key, b), price);
            else
                grid.AddVergeData(CDPoint(a, key), CDPoint(b, key), price);
        }
        for (int ask = 0; ask < 300; ++ask) {
            const CDPoint p1(coordinate(), coordinate());
            CDPoint p2 = p1;
            (random() % 2 ? p2.x : p2.y) = coordinate();
            if (ask % 5 == 0)
                p2 = CDPoint(coordinate(), coordinate()); // slanted segments too
            const double width = std::array<double, 4>{0.0, 0.5, 1.0, 2.25}[ask % 4];
            ASSERT_EQ(grid.GetLinePrice(p1, p2, width), scanLinePrice(grid, p1, p2, width))
                << "round " << round << " " << p1.x << "," << p1.y << " " << p2.x << ","
                << p2.y << " w " << width;
            CDPoint off(p1.x + (ask % 3 == 0 ? 0.25 : 0), p1.y + (ask % 7 == 0 ? -0.25 : 0));
            expectSameNextLines(grid, off);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(PathGrid, AVergeWithACoordinateThatIsNoNumberIsLeftOut)
{
    CGrid grid;
    grid.AddVergeData(CDPoint(std::nan(""), 0), CDPoint(1, 0), 250);
    EXPECT_FALSE(grid.WasInit());
    EXPECT_EQ(grid.GetCountLines(false), 0);
}

} // namespace kvx::test::PathConstructInfoTest
