// The tree's last moves of a layout run (the normalisation's, the frame's and the bands') made
// by the root placing's walk over the boxes' extents, each node moved as the walk visits it:
// on charts with the parts that decide whether the moves may wait that long (titles and
// headers, a master page, aux lines, free objects, free-form and multi-record boxes, a
// collapsed branch, a shadowed box at the chart's edge, page fitting), whether the run made
// them there, and every node, rectangle and segment, the chart's size and margins, the free
// objects, the aux lines and the segments' table exactly as the separate walks leave them.

#include "BoxSizesSupport.h"
#include "BoxSizingSupport.h"
#include "ChartDrawingSupport.h"
#include "ChartTestSupport.h"
#include "ChartTitleSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "ExtentsWalkSupport.h"
#include "FieldEditSupport.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartLayoutSteps.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ExtentsWalkMovesTest {

using BoxSizesSupport::giveBoxSizes;
using namespace extents_walk;

/// How many nodes a walk with `flags` visits.
int visited(CTessarin &chart, int flags)
{
    int count = 0;
    chart.ForEachBox([](CZTGroupBox *, void *data) { ++*static_cast<int *>(data); }, flags, &count);
    return count;
}

/// How many nodes the chart holds, record boxes and those below collapsed boxes included.
int nodeCount(CTessarin &chart)
{
    return visited(chart, wfHidden | wfCollapsed | wfRecordBoxes);
}

void castShadow(CGeneratedChart &org, CPosition *position, double dx, double dy)
{
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = dx;
    shadow.m_offsetY = dy;
    shadow.m_color = 0x808080;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shadow)), 0);
}

/// The box of `org` farthest left in a first layout (a shadow cast left reaches past the tree).
CPosition *leftmostBox(CGeneratedChart &org)
{
    CTessarin chart(org.subChart.Get());
    chart.Flags().EnableWaitCursor(false);
    chart.Init();
    struct SFound
    {
        CZTBox *box = nullptr;
    } found;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &f = *static_cast<SFound *>(data);
            CZTBox *box = node->AsBox();
            if (box && (!f.box || box->GetRect(false).left < f.box->GetRect(false).left))
                f.box = box;
        },
        wfHidden, &found);
    return found.box ? dynamic_cast<CPosition *>(found.box->GetRecord()) : nullptr;
}

/// The least left edge of the chart's boxes.
double leftmostEdge(CTessarin &chart)
{
    double left = 1e9;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox())
                *static_cast<double *>(data) =
                    std::min(*static_cast<double *>(data), box->GetRect(false).left);
        },
        wfHidden, &left);
    return left;
}

struct SRow
{
    const char *what;
    /// Whether the root's placing makes the tree's moves.
    bool inExtentsWalk;
    std::function<void(CGeneratedChart &)> make;
    /// Whether the laid-out chart has what the row made.
    std::function<bool(CTessarin &)> present;
    CPageSettings *pages = nullptr;
    /// The organisation's size (the generated designs show a title only on the smallest).
    int boxes = 120;
};

TEST(ExtentsWalkMoves, TheRootsPlacingMakesTheWaitingMovesAsTheSeparateWalksWould)
{
    CPageSettings fitted;
    fitted.m_paperSize = CDSize(8.5, 11);
    fitted.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    fitted.m_fitToPages = true;
    fitted.m_pagesAcross = 2;
    fitted.m_pagesDown = 1;
    const SRow rows[] = {
        {"the tree alone", true, [](CGeneratedChart &) {},
         [](CTessarin &chart) { return chart.Items().GetAuxLineList().IsEmpty(); }},
        {"a title: the bands move the tree", true,
         [](CGeneratedChart &org) {
             ChartTitleSupport::setTitle(org.project.Get(), org.subChart.Get(),
                                         QStringLiteral("The organisation laid out"));
         },
         [](CTessarin &chart) { return chart.Items().GetTitleHeight(false) > 0.0; }, nullptr, 7},
        {"a master page", true,
         [](CGeneratedChart &org) {
             org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
         },
         [](CTessarin &chart) { return chart.PageState().GetLayoutMPMode(); }},
        {"aux lines", true,
         [](CGeneratedChart &org) {
             const auto &boxes = org.generator->Boxes();
             addAuxLine(org, boxes[3], boxes[9]);
         },
         [](CTessarin &chart) { return !chart.Items().GetAuxLineList().IsEmpty(); }},
        {"drawings anchored to boxes", false,
         [](CGeneratedChart &org) {
             const auto &boxes = org.generator->Boxes();
             addDrawing(org, CDRect(0.2, -0.8, 1.4, -0.1), boxes[4]);
         },
         [](CTessarin &chart) { return !chart.Items().GetFreeObjList().IsEmpty(); }},
        {"a drawing on the page", false,
         [](CGeneratedChart &org) { addDrawing(org, CDRect(0.5, 0.5, 2.5, 1.5), nullptr); },
         [](CTessarin &chart) { return !chart.Items().GetFreeObjList().IsEmpty(); }},
        {"a free-form branch", true,
         [](CGeneratedChart &org) {
             CPosition *head = org.generator->Boxes()[1];
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm | CPosLayout::mOffset);
             layout.m_options = poFreeForm;
             layout.m_offset = CDPoint(-3.0, -2.0);
             ASSERT_EQ(org.project->ExecuteCommand(XCommand(head, &layout)), 0);
         },
         [](CTessarin &chart) { return chart.Flags().HasFreeFormBoxes(); }},
        {"a multi-record box", true,
         [](CGeneratedChart &org) {
             const std::vector<CPosition *> members =
                 recordboxes::ThreeLeavesOfOneBox(*org.generator);
             ASSERT_EQ(members.size(), 3u);
             recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
         },
         [](CTessarin &chart) { return chart.Flags().HasMRBBoxes(); }},
        {"a collapsed branch", true,
         [](CGeneratedChart &org) {
             for (CPosition *box : org.generator->Boxes())
                 if (box != org.generator->Boxes().front() &&
                     XChPosition::ChildrenOf(box).size() > 2) {
                     setOptions(org, box, CPosLayout::mCollapsed, poCollapsed);
                     return;
                 }
             FAIL() << "no manager to collapse";
         },
         [](CTessarin &chart) { return visited(chart, wfHidden) < nodeCount(chart); }},
        {"a shadowed box at the chart's left edge", true,
         [](CGeneratedChart &org) {
             CPosition *left = leftmostBox(org);
             ASSERT_NE(left, nullptr);
             castShadow(org, left, -0.3, -0.2);
         },
         // The shadow's reach moved the tree right.
         [](CTessarin &chart) { return leftmostEdge(chart) > 0.25; }},
        {"pages fitted", true, [](CGeneratedChart &) {},
         [](CTessarin &chart) { return chart.Geometry().GetSize().cx > 0.0; }, &fitted},
    };
    std::uint32_t seed = 60;
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        CGeneratedChart org(row.boxes, COrgGenerator::EShape::Organisation, false, ++seed,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, seed);
        row.make(org);
        if (::testing::Test::HasFatalFailure())
            return;
        CTessarin joined(org.subChart.Get());
        joined.Flags().EnableWaitCursor(false);
        joined.Init(nullptr, nullptr, row.pages);
        CTessarin apart(org.subChart.Get());
        apart.Flags().EnableWaitCursor(false);
        apart.LayoutSteps().SetMovesWaitForExtents(false);
        apart.Init(nullptr, nullptr, row.pages);

        EXPECT_TRUE(row.present(joined));
        EXPECT_EQ(joined.LayoutSteps().GetMovesInExtentsWalkCount() > 0, row.inExtentsWalk);
        EXPECT_EQ(apart.LayoutSteps().GetMovesInExtentsWalkCount(), 0);
        EXPECT_GT(nodeCount(joined), row.boxes);
        EXPECT_EQ(layoutOf(joined), layoutOf(apart));
        // A second run over the laid-out chart, after a change of every box's size.
        giveBoxSizes(org, seed + 100);
        for (CTessarin *chart : {&joined, &apart}) {
            CViewUpdateInfo update;
            update.m_layoutInfo.m_scopeMask = 0x3F;
            update.m_layoutInfo.m_pageSettings = row.pages;
            chart->Reconstruct(update);
        }
        EXPECT_EQ(joined.LayoutSteps().GetMovesInExtentsWalkCount() > 1, row.inExtentsWalk);
        EXPECT_EQ(layoutOf(joined), layoutOf(apart)) << "after every box's size changed";
    }
}

// The normalisation takes the connectors' reach as the last run left it, the extents walk
// checking it; a run that finds it wrong is laid out again. Each edit's layout beside a chart
// whose runs walk the connectors for their reach, and whether the reach was taken or missed.
TEST(ExtentsWalkMoves, TheConnectorsReachTakenAheadLaysOutAsTheWalkedReach)
{
    struct SRow
    {
        const char *what;
        std::function<void(CGeneratedChart &, std::uint32_t)> edit;
        int taken, missed;
    };
    const auto sizes = [](CGeneratedChart &org, std::uint32_t seed) { giveBoxSizes(org, seed); };
    const std::vector<SRow> rows = {
        {"every box's size changed", sizes, 1, 0},
        // A collapsed branch is moved after the walk's check, or left where it was.
        {"a branch collapsed",
         [](CGeneratedChart &org, std::uint32_t) {
             for (CPosition *box : org.generator->Boxes())
                 if (box != org.generator->Boxes().front() &&
                     XChPosition::ChildrenOf(box).size() > 2) {
                     setOptions(org, box, CPosLayout::mCollapsed, poCollapsed);
                     return;
                 }
             FAIL() << "no manager to collapse";
         },
         1, 0},
        // Lines wider than the boxes reach past the tree's edges: the corner taken is wrong,
        // and while they reach past the chart the union is walked.
        {"every box's lines wider than the boxes",
         [](CGeneratedChart &org, std::uint32_t) { widenLines(org, 3.0); }, 1, 1},
        {"wider still", [](CGeneratedChart &org, std::uint32_t) { widenLines(org, 3.5); }, 0, 0},
        {"every box's lines narrow again",
         [](CGeneratedChart &org, std::uint32_t) { widenLines(org, 0.01); }, 0, 0},
        {"every box's size changed after", sizes, 1, 0},
    };
    CGeneratedChart org(300, COrgGenerator::EShape::Organisation, false, 90,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 90);
    CTessarin ahead(org.subChart.Get());
    ahead.Flags().EnableWaitCursor(false);
    ahead.Init();
    CTessarin walked(org.subChart.Get());
    walked.Flags().EnableWaitCursor(false);
    walked.LayoutSteps().SetConnectorsReachAhead(false);
    walked.Init();
    EXPECT_EQ(ahead.LayoutSteps().GetConnectorsReachAheadCount(), 0) << "nothing known yet";
    EXPECT_EQ(layoutOf(ahead), layoutOf(walked));
    std::uint32_t seed = 91;
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        const int taken = ahead.LayoutSteps().GetConnectorsReachAheadCount();
        const int missed = ahead.LayoutSteps().GetConnectorsReachMissCount();
        row.edit(org, ++seed);
        for (CTessarin *chart : {&ahead, &walked}) {
            CViewUpdateInfo update;
            update.m_layoutInfo.m_scopeMask = 0x3F;
            chart->Reconstruct(update);
        }
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(ahead.LayoutSteps().GetConnectorsReachAheadCount(), taken + row.taken);
        EXPECT_EQ(ahead.LayoutSteps().GetConnectorsReachMissCount(), missed + row.missed);
        EXPECT_EQ(walked.LayoutSteps().GetConnectorsReachAheadCount(), 0);
        EXPECT_EQ(layoutOf(ahead), layoutOf(walked));
    }
}

// The moving walk keeps the order it visited the nodes in for the tree and the styles epoch; a
// run of both after the one that made it goes down that order. Each edit's layout beside a
// chart made afresh (every node, segment and rectangle, the size and the extent) and beside
// one that makes the moves in a walk of their own (every node below collapsed boxes and every
// record box too, and the segments' table), and whether the walk took the order: edits that
// resize a box keep the tree and the epoch, adding a box, undoing it, collapsing a branch and
// showing boxes as the records of one change one of them.
TEST(ExtentsWalkMoves, TheKeptOrderIsTakenOnlyForTheTreeAndEpochItWasMadeFor)
{
    using namespace boxsizing;
    using namespace fieldedits;
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    CTessarin apart(sized.org.subChart.Get());
    apart.LayoutSteps().SetMovesWaitForExtents(false);
    apart.Init();
    const SLeafAndManager found = leafAndManagerOf(sized, chart, 2);
    CPosition *leaf = found.leaf;
    CPosition *manager = found.manager;
    ASSERT_TRUE(leaf && manager);
    // The leaf stays in sight once the manager's branch is collapsed.
    for (auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(leaf, true)); node;
         node = node->GetParent())
        ASSERT_NE(node->GetRecord(), manager) << "the leaf lies in the manager's branch";
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    int texts = 0;
    const auto resize = [&] {
        writeText(project, leaf, surname, ++texts % 2 ? "Featherstonehaugh-Cholmondeley" : "Li");
    };
    int added = 0;
    struct SRow
    {
        const char *what;
        std::function<void()> edit;
        /// Whether the run's walk went down the kept order.
        bool taken;
    };
    const std::vector<SRow> rows = {
        {"a box resized (the order made)", resize, false},
        {"resized again", resize, true},
        {"and again", resize, true},
        {"a subordinate added",
         [&] {
             CHierarchyEdit edit(*sized.org.generator->Hierarchy());
             XPtr<CPosition> made;
             edit.AddSubordinate(&made, leaf, -1);
             ASSERT_TRUE(made);
         },
         false},
        {"resized after the addition", resize, false},
        {"resized twice after the addition", resize, true},
        {"the addition undone", [&] { undoOrRedo(project, 1, added); }, false},
        {"a branch collapsed",
         [&] {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
             layout.m_options = poCollapsed;
             ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
         },
         false},
        {"resized beside the collapsed branch", resize, false},
        {"resized twice beside it", resize, true},
        // Every measuring makes the record boxes again: the tree is never the one of the
        // order.
        {"three leaves shown as one record box",
         [&] {
             const std::vector<CPosition *> members =
                 recordboxes::ThreeLeavesOfOneBox(*sized.org.generator);
             ASSERT_EQ(members.size(), 3u);
             CHierarchyEdit edit(*sized.org.generator->Hierarchy());
             for (CPosition *member : members)
                 edit.SetMultiRecordBox(member, true, 3);
         },
         false},
        {"resized beside the record box", resize, false},
        {"resized twice beside the record box", resize, false},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        const int walks = chart.LayoutSteps().GetMovesInExtentsWalkCount();
        const int taken = chart.LayoutSteps().GetKeptExtentsOrderCount();
        const int before = undoSteps(project);
        project.OpenStep(0, 0, true);
        row.edit();
        XUpdator *record = project.FinishStep();
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(record, nullptr);
        CViewUpdateInfo update(&chart, record), updateApart(&apart, record);
        EXPECT_TRUE(update.IsNeedReconstruction());
        EXPECT_TRUE(updateApart.IsNeedReconstruction());
        chart.Reconstruct(update);
        apart.Reconstruct(updateApart);
        record->Reset();
        if (std::string(row.what) == "a subordinate added")
            added = undoSteps(project) - before;
        EXPECT_EQ(chart.LayoutSteps().GetMovesInExtentsWalkCount(), walks + 1);
        EXPECT_EQ(chart.LayoutSteps().GetKeptExtentsOrderCount(), taken + (row.taken ? 1 : 0));
        CTessarin fresh(sized.org.subChart.Get());
        fresh.Init();
        EXPECT_EQ(geometry(chart), geometry(fresh));
        EXPECT_EQ(segmentRects(chart), segmentRects(fresh));
        EXPECT_EQ(layoutOf(chart), layoutOf(apart));
        std::vector<double> extents, freshExtents;
        pushRect(extents, chart.GetBoxSizes(true, true, nullptr));
        pushRect(freshExtents, fresh.GetBoxSizes(true, true, nullptr));
        EXPECT_EQ(extents, freshExtents);
    }
}

} // namespace kvx::test::ExtentsWalkMovesTest
