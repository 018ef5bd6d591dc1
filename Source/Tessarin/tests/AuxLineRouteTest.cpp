// The geometry of aux-line routing: sweep directions, moving out from an edge, the path a
// displacement gives, the prices of bends and crossings, and the chart making its aux lines
// from the sub-chart.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::AuxLineRouteTest {

using namespace Utils::Path;

struct SDirectionCase
{
    int a, b;
    CDPoint pa, pb;
    int direction;
};

TEST(AuxLineRoute, TheDirectionCodeNamesTheSweepAxisAndWhichWayItRuns)
{
    const SDirectionCase cases[] = {
        {3, 1, {0, 0}, {5, 3}, 0x1100},  // second point lower on the page
        {3, 1, {0, 0}, {5, -3}, 0x1200}, // higher
        {3, 1, {0, 0}, {5, 0}, 0x1200},  // level: not lower
        {4, 1, {0, 0}, {5, 3}, 0x2100},  // first edge bottom, second point to the right
        {4, 2, {0, 0}, {-5, 3}, 0x2200},
        {1, 2, {0, 0}, {5, 3}, 0x2100},  // either edge top or bottom sweeps along x
        {1, 1, {0, 0}, {0, -1}, 0x1200},
        {5, 5, {0, 0}, {1, 1}, 0x1100},  // automatic ends count as sideways
    };
    for (const SDirectionCase &c : cases)
        EXPECT_EQ(CZTAuxLine::GetSrchDirection(c.a, c.b, c.pa, c.pb), c.direction)
            << c.a << " " << c.b << " " << c.pb.x << "," << c.pb.y;
}

TEST(AuxLineRoute, APointMovesOutwardFromItsEdge)
{
    struct SCase
    {
        int edge;
        CDPoint moved;
    } const cases[] = {
        {1, {0.75, 2}}, {2, {1, 1.75}}, {3, {1.25, 2}}, {4, {1, 2.25}},
        {5, {1, 2}},    {0, {1, 2}},    {9, {1, 2}},
    };
    for (const SCase &c : cases) {
        CDPoint p(1, 2);
        CZTAuxLine::MakeOffsetByEdge(p, c.edge, 0.25);
        EXPECT_EQ(p.x, c.moved.x) << c.edge;
        EXPECT_EQ(p.y, c.moved.y) << c.edge;
    }
}

struct SRelationCase
{
    CDPoint p1, p2, p3, p4;
    ESegmentRelation relation;
};

TEST(AuxLineRoute, SegmentsAreClassifiedByHowTheyMeet)
{
    const SRelationCase cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, srCrossing},
        {{0, 0}, {2, 0}, {2, -1}, {2, 1}, srTouching},  // at the first segment's end
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}, srTouching},   // at the second segment's end
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, srApart},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, srParallel},
        {{0, 0}, {2, 0}, {3, 0}, {5, 0}, srCollinear},
    };
    for (const SRelationCase &c : cases)
        EXPECT_EQ(ClassifySegments(c.p1, c.p2, c.p3, c.p4), c.relation)
            << c.p3.x << "," << c.p3.y << " " << c.p4.x << "," << c.p4.y;
}

TEST(AuxLineRoute, BendsReversalsCrossingsAndLengthPriceAPath)
{
    // A Z: right, down, right; five segments with two repeated points.
    const lst_auxpoints z = {CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 0),
                             CDPoint(1, 2), CDPoint(3, 2), CDPoint(3, 2)};
    EXPECT_EQ(GetBendPrice(z), 2 * bendPrice);
    EXPECT_DOUBLE_EQ(GetPathLength(z), 1 + 2 + 2);
    // Straight on and then back along the same line: one reversal, no bend.
    const lst_auxpoints back = {CDPoint(0, 0), CDPoint(1, 0), CDPoint(2, 0),
                                CDPoint(1.5, 0), CDPoint(1.5, 0), CDPoint(1.5, 0)};
    EXPECT_EQ(GetBendPrice(back), reversalPrice);
    // The Z's middle segment crosses the top and the bottom of a rectangle around x = 1.
    EXPECT_EQ(GetCrossingPrice(z, CDRect(0.5, 0.5, 1.5, 1.5)), 2 * crossingPrice);
    EXPECT_EQ(GetCrossingPrice(z, CDRect(5, 5, 6, 6)), 0);
    // Ending on a side counts as crossing it.
    EXPECT_EQ(GetCrossingPrice(z, CDRect(3, 1, 4, 3)), crossingPrice);
}

/// Two boxes of a generated chart, laid out, with the displacement of a line between them.
class AuxLineOffsets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
            },
            0, &boxes);
        ASSERT_GE(boxes.size(), 3u);
        a = boxes[1];
        b = boxes.back();
        a->SetPosition(1, 1);
        a->SetAdjustedSize(CDSize(2, 1));
        b->SetPosition(5, 3);
        b->SetAdjustedSize(CDSize(2, 1));
    }
    static XVariant numbers(std::vector<double> values)
    {
        XVariant v;
        v.SetNumbers(static_cast<std::uint32_t>(values.size()), values.data());
        return v;
    }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    CZTBox *a = nullptr;
    CZTBox *b = nullptr;
};

TEST_F(AuxLineOffsets, ADisplacementBetweenSideEdgesGivesStubsAndAMiddleAcross)
{
    CDPoint pa, pb;
    CZTBoxEdges(*a).GetAuxLinePoint(0x13, pa);
    CZTBoxEdges(*b).GetAuxLinePoint(0x11, pb);
    const XVariant d = numbers({0.2, 0.5, -0.3});
    lst_auxpoints path{};
    ASSERT_TRUE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, &path, &d));
    const CDPoint p1(pa.x + 0.2, pa.y), p2(p1.x, p1.y - 0.5), p4(pb.x - 0.3, pb.y);
    const CDPoint expected[6] = {pa, p1, p2, CDPoint(p4.x, p2.y), p4, pb};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(path[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(path[i].y, expected[i].y) << i;
    }
    // Between a bottom and a top edge the stubs run along y and the middle moves along x.
    CDPoint qa, qb;
    CZTBoxEdges(*a).GetAuxLinePoint(0x14, qa);
    CZTBoxEdges(*b).GetAuxLinePoint(0x12, qb);
    ASSERT_TRUE(CZTAuxLine::BuildByOffset(a, 0x14, b, 0x12, &path, &d));
    EXPECT_DOUBLE_EQ(path[1].y, qa.y + 0.2);
    EXPECT_DOUBLE_EQ(path[2].x, qa.x - 0.5);
    EXPECT_DOUBLE_EQ(path[3].y, qb.y - 0.3);
    EXPECT_DOUBLE_EQ(path[4].y, qb.y - 0.3);
    EXPECT_DOUBLE_EQ(path[4].x, qb.x);
}

TEST_F(AuxLineOffsets, WithoutThreeNumbersNotAllZeroThereIsNoPath)
{
    const XVariant zeros = numbers({0, 0, 0});
    const XVariant two = numbers({0.2, 0.5});
    const XVariant four = numbers({0.2, 0.5, 0.1, 0.3});
    const XVariant good = numbers({0, 0.5, 0});
    const XVariant empty;
    lst_auxpoints path{};
    path[0] = CDPoint(-9, -9);
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, &path, &zeros));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, &path, &two));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, &path, &four));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, &path, &empty));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, &path, nullptr));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(nullptr, 0x13, b, 0x11, &path, &good));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, nullptr, 0x11, &path, &good));
    EXPECT_FALSE(CZTAuxLine::BuildByOffset(a, 0x13, b, 0x11, nullptr, &good));
    EXPECT_EQ(path[0].x, -9) << "untouched";
    // Edge codes outside 1 to 5 start at the box's centre and still give a path.
    ASSERT_TRUE(CZTAuxLine::BuildByOffset(a, 0x0e, b, 0x00, &path, &good));
    const CDRect ra = a->GetRect(false);
    EXPECT_DOUBLE_EQ(path[0].x, (ra.left + ra.right) / 2);
    EXPECT_DOUBLE_EQ(path[0].y, (ra.top + ra.bottom) / 2);
}

TEST(AuxLineInit, TheChartMakesOneLineForEveryAuxLineOfItsSubChart)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(owner, nullptr);
    std::vector<XObj *> made;
    const auto &positions = org.generator->Boxes();
    ASSERT_GE(positions.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        XPtr<XObj> line;
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(owner->NewAuxLine(&line) && line);
        auto *model = dynamic_cast<CAuxLine *>(line->AsDataUnknown());
        ASSERT_NE(model, nullptr);
        XPropAuto<CAuxLineStyleProp> style(
            CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
            CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
        style.m_firstEnd = 0x15;
        style.m_secondEnd = 0x12;
        style.m_firstPosition =
            XPtr<XObj>(static_cast<XDataUnknown *>(positions[1 + i]->Record()));
        style.m_secondPosition =
            XPtr<XObj>(static_cast<XDataUnknown *>(positions[4 + i]->Record()));
        ASSERT_NE(model->EndsFormat(), nullptr);
        model->EndsFormat()->SetProp(&style);
        made.push_back(line.Get());
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::vector<XObj *> shown;
    for (CZTAuxLine *line : chart.Items().GetAuxLineList())
        shown.push_back(line->GetXObj());
    EXPECT_EQ(shown, made);
    chart.Init();
    EXPECT_EQ(chart.Items().GetAuxLineList().GetCount(), 2) << "made anew, not added twice";
}

} // namespace kvx::test::AuxLineRouteTest
