// Aux lines routed by the chart's aux-line pass: hand-worked routes between two boxes under
// and around the others and past a third box, attach slots shared by lines on one edge, a
// labelled line, the draw rectangle, a line that cannot route, and on generated charts six
// points per line turning only at right angles, the same twice, with every question the grid
// answers during the pass equal to a plain walk over its verges.

#include "BoxSizesSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "PathGridReference.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "Tessarin/Routing/PathConstructInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvx::test::AuxLineRoutingTest {

using BoxSizesSupport::giveBoxSizes;

/// A model aux line between two positions, made as the line tool makes it (into `out` when
/// given).
bool addModelLine(CGeneratedChart &org, CPosition *from, int fromCode, CPosition *to,
                  int toCode, int kind, XPtr<XObj> *out = nullptr)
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
    if (out)
        *out = made;
    return true;
}

std::vector<CZTAuxLine *> linesOf(CTessarin &chart)
{
    std::vector<CZTAuxLine *> lines;
    for (CZTAuxLine *line : chart.Items().GetAuxLineList())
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
        giveBoxSizes(org, 3);
        const auto &positions = org.generator->Boxes();
        ASSERT_GE(positions.size(), 8u);
        for (int i = 0; i < lines; ++i)
            ASSERT_TRUE(addModelLine(org, positions[2], fromCode, positions[6], toCode, kind));
        chart.Init();
        a = dynamic_cast<CZTBox *>(chart.Finder().FindBox(positions[2], 3));
        b = dynamic_cast<CZTBox *>(chart.Finder().FindBox(positions[6], 3));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->SetPosition(1001, 1001);
        a->SetAdjustedSize(CDSize(2, 1));
        b->SetPosition(1005, 1001 + drop);
        b->SetAdjustedSize(CDSize(2, 1));
        ASSERT_EQ(a->GetRect(false), CDRect(1001, 1001, 1003, 1002));
        chart.LayoutSteps().LinePasses().AuxLinesLayout();
    }

    CGeneratedChart org{16, COrgGenerator::EShape::Organisation, false, 21,
                        COrgGenerator::EDesign::Default};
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
        CZTBoxEdges(*a).GetAuxLinePoint(static_cast<char>(line->GetStartBoxEdge(1)), attach);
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
    Utils::Path::CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
    grid.DoRebuild(&chart, CZTAuxLine::ModelsOf(chart.Items().GetAuxLineList()), true);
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
        CZTBoxEdges(*a).GetAuxLinePoint(static_cast<char>(0x10 | first), pa);
        CZTBoxEdges(*b).GetAuxLinePoint(static_cast<char>(0x10 | second), pb);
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
        CGeneratedChart org(80, COrgGenerator::EShape::Organisation, false, seed,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, seed);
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
        chart.LayoutSteps().LinePasses().AuxLinesLayout();
        const std::vector<CZTAuxLine *> lines = linesOf(chart);
        ASSERT_EQ(lines.size(), 12u);
        std::vector<std::vector<CDPoint>> first;
        for (CZTAuxLine *line : lines) {
            const std::vector<CDPoint> &points = line->GetPoints();
            ASSERT_EQ(points.size(), 6u) << "seed " << seed;
            EXPECT_TRUE(turnsAtRightAngles(points)) << "seed " << seed;
            first.push_back(points);
        }
        chart.LayoutSteps().LinePasses().AuxLinesLayout();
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

/// One line from A's right side to B's left side, A and B 2 by 1 inches, B up to the right
/// of A (A at (1001, 1003), B at (1009, 1001)), or down to the right (A at (1001, 1001), B at
/// (1009, 1003)); a third box C, 2 by 1, between them when asked for, where a middle segment
/// level with B's stub would run.
class AuxLineThirdBox : public AuxLineRouting
{
protected:
    void route(int kind, bool up, bool withThird)
    {
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, 3);
        const auto &positions = org.generator->Boxes();
        ASSERT_TRUE(addModelLine(org, positions[2], 0x13, positions[6], 0x11, kind));
        chart.Init();
        a = dynamic_cast<CZTBox *>(chart.Finder().FindBox(positions[2], 3));
        b = dynamic_cast<CZTBox *>(chart.Finder().FindBox(positions[6], 3));
        c = dynamic_cast<CZTBox *>(chart.Finder().FindBox(positions[4], 3));
        ASSERT_TRUE(a && b && c);
        const std::pair<CZTBox *, CDPoint> places[] = {
            {a, {1001, up ? 1003.0 : 1001.0}},
            {b, {1009, up ? 1001.0 : 1003.0}},
            {c, {1005, up ? 1001.2 : 1002.6}}};
        for (const auto &[box, at] : places) {
            if (box == c && !withThird)
                continue;
            box->SetPosition(at.x, at.y);
            box->SetAdjustedSize(CDSize(2, 1));
        }
        chart.LayoutSteps().LinePasses().AuxLinesLayout();
    }
    std::vector<CDPoint> routed() { return linesOf(chart)[0]->GetPoints(); }
    /// The crossing price of the route against C's sides.
    int crossingC()
    {
        Utils::Path::lst_auxpoints path{};
        const std::vector<CDPoint> points = routed();
        if (points.size() != path.size())
            return -1;
        std::copy(points.begin(), points.end(), path.begin());
        return Utils::Path::GetCrossingPrice(path, c->GetRect(false));
    }
    CZTBox *c = nullptr;
};

TEST_F(AuxLineThirdBox, AroundTheBoxesTheMiddleLinesUpWithBsStubWhenNothingIsInTheWay)
{
    // The sweep along y from 1000.9 up to 1004.1, over the sides of A and B: level with B's
    // stub (y 1001.5, in the gap from 1001 to 1002) the place costs a gap price of 16 and two
    // bends (116); level with A's stub (1003.5) 17 and two bends.
    route(0, true, false);
    expectPath(routed(), {{1003, 1003.5}, {1003.1, 1003.5}, {1003.1, 1001.5}, {1008.9, 1001.5},
                          {1008.9, 1001.5}, {1009, 1001.5}});
}

TEST_F(AuxLineThirdBox, AroundTheBoxesTheMiddleLeavesTheThirdBoxAside)
{
    // Level with B's stub the middle now crosses C's two sides (500 more): level with A's
    // stub it passes below C, for 117.
    route(0, true, true);
    expectPath(routed(), {{1003, 1003.5}, {1003.1, 1003.5}, {1003.1, 1003.5}, {1008.9, 1003.5},
                          {1008.9, 1001.5}, {1009, 1001.5}});
    EXPECT_EQ(crossingC(), 0) << "no side of C is met";
}

TEST_F(AuxLineThirdBox, ASweepTowardsSmallerYBeyondEveryGridLineScoresOnlyTheStubs)
{
    // B is the lowest box of the chart: the sweep starts below every grid line, finds no next
    // line and jumps to its limit; of the stub coordinates in the whole span B's comes first
    // and the bends tie, so the middle runs level with B's stub, through C.
    route(0, false, true);
    expectPath(routed(), {{1003, 1001.5}, {1003.1, 1001.5}, {1003.1, 1003.5}, {1008.9, 1003.5},
                          {1008.9, 1003.5}, {1009, 1003.5}});
    EXPECT_GT(crossingC(), 0);
}

TEST_F(AuxLineThirdBox, UnderTheBoxesTheZRunsBeneathTheThirdBox)
{
    route(1, true, true);
    expectPath(routed(), {{1003, 1003.5}, {1006, 1003.5}, {1006, 1001.5}, {1006, 1001.5},
                          {1006, 1001.5}, {1009, 1001.5}});
    EXPECT_GT(crossingC(), 0) << "through C";
}

TEST_F(AuxLineRouting, ALabelledLineLeavesRoomForItsLabelWhichRidesNearTheEnd)
{
    ASSERT_TRUE(org.built);
    const auto &positions = org.generator->Boxes();
    XPtr<XObj> line;
    ASSERT_TRUE(addModelLine(org, positions[2], 0x13, positions[6], 0x11, 0, &line));
    auto *owner =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    ASSERT_TRUE(owner && line);
    // The label as the line's commands make it: bound to the line, with the label defaults.
    ASSERT_NE(kvxutils::CreateLabel(line.Get(), CDrawing::bindAuxLine, owner), nullptr);
    make(0, 0, 0, 0, 0);
    CZTAuxLine *routed = linesOf(chart)[0];
    CZTLineLabel *label = routed->GetLineLabel();
    ASSERT_NE(label, nullptr);
    // The stubs are 0.125 long, B's stub longer by the label's width.
    const double w = label->GetInnerRect().Width();
    ASSERT_GT(w, 0);
    const double qb = 1005 - 0.125 - w;
    expectPath(routed->GetPoints(), {{1003, 1001.5}, {1003.125, 1001.5}, {1003.125, 1001.5},
                                     {qb, 1001.5}, {qb, 1001.5}, {1005, 1001.5}});
    // Laid out on the finished line: on its one straight run, 7 points short of B.
    const CDRect outline = label->GetExtRect();
    EXPECT_NEAR((outline.left + outline.right) / 2,
                1005 - (outline.Width() / 2 + CZTLineLabel::endGap), 1e-9);
    EXPECT_NEAR((outline.top + outline.bottom) / 2, 1001.5, 1e-9);
}

TEST_F(AuxLineRouting, TheDrawRectangleBoundsTheRouteWithHalfAnInchAndGoesWithAHiddenBox)
{
    make(1, 0x13, 0x11, 0, 0);
    CZTAuxLine *line = linesOf(chart)[0];
    EXPECT_EQ(line->GetDrawRect(), CDRect(1002.5, 1001, 1005.5, 1002));
    line->Offset(CDPoint(1, 2));
    EXPECT_EQ(line->GetDrawRect(), CDRect(1003.5, 1003, 1006.5, 1004)) << "moves with it";

    // B's branch collapsed, as the user's command does: B is not shown, the line not routed.
    CZTGroupBox *parent = b->GetParent();
    ASSERT_TRUE(parent && parent->GetRecord());
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
    layout.m_options = poCollapsed;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(parent->GetRecord(), &layout)), 0);
    ASSERT_FALSE(b->IsVisible());
    const std::vector<CDPoint> before = line->GetPoints();
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    EXPECT_TRUE(line->GetDrawRect().IsNull()) << "no draw rectangle without both boxes";
    EXPECT_EQ(line->GetPoints(), before) << "the points stay";
    line->Offset(CDPoint(1, 1));
    EXPECT_TRUE(line->GetDrawRect().IsNull());
}

TEST(AuxLineRoutingRecords, ALineToARecordOfAMultiRecordBoxEndsOnTheRecordsBox)
{
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, false, 2,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Three leaves below one box shown as the records of one box, as the user's edit does.
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CPosition *root = org.generator->Boxes().front();
    ASSERT_TRUE(addModelLine(org, members[1], 0x13, root, 0x11, 0));
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    CZTGroupBox *node = chart.Finder().FindBox(members[1], wfHidden | wfCollapsed | wfRecordBoxes);
    ASSERT_TRUE(node && node->AsBox() && node->AsBox()->IsMRBInnerBox());
    const std::vector<CDPoint> &points = linesOf(chart)[0]->GetPoints();
    ASSERT_EQ(points.size(), 6u) << "the record's box is the line's end";
    CDPoint attach;
    CZTBoxEdges(*node->AsBox()).GetAuxLinePoint(0x13, attach);
    EXPECT_EQ(points.front().x, attach.x);
    EXPECT_EQ(points.front().y, attach.y);
}

/// Compares every answer the grid gives with the plain walk over its verges.
class CGridAnswersChecked : public Utils::Path::CPathConstructInfo::IQuestionWatcher
{
public:
    explicit CGridAnswersChecked(const Utils::Path::CPathConstructInfo &grid)
        : m_grid(grid)
    {}
    void LinePriceAsked(const CDPoint &p1, const CDPoint &p2, double width, int answer) override
    {
        ++prices;
        if (answer != PathGridReference::scanLinePrice(m_grid, p1, p2, width))
            ++wrong;
    }
    void NextPointAsked(const CDPoint &point, int direction, bool found, const CDPoint &out,
                        const int *price) override
    {
        ++sweeps;
        CDPoint walked;
        int walkedPrice = 0;
        const bool walkedFound = PathGridReference::scanNextPoint(
            m_grid, point, direction, &walked, price ? &walkedPrice : nullptr);
        if (walkedFound != found ||
            (found && (walked.x != out.x || walked.y != out.y ||
                       (price && walkedPrice != *price))))
            ++wrong;
        stepped += found ? 1 : 0;
    }

    long prices = 0;
    long sweeps = 0;
    long stepped = 0;
    long wrong = 0;

private:
    const Utils::Path::CPathConstructInfo &m_grid;
};

TEST(AuxLineRoutingCharts, EveryQuestionTheGridAnswersInThePassEqualsAPlainWalk)
{
    for (std::uint32_t seed : {3u, 4u, 5u}) {
        CGeneratedChart org(160, COrgGenerator::EShape::Organisation, false, seed,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, seed);
        const auto &positions = org.generator->Boxes();
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, positions.size() - 1);
        const int codes[] = {0x05, 0x05, 0x11, 0x22, 0x13, 0x44, 0x05};
        for (int i = 0; i < 30; ++i) {
            std::size_t from = pick(random), to = pick(random);
            if (from == to)
                to = (to + 1) % positions.size();
            ASSERT_TRUE(addModelLine(org, positions[from], codes[i % 7], positions[to],
                                     codes[(i * 5 + 2) % 7], i % 4 == 3 ? 1 : 0));
        }
        CTessarin chart(org.subChart.Get());
        chart.Init();
        Utils::Path::CPathConstructInfo &grid = chart.Items().GetPathConstructInfo();
        CGridAnswersChecked checked(grid);
        grid.SetQuestionWatcher(&checked);
        chart.LayoutSteps().LinePasses().AuxLinesLayout();
        grid.SetQuestionWatcher(nullptr);
        EXPECT_EQ(checked.wrong, 0) << "seed " << seed;
        // The pass really asked: many prices and many steps of sweeps.
        EXPECT_GT(checked.prices, 1000) << "seed " << seed;
        EXPECT_GT(checked.stepped, 1000) << "seed " << seed;
    }
}

} // namespace kvx::test::AuxLineRoutingTest
