// Aux lines routed by the chart's aux-line pass: hand-worked routes between two boxes under
// and around the others, attach slots shared by lines on one edge, a line that cannot route,
// and on generated charts six points per line turning only at right angles, the same twice.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Routing/PathConstructInfo.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTAuxLine.h"
#include "Tessarin/ZTBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvx::test::AuxLineRoutingTest {

void sizeBoxes(CGeneratedChart &org, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
    CDoingScope step(org.project.Get());
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(width(random), height(random));
        position->SetProp(&layout);
    }
}

/// A model aux line between two positions, made as the line tool makes it.
bool addModelLine(CGeneratedChart &org, CPosition *from, int fromCode, CPosition *to,
                  int toCode, int kind)
{
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    XPtr<XObj> made;
    CDoingScope step(org.project.Get());
    if (!owner || !owner->NewAuxLine(&made) || !made)
        return false;
    auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
    CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
    if (!ends)
        return false;
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                                       CAuxLineStyle::mSecondEnd |
                                       CAuxLineStyle::mSecondPosition | CAuxLineStyle::mLineMode);
    style.m_firstEnd = static_cast<std::uint8_t>(fromCode);
    style.m_secondEnd = static_cast<std::uint8_t>(toCode);
    style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(from->Record()));
    style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(to->Record()));
    style.m_lineMode = kind;
    ends->SetProp(&style);
    return true;
}

std::vector<CZTAuxLine *> linesOf(CTessarin &chart)
{
    std::vector<CZTAuxLine *> lines;
    for (CZTAuxLine *line : chart.GetAuxLineList())
        lines.push_back(line);
    return lines;
}

/// Every segment runs along x or along y.
bool turnsAtRightAngles(const std::vector<CDPoint> &points)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (points[i].x != points[i + 1].x && points[i].y != points[i + 1].y)
            return false;
    }
    return true;
}

void expectPath(const std::vector<CDPoint> &points, const std::vector<CDPoint> &expected)
{
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-9) << i;
    }
}

/// Two boxes of a laid-out chart moved far from the others, 2 by 1 inches each: A at
/// (1001, 1001), B beside it at (1005, 1001 + drop).
class AuxLineRouting : public ::testing::Test
{
protected:
    void make(int lines, int fromCode, int toCode, int kind, double drop)
    {
        ASSERT_TRUE(org.built);
        sizeBoxes(org, 3);
        const auto &positions = org.generator->Boxes();
        ASSERT_GE(positions.size(), 8u);
        for (int i = 0; i < lines; ++i)
            ASSERT_TRUE(addModelLine(org, positions[2], fromCode, positions[6], toCode, kind));
        chart.Init();
        a = dynamic_cast<CZTBox *>(chart.FindBox(positions[2], 3));
        b = dynamic_cast<CZTBox *>(chart.FindBox(positions[6], 3));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->SetPosition(1001, 1001);
        a->SetAdjustedSize(CDSize(2, 1));
        b->SetPosition(1005, 1001 + drop);
        b->SetAdjustedSize(CDSize(2, 1));
        ASSERT_EQ(a->GetRect(false), CDRect(1001, 1001, 1003, 1002));
        chart.AuxLinesLayout();
    }

    CGeneratedChart org{16, COrgGenerator::EShape::Organisation, false, 21};
    CTessarin chart{org.subChart.Get()};
    CZTBox *a = nullptr;
    CZTBox *b = nullptr;
};

TEST_F(AuxLineRouting, UnderTheBoxesOppositeSidesMakeAZWithTheMiddleHalfway)
{
    make(1, 0x13, 0x11, 1, 2);
    const std::vector<CZTAuxLine *> lines = linesOf(chart);
    ASSERT_EQ(lines.size(), 1u);
    expectPath(lines[0]->GetPoints(), {{1003, 1001.5}, {1004, 1001.5}, {1004, 1003.5},
                                       {1004, 1003.5}, {1004, 1003.5}, {1005, 1003.5}});
}

TEST_F(AuxLineRouting, UnderTheBoxesPerpendicularSidesMakeTheCheaperL)
{
    // From A's bottom to B's left, B lower and to the right: down, then across.
    make(1, 0x14, 0x11, 1, 2);
    const std::vector<CDPoint> &points = linesOf(chart)[0]->GetPoints();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_TRUE(turnsAtRightAngles(points));
    EXPECT_EQ(points.front().x, 1002);
    EXPECT_EQ(points.front().y, 1002);
    EXPECT_EQ(points.back().x, 1005);
    EXPECT_EQ(points.back().y, 1003.5);
    EXPECT_EQ(Utils::Path::GetBendPrice({points[0], points[1], points[2], points[3], points[4],
                                         points[5]}),
              50) << "one corner";
}

TEST_F(AuxLineRouting, AroundTheBoxesFacingSidesJoinStraight)
{
    make(1, 0x13, 0x11, 0, 0);
    expectPath(linesOf(chart)[0]->GetPoints(),
               {{1003, 1001.5}, {1003.1, 1001.5}, {1003.1, 1001.5},
                {1004.9, 1001.5}, {1004.9, 1001.5}, {1005, 1001.5}});
}

TEST_F(AuxLineRouting, AutomaticEndsFaceEachOtherAndShareTheEdgeBySlots)
{
    make(3, 0x05, 0x05, 0, 0);
    const std::vector<CZTAuxLine *> lines = linesOf(chart);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<int> firstSlots;
    for (CZTAuxLine *line : lines) {
        ASSERT_EQ(line->GetPoints().size(), 6u);
        EXPECT_EQ(line->GetStartBoxEdge(1) & 0x0f, 3) << "A's right side faces B";
        EXPECT_EQ(line->GetEndBoxEdge(0) & 0x0f, 1) << "B's left side faces A";
        firstSlots.push_back(line->GetStartBoxEdge(1) & 0x70);
        CDPoint attach;
        a->GetAuxLinePoint(static_cast<char>(line->GetStartBoxEdge(1)), attach);
        EXPECT_EQ(line->GetPoints().front().x, attach.x) << "ends on its booked edge";
        EXPECT_EQ(line->GetPoints().front().y, attach.y);
        EXPECT_TRUE(turnsAtRightAngles(line->GetPoints()));
    }
    // Two quarter slots for the first two lines, the middle for the third.
    EXPECT_NE(firstSlots[0], firstSlots[1]);
    EXPECT_TRUE(firstSlots[0] == 0x20 || firstSlots[0] == 0x40);
    EXPECT_TRUE(firstSlots[1] == 0x20 || firstSlots[1] == 0x40);
    EXPECT_EQ(firstSlots[2], 0x10);
}

TEST_F(AuxLineRouting, ALineThatRoutesNowhereHasNoPointsAndDrawsNothing)
{
    make(1, 0x13, 0x11, 0, 0);
    CZTAuxLine *line = linesOf(chart)[0];
    ASSERT_EQ(line->GetPoints().size(), 6u);
    // Outside the pass the grid is cleared: the search around the boxes finds nothing.
    line->PrepareLayout();
    line->Layout();
    EXPECT_TRUE(line->GetPoints().empty());
    std::vector<CDPoint> drawn;
    line->GetPointsForDrawing(drawn);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(AuxLineRouting, ALineDrawnWithTheMouseRoutesOnTheBuiltGridAndBooksNothing)
{
    make(0, 0x13, 0x11, 0, 0);
    Utils::Path::CPathConstructInfo &grid = chart.GetPathConstructInfo();
    grid.DoRebuild(&chart, true);
    Utils::Path::lst_auxpoints path{};
    ASSERT_EQ(CZTAuxLine::GetTrackShadowPoints(a, 0x05, b, 0x05, path), 6);
    EXPECT_EQ(path[0].x, 1003) << "from A's right side";
    EXPECT_EQ(path[5].x, 1005) << "to B's left side";
    EXPECT_FALSE(grid.RemoveAuxlineBoxEdge(a->GetRecord(), nullptr)) << "its bookings went";
    EXPECT_FALSE(grid.RemoveAuxlineBoxEdge(b->GetRecord(), nullptr));
    EXPECT_EQ(CZTAuxLine::GetTrackShadowPoints(nullptr, 0x05, b, 0x05, path), 0);
}

TEST_F(AuxLineRouting, ALineFromABoxToItselfOrWithEdgesOutOfRangeStillEnds)
{
    ASSERT_TRUE(org.built);
    const auto &positions = org.generator->Boxes();
    ASSERT_TRUE(addModelLine(org, positions[3], 0x05, positions[3], 0x05, 0));
    ASSERT_TRUE(addModelLine(org, positions[3], 0x0e, positions[5], 0x00, 0));
    ASSERT_TRUE(addModelLine(org, positions[3], 0x7f, positions[5], 0x09, 1));
    make(0, 0, 0, 0, 0);
    const std::vector<CZTAuxLine *> lines = linesOf(chart);
    ASSERT_EQ(lines.size(), 3u);
    for (CZTAuxLine *line : lines) {
        const std::size_t count = line->GetPoints().size();
        EXPECT_TRUE(count == 0 || count == 6) << count;
    }
}

/// Every pair of fixed edges, routed under and around: six points from A's attach point to
/// B's, every segment along x or y, the stubs leaving each box outward.
class AuxLineEdgePairs : public AuxLineRouting, public ::testing::WithParamInterface<int>
{};

TEST_P(AuxLineEdgePairs, EveryPairOfEdgesRoutesFromAttachPointToAttachPoint)
{
    const int kind = GetParam();
    const auto &positions = org.generator->Boxes();
    for (int first = 1; first <= 4; ++first) {
        for (int second = 1; second <= 4; ++second)
            ASSERT_TRUE(addModelLine(org, positions[2], 0x10 | first, positions[6],
                                     0x10 | second, kind));
    }
    make(0, 0, 0, 0, 2);
    const std::vector<CZTAuxLine *> lines = linesOf(chart);
    ASSERT_EQ(lines.size(), 16u);
    int index = 0;
    for (CZTAuxLine *line : lines) {
        const int first = 1 + index / 4, second = 1 + index % 4;
        ++index;
        const std::vector<CDPoint> &points = line->GetPoints();
        ASSERT_EQ(points.size(), 6u) << first << " " << second;
        CDPoint pa, pb;
        a->GetAuxLinePoint(static_cast<char>(0x10 | first), pa);
        b->GetAuxLinePoint(static_cast<char>(0x10 | second), pb);
        EXPECT_EQ(points[0].x, pa.x) << first << " " << second;
        EXPECT_EQ(points[0].y, pa.y) << first << " " << second;
        EXPECT_EQ(points[5].x, pb.x) << first << " " << second;
        EXPECT_EQ(points[5].y, pb.y) << first << " " << second;
        EXPECT_TRUE(turnsAtRightAngles(points)) << first << " " << second;
        // Around the boxes the first stub leaves A outward and the last arrives at B from
        // outside; under them a Z between opposite edges may start inward, halfway across.
        if (kind == 1)
            continue;
        CDPoint outA = pa, outB = pb;
        CZTAuxLine::MakeOffsetByEdge(outA, first, 1);
        CZTAuxLine::MakeOffsetByEdge(outB, second, 1);
        const double leave = (points[1].x - pa.x) * (outA.x - pa.x) +
                             (points[1].y - pa.y) * (outA.y - pa.y);
        const double arrive = (points[4].x - pb.x) * (outB.x - pb.x) +
                              (points[4].y - pb.y) * (outB.y - pb.y);
        EXPECT_GT(leave, 0) << first << " " << second;
        EXPECT_GT(arrive, 0) << first << " " << second;
    }
}

INSTANTIATE_TEST_SUITE_P(UnderAndAround, AuxLineEdgePairs, ::testing::Values(0, 1));

TEST(AuxLineRoutingCharts, EveryRoutedLineHasSixPointsAtRightAnglesAndRoutesTheSameTwice)
{
    for (std::uint32_t seed : {1u, 2u}) {
        CGeneratedChart org(80, COrgGenerator::EShape::Organisation, false, seed);
        ASSERT_TRUE(org.built);
        sizeBoxes(org, seed);
        const auto &positions = org.generator->Boxes();
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, positions.size() - 1);
        const int codes[] = {0x05, 0x11, 0x12, 0x13, 0x14, 0x25, 0x43};
        for (int i = 0; i < 12; ++i) {
            std::size_t from = pick(random), to = pick(random);
            if (from == to)
                to = (to + 1) % positions.size();
            ASSERT_TRUE(addModelLine(org, positions[from], codes[i % 7], positions[to],
                                     codes[(i * 3 + 1) % 7], i % 3));
        }
        CTessarin chart(org.subChart.Get());
        chart.Init();
        chart.AuxLinesLayout();
        const std::vector<CZTAuxLine *> lines = linesOf(chart);
        ASSERT_EQ(lines.size(), 12u);
        std::vector<std::vector<CDPoint>> first;
        for (CZTAuxLine *line : lines) {
            const std::vector<CDPoint> &points = line->GetPoints();
            ASSERT_EQ(points.size(), 6u) << "seed " << seed;
            EXPECT_TRUE(turnsAtRightAngles(points)) << "seed " << seed;
            first.push_back(points);
        }
        chart.AuxLinesLayout();
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i]->GetPoints().size(), first[i].size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t p = 0; p < first[i].size(); ++p) {
                EXPECT_EQ(lines[i]->GetPoints()[p].x, first[i][p].x);
                EXPECT_EQ(lines[i]->GetPoints()[p].y, first[i][p].y);
            }
        }
    }
}

} // namespace kvx::test::AuxLineRoutingTest
