// The chart's hit tests through its spatial index against the plain scans of the tree and the
// lists: laid-out charts of generated organisations in several shapes and branch styles, some
// branches collapsed, a few aux lines made as the line tool makes them, a selection of boxes,
// segments and lines; every point of a grid over the chart (and the edges of boxes) asked
// for every filter, level, selection type and zoom, every rectangle of a set of bands. Also
// charts measured from their content (fields, one a link) with co-manager branches, boxes
// that open sub-charts (their drill arrows and labels asked besides the grid) and a labelled
// aux line.

#include "BoxSizingSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "LaidOutChartSupport.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace kvx::test::HitTestIndexTest {

using Shape = COrgGenerator::EShape;

using laidout::addAuxLine;
using laidout::CLaidOutChart;
using laidout::nodesOf;

/// One answer of a point test, for comparing.
std::string answerOf(CTessarin &chart, const CDPoint &point, CViewInfo *view, int flags,
                     int level)
{
    CHitTestInfo info;
    CHitTestFilter filter(flags, level);
    const bool hit = chart.HitTest(point, info, view, &filter);
    std::ostringstream text;
    text << hit << ' ' << static_cast<const void *>(info.m_element) << ' ' << info.GetHitType()
         << ' ' << info.m_masterPageHit;
    return text.str();
}

std::vector<CZTElement *> groupOf(CTessarin &chart, const CDRect &rect, CViewInfo *view,
                                  int flags)
{
    CHitTestGroupInfo group;
    CHitTestFilter filter(flags, 2);
    chart.HitTest(rect, group, view, &filter);
    return {group.m_elements.begin(), group.m_elements.end()};
}

/// The points asked: a grid over the chart, the corners and edges of some boxes and the ends
/// of the connector segments (where the lines of a box and of those below it meet).
std::vector<CDPoint> pointsOver(CTessarin &chart, const std::vector<CZTBox *> &boxes, int across,
                                int down)
{
    CDRect bounds = boxes.front()->GetRect(false);
    for (CZTBox *box : boxes)
        bounds.UnionRect(box->GetRect(false));
    bounds.InflateRect(0.5, 0.5);
    std::vector<CDPoint> points;
    for (int i = 0; i <= across; ++i)
        for (int j = 0; j <= down; ++j)
            points.emplace_back(bounds.left + bounds.Width() * i / across,
                                bounds.top + bounds.Height() * j / down);
    for (std::size_t k = 0; k < boxes.size(); k += 4) {
        const CDRect r = boxes[k]->GetRect(false);
        const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        for (const CDPoint &p : {CDPoint(r.left, r.top), CDPoint(r.right, r.bottom),
                                 CDPoint(r.right, midY), CDPoint(midX, r.bottom),
                                 CDPoint(r.left - 0.02, midY), CDPoint(midX, r.top + 0.01)})
            points.push_back(p);
    }
    for (CZTGroupBox *node : nodesOf(chart, wfHidden))
        for (int i = 0; i < node->SegmentCount(); ++i)
            if (CZTConnectorSegment *segment = node->SegmentAt(i))
                for (const CDPoint &end : {segment->GetStart(), segment->GetEnd()})
                    points.emplace_back(end.x + 0.001, end.y + 0.001);
    return points;
}

/// Every point of a grid over the chart (and the edges of its boxes) asked with the index and
/// with the plain scans for every filter, level, selection type and zoom, and every rectangle
/// of a set of bands and random rectangles for the kinds the rectangle form collects.
void compareEverywhere(CTessarin &chart, const std::vector<CZTBox *> &boxes,
                       CZTSelection &selection, std::uint32_t seed, int across, int down,
                       const std::vector<double> &zooms = {1.0, 0.25})
{
    const std::vector<CDPoint> points = pointsOver(chart, boxes, across, down);
    const int filters[] = {hitTestDefaultFlags, zteBox, zteConnectorSegment, zteAuxLine,
                           zteFreeObject | zteBox};
    int compared = 0, hits = 0;
    for (const int type : {0, 3, 4}) {
        selection.SetSelectionType(CZTSelection::ESelectionType(type));
        for (const double zoom : zooms) {
            CViewInfo view(zoom, &selection);
            for (CViewInfo *pass : {&view, static_cast<CViewInfo *>(nullptr)}) {
                if (!pass && (type != 0 || zoom != 1.0))
                    continue;
                for (const int flags : filters) {
                    for (const int level : {0, 2}) {
                        for (const CDPoint &point : points) {
                            chart.SetHitTestIndexEnabled(false);
                            const std::string plain = answerOf(chart, point, pass, flags, level);
                            chart.SetHitTestIndexEnabled(true);
                            const std::string indexed =
                                answerOf(chart, point, pass, flags, level);
                            ASSERT_EQ(indexed, plain)
                                << "at (" << point.x << ", " << point.y << ") flags " << flags
                                << " level " << level << " selection type " << type
                                << " zoom " << zoom << (pass ? "" : " without view");
                            ++compared;
                            hits += plain[0] == '1' ? 1 : 0;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(hits, compared / 20) << "the grid mostly missed the chart";

    // Rectangles: bands across and down the chart, and random ones.
    std::mt19937 random(seed);
    const CDRect all = [&] {
        CDRect r = boxes.front()->GetRect(false);
        for (CZTBox *box : boxes)
            r.UnionRect(box->GetRect(false));
        return r;
    }();
    std::uniform_real_distribution<double> x(all.left - 1, all.right + 1),
        y(all.top - 1, all.bottom + 1);
    CViewInfo view(1.0, &selection);
    int collected = 0;
    for (int k = 0; k < 60; ++k) {
        CDRect rect(x(random), y(random), x(random), y(random));
        rect.NormalizeRect();
        if (k % 3 == 0)
            rect = CDRect(all.left - 1, rect.top, all.right + 1, rect.bottom);
        for (const int flags : {hitTestDefaultFlags, zteBox | zteField, int(zteField),
                                 int(zteConnectorSegment)}) {
            chart.SetHitTestIndexEnabled(false);
            const std::vector<CZTElement *> plain = groupOf(chart, rect, &view, flags);
            chart.SetHitTestIndexEnabled(true);
            EXPECT_EQ(groupOf(chart, rect, &view, flags), plain)
                << "rectangle " << rect.left << "," << rect.top << "," << rect.right << ","
                << rect.bottom << " flags " << flags;
            collected += int(plain.size());
        }
    }
    EXPECT_GT(collected, 0);
}

struct CCase
{
    int size;
    Shape shape;
    int branchStyle;
    bool collapse;
};

class HitTestIndex : public ::testing::TestWithParam<CCase>
{};

TEST_P(HitTestIndex, TheIndexAnswersAsThePlainScansEverywhere)
{
    const CCase c = GetParam();
    CLaidOutChart laid(c.size, c.shape, c.branchStyle, c.collapse, std::uint32_t(c.size + 7));
    ASSERT_TRUE(laid.org.built);
    ASSERT_GE(laid.boxes.size(), 4u);
    CTessarin &chart = laid.chart;
    // Aux lines from the top box to a few others, and the selection.
    std::vector<CZTAuxLine *> lines;
    for (std::size_t k = 1; k < laid.boxes.size() && lines.size() < 3; k += 5)
        if (CZTAuxLine *line = laid.addLine(laid.boxes[0], laid.boxes[k]))
            lines.push_back(line);
    CZTSelection selection;
    for (std::size_t k = 0; k < laid.boxes.size(); k += 4)
        selection.AddElement(laid.boxes[k]);
    int withSegments = 0;
    for (CZTGroupBox *node : nodesOf(chart, wfHidden))
        if (node->SegmentCount() > 0 && ++withSegments % 3 == 0)
            selection.AddElement(node->SegmentAt(withSegments % node->SegmentCount()));
    ASSERT_FALSE(lines.empty());
    selection.AddElement(lines.front());

    compareEverywhere(chart, laid.boxes, selection, std::uint32_t(c.size), 24, 10);
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedCharts, HitTestIndex,
    ::testing::Values(CCase{60, Shape::Organisation, 0, false},
                      CCase{60, Shape::Organisation, 3, true},
                      CCase{50, Shape::Organisation, 8, false},
                      CCase{40, Shape::Organisation, 20, true},
                      CCase{30, Shape::Chain, 0, false}, CCase{40, Shape::Flat, 5, false}));

/// Charts whose boxes are measured from their content (fields, one of them a link), with
/// branches of co-managers, boxes that open sub-charts (their drill arrows and labels outside
/// the boxes), collapsed and hidden boxes and aux lines: the index answers as the scans do,
/// fields inside rectangles included.
/// A seed, and whether the drill arrows carry labels (two lines beside each arrow).
struct CContentCase
{
    std::uint32_t seed;
    bool drillLabels;
    /// The chart's drill arrows: outside the boxes (0), or symbols inside them that keep
    /// their pixels at every zoom (3 at the left, 4 at the right).
    int arrowStyle = 0;
};

class HitTestIndexContent : public ::testing::TestWithParam<CContentCase>
{};

TEST_P(HitTestIndexContent, ChartsMeasuredFromContentWithDrillsAndCoManagers)
{
    {
        const std::uint32_t seed = GetParam().seed;
        boxsizing::CSizedOrganisation sized(70, Shape::Organisation, seed);
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply(boxsizing::mixedOptions));
        CGeneratedChart &org = sized.org;
        {
            CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
            XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
            flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
            CDoingScope step(org.project.Get());
            surname->SetProp(&flag);
        }
        if (GetParam().drillLabels) {
            XPropAuto<CChartStyleProp> labels(CChartStyle::mDrillLabelType);
            labels.m_drillLabelType = CChartStyle::dltNameThenNumber;
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&labels);
        }
        const bool inside = GetParam().arrowStyle != 0;
        if (inside) {
            XPropAuto<CChartStyleProp> arrows(CChartStyle::mArrowStyle);
            arrows.m_arrowStyle = GetParam().arrowStyle;
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&arrows);
        }
        const auto &positions = org.generator->Boxes();
        int opened = 0;
        for (std::size_t at = 1; at < positions.size(); ++at) {
            const std::size_t children = XChPosition::ChildrenOf(positions[at]).size();
            if (at % 7 == 2 && children > 1) {
                CDoingScope step(org.project.Get());
                CHierarchyEdit edit(*org.generator->Hierarchy());
                edit.SetBranchStyle(positions[at], PositionStyleCode::coManagerStyle, -1);
            } else if (at % 5 == 1 && children > 0 && positions[at]->GetKind() == zpkBox) {
                XPtr<XChSubChart> linked;
                CDoingScope step(org.project.Get());
                opened += positions[at]->CreateSubChart(&linked, true) ? 1 : 0;
            } else if (at % 11 == 4) {
                XPropAuto<CPosLayoutProp> layout(at % 2 ? CPosLayout::mHidden
                                                        : CPosLayout::mCollapsed);
                layout.m_options = at % 2 ? std::uint32_t(poHidden) : std::uint32_t(poCollapsed);
                ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[at], &layout)), 0);
            }
        }
        ASSERT_GT(opened, 0);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        CLayoutInfo info;
        boxsizing::measureChart(chart, info);
        chart.Outline().LayOutOutline(&info);
        std::vector<CZTBox *> boxes;
        int drills = 0, coBoxes = 0, links = 0;
        for (CZTGroupBox *node : nodesOf(chart, wfHidden)) {
            CZTBox *box = node->AsBox();
            if (!box)
                continue;
            boxes.push_back(box);
            drills += box->IsDownDrill() ? 1 : 0;
            coBoxes += box->GetPositionKind() == zpkCoBox ? 1 : 0;
            links += box->IsLinkFields() ? 1 : 0;
        }
        ASSERT_GE(boxes.size(), 20u);
        EXPECT_GT(drills, 0);
        EXPECT_GT(coBoxes, 0);
        EXPECT_GT(links, 0);

        std::vector<CZTAuxLine *> lines;
        for (std::size_t k = 2; k < boxes.size() && lines.size() < 3; k += 7)
            if (CZTAuxLine *line = addAuxLine(org, chart, boxes[1], boxes[k], lines.empty()))
                lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        ASSERT_NE(lines.front()->GetLineLabel(), nullptr) << "the first line carries a label";
        CZTSelection selection;
        for (std::size_t k = 0; k < boxes.size(); k += 3)
            selection.AddElement(boxes[k]);
        selection.AddElement(lines.back());
        ASSERT_EQ(CZTBoxSymbolGeometry::IsExternalDrill(chart.Settings().GetChartArrowStyle()),
                  !inside);
        // A drill symbol inside a box keeps its pixels: the smaller the zoom, the further it
        // reaches in inches. The index is built once and asked at every zoom.
        const std::vector<double> zooms =
            inside ? std::vector<double>{1.0, 0.25, 0.01, 3.0} : std::vector<double>{1.0, 0.25};
        compareEverywhere(chart, boxes, selection, seed, 30, 12, zooms);

        // The middles of the drill arrows and of their labels, which the grid may miss.
        CChartStyle style(CChartStyle::AllMembers);
        ASSERT_TRUE(chart_access::GetChartStyle(chart.GetXChart()->AsDataUnknown(), style));
        int onDrills = 0, onLabels = 0;
        selection.SetSelectionType(CZTSelection::stElements);
        for (const double zoom : zooms) {
            CViewInfo view(zoom, &selection);
            for (CZTBox *box : boxes) {
                if (!box->IsDownDrill())
                    continue;
                const CDRect parts[] = {
                    box->SymbolGeometry().GetDrillRect(false, &view),
                    box->SymbolGeometry().GetDrillLabelRect(false, &view, style, false),
                    box->SymbolGeometry().GetDrillLabelRect(false, &view, style, true)};
                for (int part = 0; part < 3; ++part) {
                    const CDRect &rect = parts[part];
                    if (rect.Width() <= 0 || rect.Height() <= 0)
                        continue;
                    const CDPoint middle((rect.left + rect.right) / 2,
                                         (rect.top + rect.bottom) / 2);
                    chart.SetHitTestIndexEnabled(false);
                    const std::string plain =
                        answerOf(chart, middle, &view, hitTestDefaultFlags, 2);
                    chart.SetHitTestIndexEnabled(true);
                    EXPECT_EQ(answerOf(chart, middle, &view, hitTestDefaultFlags, 2), plain)
                        << "drill part " << part << " zoom " << zoom;
                    const bool drill = plain.find(" 19 ") != std::string::npos;
                    (part == 0 ? onDrills : onLabels) += drill ? 1 : 0;
                    if (part != 0)
                        continue;
                    // The arrow's corner away from where it is anchored: at a small zoom a
                    // symbol inside the box reaches out of it.
                    const CDPoint corner(rect.left + 0.001, rect.top + 0.001);
                    chart.SetHitTestIndexEnabled(false);
                    const std::string far = answerOf(chart, corner, &view, hitTestDefaultFlags, 2);
                    chart.SetHitTestIndexEnabled(true);
                    EXPECT_EQ(answerOf(chart, corner, &view, hitTestDefaultFlags, 2), far)
                        << "drill corner, zoom " << zoom;
                }
            }
        }
        EXPECT_GT(onDrills, 0) << "some arrow answers its drill";
        // (Beside an arrow inside the box the labels do not answer the drill.)
        if (!inside) {
            EXPECT_EQ(onLabels > 0, GetParam().drillLabels) << "labels answer the drill";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HitTestIndexContent,
                         ::testing::Values(CContentCase{3, true}, CContentCase{8, false},
                                           CContentCase{5, true, 4}, CContentCase{8, false, 3}));

/// Small boxes opening sub-charts: a drill symbol keeps its pixels at every zoom, where the
/// box it sits in does not. The index built once answers the points of the symbol at every zoom
/// as the plain scans do, and those points are the symbol's. (A box whose branch goes on on its
/// sub-chart is drawn without it, and takes the room its symbol needs.)
TEST(HitTestIndexBuild, ADrillSymbolOfASmallBoxIsFoundAtEveryZoom)
{
    boxsizing::CSizedOrganisation sized(40, Shape::Organisation, 13);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(0.03, 0.03)));
    CGeneratedChart &org = sized.org;
    {
        XPropAuto<CChartStyleProp> arrows(CChartStyle::mArrowStyle);
        arrows.m_arrowStyle = 4;
        CDoingScope step(org.project.Get());
        org.generator->Charts().front()->SetProp(&arrows);
    }
    const auto &positions = org.generator->Boxes();
    int opened = 0;
    for (std::size_t at = 1; at < positions.size(); at += 3) {
        if (XChPosition::ChildrenOf(positions[at]).empty() || positions[at]->GetKind() != zpkBox)
            continue;
        XPtr<XChSubChart> linked;
        CDoingScope step(org.project.Get());
        opened += positions[at]->CreateSubChart(&linked, true) ? 1 : 0;
    }
    ASSERT_GT(opened, 0);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CLayoutInfo info;
    boxsizing::measureChart(chart, info);
    chart.Outline().LayOutOutline(&info);
    CViewInfo first(1.0);
    CChartSpatialIndex *index = chart.HitTestIndex(&first);
    ASSERT_NE(index, nullptr);
    const std::uint64_t builds = index->Builds();
    int onSymbol = 0, compared = 0;
    for (const double zoom : {1.0, 3.0, 8.0, 0.5}) {
        CViewInfo view(zoom);
        for (CZTGroupBox *node : nodesOf(chart, wfHidden)) {
            CZTBox *box = node->AsBox();
            if (!box || !box->IsDownDrill())
                continue;
            const CDRect symbol = box->SymbolGeometry().GetDrillRect(false, &view);
            for (const CDPoint &point : {CDPoint(symbol.left + 1e-4, symbol.top + 1e-4),
                                         CDPoint(symbol.left + 1e-4, symbol.bottom - 1e-4),
                                         CDPoint(symbol.right - 1e-4, symbol.top + 1e-4)}) {
                chart.SetHitTestIndexEnabled(false);
                const std::string plain = answerOf(chart, point, &view, hitTestDefaultFlags, 2);
                chart.SetHitTestIndexEnabled(true);
                ASSERT_EQ(answerOf(chart, point, &view, hitTestDefaultFlags, 2), plain)
                    << "zoom " << zoom << " at (" << point.x << ", " << point.y << ")";
                ++compared;
                onSymbol += plain.find(" 19 ") != std::string::npos ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(onSymbol, compared) << "a point of a symbol not answered as the symbol";
    EXPECT_EQ(index->Builds(), builds);
}

/// The index is in chart inches: hit tests and clipped paints at other zooms and over other
/// parts of the chart use the index built after the layout, and answer as the plain scans.
TEST(HitTestIndexBuild, AZoomOrAScrollNeverMakesTheIndexAgain)
{
    CLaidOutChart laid(60, Shape::Organisation, 0, false, 5);
    ASSERT_TRUE(laid.org.built);
    CTessarin &chart = laid.chart;
    CViewInfo first(1.0);
    CChartSpatialIndex *index = chart.HitTestIndex(&first);
    ASSERT_NE(index, nullptr);
    const std::uint64_t builds = index->Builds();
    CDRect all = laid.boxes.front()->GetRect(false);
    for (CZTBox *box : laid.boxes)
        all.UnionRect(box->GetRect(false));
    int compared = 0;
    for (const double zoom : {0.75, 0.25, 0.05, 2.0, 1.0}) {
        // A paint of a view's part of the chart at the zoom, scrolled across it.
        for (int part = 0; part < 3; ++part) {
            zt::gfx::RecordingCanvas canvas(48, 48);
            chart.InitGraphics(canvas, nullptr, nullptr);
            CViewInfo view(zoom);
            const double left = all.left + all.Width() * part / 3;
            view.SetClipRect(CDRect(left, all.top, left + all.Width() / 3, all.bottom));
            chart.Render(&canvas, &view);
        }
        CViewInfo view(zoom);
        for (std::size_t k = 0; k < laid.boxes.size(); k += 3) {
            const CDRect r = laid.boxes[k]->GetRect(false);
            const CDPoint point((r.left + r.right) / 2, r.bottom + 0.01);
            chart.SetHitTestIndexEnabled(false);
            const std::string plain = answerOf(chart, point, &view, hitTestDefaultFlags, 2);
            chart.SetHitTestIndexEnabled(true);
            ASSERT_EQ(answerOf(chart, point, &view, hitTestDefaultFlags, 2), plain)
                << "zoom " << zoom << " box " << k;
            ++compared;
        }
        ASSERT_EQ(chart.HitTestIndex(&view), index);
        EXPECT_EQ(index->Builds(), builds) << "zoom " << zoom;
    }
    EXPECT_GT(compared, 0);
    // A layout is what makes it again.
    chart.Outline().LayOutOutline(nullptr);
    ASSERT_EQ(chart.HitTestIndex(&first), index);
    EXPECT_GT(index->Builds(), builds);
}

TEST(HitTestIndexBuild, ALayoutOrATreeChangeMakesTheIndexAgain)
{
    CLaidOutChart laid(40, Shape::Organisation, 0, false, 3);
    ASSERT_TRUE(laid.org.built);
    CTessarin &chart = laid.chart;
    CZTBox *box = laid.boxes.back();
    const CDRect before = box->GetRect(false);
    const CDPoint inside((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    CHitTestInfo info;
    ASSERT_TRUE(chart.HitTest(inside, info, nullptr, nullptr));
    EXPECT_EQ(info.m_element, box);
    // Moved by a layout that gives the boxes other sizes: the point answers from the new
    // places, as the scan does.
    for (CZTBox *each : laid.boxes)
        each->SetAdjustedSize(CDSize(0.3, 0.2));
    chart.Outline().LayOutOutline(nullptr);
    const bool indexed = chart.HitTest(inside, info, nullptr, nullptr);
    CZTElement *indexedElement = info.m_element;
    chart.SetHitTestIndexEnabled(false);
    EXPECT_EQ(chart.HitTest(inside, info, nullptr, nullptr), indexed);
    EXPECT_EQ(info.m_element, indexedElement);
    chart.SetHitTestIndexEnabled(true);
    // A new tree: the index forgets the old nodes.
    chart.Init();
    for (CZTGroupBox *node : nodesOf(chart, wfHidden))
        if (CZTBox *each = node->AsBox())
            each->SetAdjustedSize(CDSize(1.5, 0.8));
    chart.Outline().LayOutOutline(nullptr);
    CZTBox *top = nullptr;
    for (CZTGroupBox *node : nodesOf(chart, wfHidden))
        if (!top && node->AsBox())
            top = node->AsBox();
    ASSERT_NE(top, nullptr);
    const CDRect r = top->GetRect(false);
    ASSERT_TRUE(chart.HitTest(CDPoint(r.left + 0.1, r.top + 0.1), info, nullptr, nullptr));
    EXPECT_EQ(info.m_element, top);
}

TEST(HitTestIndexBuild, RanksFollowTheScanOrders)
{
    for (const bool collapse : {false, true}) {
        CLaidOutChart laid(80, Shape::Organisation, 0, collapse, 21);
        ASSERT_TRUE(laid.org.built);
        CTessarin &chart = laid.chart;
        CChartSpatialIndex index;
        index.Build(chart, nullptr);
        index.MakeSegments();
        // The box scan's walk, and the connector scan's: its nodes' segments in order.
        std::vector<CZTGroupBox *> right, forward;
        auto collect = [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            return 0;
        };
        chart.FindFirstOfRight(collect, wfHidden | wfRecordBoxes, &right);
        chart.FindFirstOf(collect, wfHidden, &forward);
        std::vector<CZTBox *> boxes;
        for (CZTGroupBox *node : right)
            if (node->AsBox())
                boxes.push_back(node->AsBox());
        ASSERT_EQ(index.Count(CChartSpatialIndex::ikBoxes), boxes.size());
        for (std::uint32_t rank = 0; rank < boxes.size(); ++rank)
            ASSERT_EQ(index.BoxAt(rank), boxes[rank]) << rank;
        std::vector<CZTConnectorSegment *> segments;
        for (CZTGroupBox *node : forward)
            for (int i = 0; i < node->SegmentCount(); ++i)
                segments.push_back(node->SegmentAt(i));
        ASSERT_EQ(index.Count(CChartSpatialIndex::ikSegments), segments.size());
        for (std::uint32_t rank = 0; rank < segments.size(); ++rank)
            ASSERT_EQ(index.SegmentAt(rank), segments[rank]) << rank;
    }
}

} // namespace kvx::test::HitTestIndexTest
