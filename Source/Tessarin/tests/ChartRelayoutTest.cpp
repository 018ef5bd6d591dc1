// A chart laid out again after edits of its organisation gives the geometry that a chart made
// afresh over the same sub-chart gives: the styles the nodes keep from one run to the next
// follow every edit, its undo and its redo, and the root's place the sub-chart keeps after a
// step. The charts are in the new chart's design (every box shows its person's fields); each
// step and each undo and redo is followed as the chart's owner follows it, from the record of
// what it changed. A run for what lies outside the boxes alone (the external scope) measures
// no box: it follows only the edits that leave the boxes' measuring as it was.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartShownSupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::ChartRelayoutTest {

using BoxSizesSupport::giveBoxSizes;

using Shape = COrgGenerator::EShape;
/// Every box shows its person's fields.
constexpr COrgGenerator::EDesign designed = COrgGenerator::EDesign::Default;

int undoSteps(CGeneratedChart &org)
{
    XPtr<XIterator> steps;
    return org.project->GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
}

using chartgeometry::geometry;

void relayout(CTessarin &chart, int scope = CLayoutInfo::scExternalOnly)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = scope;
    chart.Reconstruct(update);
}

std::vector<double> freshGeometry(CGeneratedChart &org, const CTessarinAttr *attributes = nullptr)
{
    CTessarin fresh(org.subChart.Get(), attributes);
    fresh.Init();
    return geometry(fresh);
}

/// An edit of every `stride`-th box of the organisation, as one undoable step.
struct SEdit
{
    const char *what;
    int stride;
    std::function<void(CPosition *)> apply;
};

using chartsteps::followStep;
using chartsteps::followUndoRedo;

// Branch styles, box sizes and box lists given to every third, fourth and fifth box, each
// edit, its undo and its redo followed from its record: the chart is the fresh chart each time.
TEST(ChartRelayout, ARelayoutAfterEditsUndoAndRedoMatchesAFreshChart)
{
    const std::vector<SEdit> edits = {
        {"branch styles", 3,
         [](CPosition *position) {
             XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
             layout.m_branchStyle = bsOneColumn;
             position->AsDataUnknown()->SetProp(&layout);
         }},
        {"box sizes", 4,
         [](CPosition *position) {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
             layout.m_boxSize = CDSize(2.9, 1.4);
             position->AsDataUnknown()->SetProp(&layout);
         }},
        {"box list styles", 5,
         [](CPosition *position) {
             XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
             layout.m_branchStyle = bsBoxRight;
             position->AsDataUnknown()->SetProp(&layout);
         }},
    };
    for (const int boxes : {60, 400}) {
        CGeneratedChart org(boxes, Shape::Organisation, false, std::uint32_t(boxes + 3), designed);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, std::uint32_t(boxes));
        CTessarin chart(org.subChart.Get());
        chart.Init();
        relayout(chart);
        ASSERT_EQ(geometry(chart), freshGeometry(org)) << boxes << " boxes, unchanged";
        for (const SEdit &edit : edits) {
            const std::vector<double> before = geometry(chart);
            const int stepsBefore = undoSteps(org);
            followStep(*org.project, chart, [&org, &edit] {
                const std::vector<CPosition *> &all = org.generator->Boxes();
                for (std::size_t i = 1; i < all.size(); i += std::size_t(edit.stride))
                    edit.apply(all[i]);
            });
            const std::vector<double> edited = geometry(chart);
            EXPECT_NE(edited, before) << boxes << " boxes, " << edit.what << ": nothing moved";
            EXPECT_EQ(edited, freshGeometry(org)) << boxes << " boxes, " << edit.what;
            // The smaller chart whole: every box's content and the chart's pixels too.
            if (boxes < 100)
                chartshown::expectAsAFreshChart(chart, org, edit.what);

            // The edit and the root's place the run may have stored with it.
            const int made = undoSteps(org) - stepsBefore;
            ASSERT_GE(made, 1) << edit.what;
            ASSERT_TRUE(followUndoRedo(*org.project, chart, -made)) << edit.what;
            EXPECT_EQ(geometry(chart), freshGeometry(org))
                << boxes << " boxes, " << edit.what << " undone";
            EXPECT_EQ(geometry(chart), before) << boxes << " boxes, " << edit.what << " undone";
            ASSERT_TRUE(followUndoRedo(*org.project, chart, made)) << edit.what;
            EXPECT_EQ(geometry(chart), freshGeometry(org))
                << boxes << " boxes, " << edit.what << " redone";
            EXPECT_EQ(geometry(chart), edited) << boxes << " boxes, " << edit.what << " redone";
            if (boxes < 100)
                chartshown::expectAsAFreshChart(chart, org, std::string(edit.what) + " redone");
        }
    }
}

TEST(ChartRelayout, ARootPlaceKeptAfterAStepIsWhereTheNextRunPutsTheTree)
{
    CGeneratedChart org(120, Shape::Organisation, false, 29, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 29);
    auto *subChart = dynamic_cast<CSubChart *>(org.subChart.Get());
    ASSERT_NE(subChart, nullptr);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    relayout(chart);
    const std::vector<double> before = geometry(chart);
    ASSERT_EQ(before, freshGeometry(org));

    // An edit, then the sub-chart's place of the root set after the step: the value goes with
    // that step (one undo takes both back) and the next run reads it.
    const int stepsBefore = undoSteps(org);
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
        layout.m_branchStyle = bsOneColumn;
        org.generator->Boxes()[1]->AsDataUnknown()->SetProp(&layout);
    }
    relayout(chart);
    const std::vector<double> edited = geometry(chart);
    ASSERT_EQ(edited, freshGeometry(org)) << "the edit";
    const CDPoint root = chart.GetRootPosition();
    const std::uint64_t serial = org.project->ChangeSerial();
    subChart->SetDoublePair(root.x + 2.5, root.y + 1.75);
    EXPECT_NE(org.project->ChangeSerial(), serial) << "the model changed";
    relayout(chart);
    EXPECT_NE(geometry(chart), edited) << "the tree moved to the kept place";
    // The generated chart is centred across its page: only the kept height counts.
    EXPECT_NEAR(chart.GetRootPosition().y, root.y + 1.75, 1e-6);
    EXPECT_EQ(geometry(chart), freshGeometry(org)) << "the kept place";

    ASSERT_EQ(org.project->UndoRedo(stepsBefore - undoSteps(org)), 0);
    relayout(chart);
    EXPECT_EQ(geometry(chart), freshGeometry(org)) << "undone";
    EXPECT_EQ(geometry(chart), before) << "undone";
}

TEST(ChartRelayout, TheChartsLevelCountFollowsAMoveBelowTheDeepestBox)
{
    CGeneratedChart org(90, Shape::Organisation, false, 31, designed);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    relayout(chart);
    // A box of the deepest level, and a leaf elsewhere that goes below it.
    CPosition *deepest = nullptr;
    int levels = 0;
    for (CPosition *position : org.generator->Boxes()) {
        if (const int level = position->GetLevel(); level > levels) {
            levels = level;
            deepest = position;
        }
    }
    CPosition *leaf = nullptr;
    for (CPosition *position : org.generator->Boxes())
        if (!leaf && position != deepest && position->Children().empty())
            leaf = position;
    ASSERT_TRUE(deepest && leaf);
    EXPECT_EQ(chart.GetChartLevelCount(), levels);
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        ASSERT_EQ(edit.MoveBoxUnder(leaf, deepest, false), CHierarchyEdit::EMove::Moved);
    }
    ASSERT_EQ(leaf->GetLevel(), levels + 1);
    relayout(chart);
    EXPECT_EQ(chart.GetChartLevelCount(), levels + 1) << "read again after the move";
    ASSERT_EQ(org.project->UndoRedo(-1), 0);
    relayout(chart);
    EXPECT_EQ(chart.GetChartLevelCount(), levels) << "and after its undo";
}

/// A box with child positions, past the top one.
CPosition *aManager(CGeneratedChart &org)
{
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (!all[i]->Children().empty())
            return all[i];
    return nullptr;
}

/// An edit of the chart's model as one undoable step: of the chart, its sub-chart or its
/// positions.
struct SModelEdit
{
    const char *what;
    std::function<void(CGeneratedChart &)> apply;
    /// The edit leaves every box measuring as before: a run of the external scope lays it out.
    bool outsideTheBoxes = false;
};

void setChartStyle(CGeneratedChart &org, const CChartStyle &values)
{
    XPropAuto<CChartStyleProp> style(values.m_members);
    static_cast<CChartStyle &>(style) = values;
    org.generator->Charts().front()->SetProp(&style);
}

// A re-layout of the whole chart after nothing changed gives the last run's geometry and
// segments; after an edit of any kind, its undo and with the chart's own settings changed it
// gives what a chart made afresh gives, and the run after that again the same.
TEST(ChartRelayout, AnUnchangedRelayoutKeepsItsResultAndEveryKindOfChangeIsLaidOutAgain)
{
    const std::vector<SModelEdit> edits = {
        {"chart orientation",
         [](CGeneratedChart &org) {
             CChartStyle style(CChartStyle::mOrientation);
             style.m_orientation = 1;
             setChartStyle(org, style);
         },
         true},
        {"a collapsed branch",
         [](CGeneratedChart &org) {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
             layout.m_options = poCollapsed;
             aManager(org)->AsDataUnknown()->SetProp(&layout);
         }},
        {"page margins",
         [](CGeneratedChart &org) {
             XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mPageMargins);
             style.m_pageMargins = {1.5, 1.25, 1.0, 0.75};
             dynamic_cast<CSubChart *>(org.subChart.Get())->SetProp(&style);
         },
         true},
        {"one branch style",
         [](CGeneratedChart &org) {
             XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
             layout.m_branchStyle = bsBoxRight;
             aManager(org)->AsDataUnknown()->SetProp(&layout);
         }},
    };
    CGeneratedChart org(240, Shape::Organisation, false, 37, designed);
    ASSERT_TRUE(org.built);
    ASSERT_NE(aManager(org), nullptr);
    giveBoxSizes(org, 37);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    relayout(chart);
    const std::vector<double> start = geometry(chart);
    relayout(chart);
    ASSERT_EQ(geometry(chart), start) << "unchanged";
    ASSERT_EQ(start, freshGeometry(org)) << "unchanged";
    // A run opened from outside the layout forgets what the next layout could keep: that
    // layout runs in full and gives the same.
    auto relayoutInFull = [&chart] {
        chart.Outline().OpenLayoutRun();
        chart.Outline().CloseLayoutRun();
        relayout(chart);
    };
    relayoutInFull();
    ASSERT_EQ(geometry(chart), start) << "unchanged, laid out in full";

    for (const SModelEdit &edit : edits) {
        const std::vector<double> before = geometry(chart);
        const int stepsBefore = undoSteps(org);
        if (edit.outsideTheBoxes) {
            {
                CDoingScope step(org.project.Get());
                edit.apply(org);
            }
            relayout(chart);
        } else {
            followStep(*org.project, chart, [&org, &edit] { edit.apply(org); });
        }
        const std::vector<double> edited = geometry(chart);
        EXPECT_NE(edited, before) << edit.what << ": nothing moved";
        EXPECT_EQ(edited, freshGeometry(org)) << edit.what;
        relayout(chart);
        EXPECT_EQ(geometry(chart), edited) << edit.what << ", laid out again";
        relayoutInFull();
        EXPECT_EQ(geometry(chart), edited) << edit.what << ", laid out in full";

        const int made = undoSteps(org) - stepsBefore;
        ASSERT_GE(made, 1) << edit.what;
        if (edit.outsideTheBoxes) {
            ASSERT_EQ(org.project->UndoRedo(-made), 0) << edit.what;
            relayout(chart);
        } else {
            ASSERT_TRUE(followUndoRedo(*org.project, chart, -made)) << edit.what;
        }
        EXPECT_EQ(geometry(chart), before) << edit.what << " undone";
        relayout(chart);
        EXPECT_EQ(geometry(chart), before) << edit.what << " undone, laid out again";
    }
    ASSERT_EQ(geometry(chart), start);

    // The document's mode is no change of the model: the master-page layout and back.
    org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
    relayout(chart);
    EXPECT_NE(geometry(chart), start) << "master-page mode";
    EXPECT_EQ(geometry(chart), freshGeometry(org)) << "master-page mode";
    org.project->Creation().SetDocumentMode(0);
    relayout(chart);
    EXPECT_EQ(geometry(chart), start) << "the plain mode again";

    // The chart's own settings, its outputs and its nodes changed outside the model.
    followStep(*org.project, chart, [&org] {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
        layout.m_options = poCollapsed;
        aManager(org)->AsDataUnknown()->SetProp(&layout);
    });
    const std::vector<double> collapsed = geometry(chart);
    ASSERT_EQ(collapsed, freshGeometry(org)) << "a collapsed branch";
    CTessarinAttr ignoring;
    ignoring.m_ignoreCollapsed = true;
    // Collapsed branches ignored (as a chart made for a preview ignores them): the chart is
    // built for the setting, as that chart is, and laid out again with it.
    chart.Attributes().m_ignoreCollapsed = true;
    chart.Init();
    relayout(chart);
    EXPECT_NE(geometry(chart), collapsed) << "collapsed branches ignored";
    EXPECT_EQ(geometry(chart), freshGeometry(org, &ignoring)) << "collapsed branches ignored";
    chart.Attributes().m_ignoreCollapsed = false;
    chart.Init();
    relayout(chart);
    EXPECT_EQ(geometry(chart), collapsed) << "collapsed branches shown collapsed again";

    chart.Geometry().RemoveViewMargins();
    ASSERT_NE(geometry(chart), collapsed) << "the view margins removed";
    relayout(chart);
    EXPECT_EQ(geometry(chart), collapsed) << "the view margins back";

    auto *moved = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(aManager(org), true));
    ASSERT_NE(moved, nullptr);
    moved->Offset(CDPoint(0.5, 0.25));
    ASSERT_NE(geometry(chart), collapsed) << "a box moved by hand";
    relayout(chart);
    EXPECT_EQ(geometry(chart), collapsed) << "the moved box back in its place";

    chart.Outline().LayOutOutline(nullptr);
    relayout(chart);
    EXPECT_EQ(geometry(chart), collapsed) << "after the engine's passes alone";
}

// Every box asks for the collapse-branches setting while it is measured; an open layout run
// answers what it read when it opened, and a run after an edit of the setting, or its undo,
// reads it again.
TEST(ChartRelayout, TheCollapseBranchesSettingIsReadOnceARunAndFollowsItsEditAndUndo)
{
    CGeneratedChart org(80, Shape::Organisation, false, 41, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 41);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    auto *manager = dynamic_cast<CZTBox *>(chart.Finder().Find(aManager(org), true));
    ASSERT_NE(manager, nullptr);
    const bool collapsing = chart.Settings().IsCollapseBranches();
    const int level = manager->Sizing().GetLevelIndex();
    auto measuredRun = [&chart, level] {
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly | CLayoutInfo::scIncremental;
        chart.Reconstruct(update);
        // The symbol row the measuring noted for the manager's level, in a run of its own.
        CLayoutInfo info;
        chart.Outline().OpenLayoutRun();
        info.InitAdjustedInfo(chart.GetLevelCount());
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    box->Sizing().NoteSizeIn(*static_cast<CLayoutInfo *>(data));
            },
            wfHidden, &info);
        const bool answer = chart.Settings().IsCollapseBranches();
        chart.Outline().CloseLayoutRun();
        return std::make_pair(answer, info.IsLevelControlString(level));
    };
    EXPECT_EQ(measuredRun(), std::make_pair(collapsing, collapsing));

    const int stepsBefore = undoSteps(org);
    {
        CDoingScope step(org.project.Get());
        CChartStyle style(CChartStyle::mCollapseBranches);
        style.m_collapseBranches = collapsing ? 0 : 1;
        setChartStyle(org, style);
    }
    EXPECT_NE(chart.Settings().IsCollapseBranches(), collapsing) << "outside a run, the model's";
    EXPECT_EQ(measuredRun(), std::make_pair(!collapsing, !collapsing)) << "the edit";
    EXPECT_EQ(geometry(chart), freshGeometry(org)) << "the edit";

    ASSERT_EQ(org.project->UndoRedo(stepsBefore - undoSteps(org)), 0);
    EXPECT_EQ(measuredRun(), std::make_pair(collapsing, collapsing)) << "undone";
    EXPECT_EQ(geometry(chart), freshGeometry(org)) << "undone";
}


namespace {
/// Every box's frame (shape, border style, outer figure) as its geometry style gives it, in
/// walk order.
std::vector<std::int32_t> framesOf(CTessarin &chart)
{
    std::vector<std::int32_t> frames;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<std::int32_t> *>(data);
            if (CZTBox *box = node->AsBox()) {
                const CBoxStyle style = box->Rects().GetGeometryStyle();
                out.insert(out.end(), {style.m_shape, style.m_borderStyle,
                                       std::int32_t(style.m_outerFigure)});
            }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &frames);
    return frames;
}

/// Every node's kind and flag word, in the order of a walk outside a run (the positions' own).
std::vector<std::uint32_t> kindsAndFlags(CTessarin &chart)
{
    std::vector<std::uint32_t> values;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<std::uint32_t> *>(data);
            out.push_back(std::uint32_t(node->GetPositionKind()));
            out.push_back(node->GetPositionFlags());
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &values);
    return values;
}

/// In a run of its own over the chart as it stands, the nodes whose kept kind or flags (as
/// the walks and the measuring of the run read them) are not their position's own, and 1 more
/// when the boxes' frames in the run are not the ones their positions give outside it.
int keptUnlikeThePositions(CTessarin &chart)
{
    struct SCount
    {
        std::uint32_t epoch;
        int unlike;
    } count{0, 0};
    chart.Outline().OpenLayoutRun();
    count.epoch = chart.RunState().StylesEpoch();
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &state = *static_cast<SCount *>(data);
            XChPosition *position = node->GetXPosition();
            const int kind = position ? position->GetKind() : 0;
            const std::uint32_t flags = position ? position->GetFlags(false) : 0;
            if (node->KeptPositionKind(state.epoch) != kind ||
                node->KeptPositionFlags(state.epoch) != flags ||
                node->GetPositionFlags() != flags ||
                node->IsCollapsedIn(state.epoch) != ((flags & zpfCollapsed) != 0))
                ++state.unlike;
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &count);
    const std::vector<std::int32_t> inTheRun = framesOf(chart);
    chart.Outline().CloseLayoutRun();
    if (inTheRun != framesOf(chart))
        ++count.unlike;
    return count.unlike;
}
} // namespace

// The walks of a layout run (the measuring, the connectors, the extents) read every node's
// kind and flags as the node keeps them for the run's styles epoch, and the measuring each
// box's frame with its kept shape. Edits that change kinds (a co-worker, an assistant: the view
// builds the tree anew) and flags (a collapsed branch: the tree is kept) are followed: right
// after each, and after its undo, the kept answers are the positions' own, and the chart laid
// out again gives what a chart made afresh gives.
TEST(ChartRelayout, TheKindsAndFlagsTheWalksKeepFollowEveryEditAndItsUndo)
{
    struct SKindEdit
    {
        const char *what;
        bool treeChanged;
        std::function<void(CGeneratedChart &)> apply;
    };
    const std::vector<SKindEdit> edits = {
        {"a co-worker", true,
         [](CGeneratedChart &org) {
             CHierarchyEdit edit(*org.generator->Hierarchy());
             XPtr<CPosition> added;
             edit.AddCoWorker(&added, aManager(org), false, -1);
         }},
        {"an assistant", true,
         [](CGeneratedChart &org) {
             CHierarchyEdit edit(*org.generator->Hierarchy());
             XPtr<CPosition> added;
             edit.AddAssistant(&added, aManager(org), -1);
         }},
        {"a collapsed branch", false,
         [](CGeneratedChart &org) {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
             layout.m_options = poCollapsed;
             aManager(org)->AsDataUnknown()->SetProp(&layout);
         }},
    };
    const auto layOut = chartsteps::layOutAfterStep;
    CGeneratedChart org(200, Shape::Organisation, false, 43, designed);
    ASSERT_TRUE(org.built);
    ASSERT_NE(aManager(org), nullptr);
    giveBoxSizes(org, 43);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    layOut(chart, false);
    ASSERT_EQ(keptUnlikeThePositions(chart), 0) << "unchanged";
    for (const SKindEdit &edit : edits) {
        const std::vector<std::uint32_t> before = kindsAndFlags(chart);
        const int stepsBefore = undoSteps(org);
        {
            CDoingScope step(org.project.Get());
            edit.apply(org);
        }
        EXPECT_EQ(keptUnlikeThePositions(chart), 0) << edit.what << ", before the layout";
        layOut(chart, edit.treeChanged);
        EXPECT_NE(kindsAndFlags(chart), before) << edit.what << ": nothing changed";
        EXPECT_EQ(keptUnlikeThePositions(chart), 0) << edit.what;
        EXPECT_EQ(geometry(chart), freshGeometry(org)) << edit.what;

        const int made = undoSteps(org) - stepsBefore;
        ASSERT_GE(made, 1) << edit.what;
        ASSERT_EQ(org.project->UndoRedo(-made), 0) << edit.what;
        EXPECT_EQ(keptUnlikeThePositions(chart), 0) << edit.what << " undone, before the layout";
        layOut(chart, edit.treeChanged);
        EXPECT_EQ(kindsAndFlags(chart), before) << edit.what << " undone";
        EXPECT_EQ(keptUnlikeThePositions(chart), 0) << edit.what << " undone";
        EXPECT_EQ(geometry(chart), freshGeometry(org)) << edit.what << " undone";
    }
}

} // namespace kvx::test::ChartRelayoutTest
