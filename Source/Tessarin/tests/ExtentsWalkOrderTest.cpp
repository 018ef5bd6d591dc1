// The order the root placing's moving walk keeps taken in a later styles epoch: an edit that
// opens a new epoch over the same tree (every box's size, every box's lines) goes down the
// order kept from an earlier epoch whose first walk noted the same tree; a collapse, its
// undoing and an added box make it anew. Each edit's layout beside a chart whose moves are
// made in a walk of their own, the extent beside a chart made afresh.

#include "BoxSizesSupport.h"
#include "ChartDrawingSupport.h"
#include "ChartTestSupport.h"
#include "ChartTitleSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "ExtentsWalkSupport.h"
#include "Tessarin/Chart/ChartLayoutSteps.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ExtentsWalkOrderTest {

using BoxSizesSupport::giveBoxSizes;
using namespace extents_walk;

/// The first manager below the top box, or the top box where it manages them all.
CPosition *managerToCollapse(CGeneratedChart &org)
{
    for (CPosition *box : org.generator->Boxes())
        if (box != org.generator->Boxes().front() && !XChPosition::ChildrenOf(box).empty())
            return box;
    return org.generator->Boxes().front();
}

// An edit that opens a new styles epoch over the same tree (every box's size, every box's
// lines) takes the order kept from an earlier epoch where the epochs' first walks noted the
// same tree (the same nodes visited); a collapse, its undoing and an added box do not. On
// charts whose moves wait for the walk with a title band, aux lines and a collapsed branch, and
// on one whose moves do not (a drawing anchored to a box): each edit's layout beside a chart
// that makes the moves in a walk of their own (every node, rectangle and segment, below
// collapsed boxes too, and the segments' table), the extent beside a chart made afresh.
TEST(ExtentsWalkMoves, ALaterEpochOverTheSameNodesTakesTheKeptOrder)
{
    struct SChart
    {
        const char *what;
        std::function<void(CGeneratedChart &)> make;
        /// Whether the root's placing makes the tree's moves (and so keeps an order).
        bool inExtentsWalk;
        int boxes = 120;
    };
    const SChart charts[] = {
        {"the tree alone", [](CGeneratedChart &) {}, true},
        {"a title band",
         [](CGeneratedChart &org) {
             ChartTitleSupport::setTitle(org.project.Get(), org.subChart.Get(),
                                         QStringLiteral("The organisation laid out"));
         },
         true, 7},
        {"aux lines",
         [](CGeneratedChart &org) {
             const auto &boxes = org.generator->Boxes();
             addAuxLine(org, boxes[3], boxes[9]);
         },
         true},
        {"a collapsed branch",
         [](CGeneratedChart &org) {
             CPosition *manager = org.generator->Boxes().back();
             for (CPosition *box : org.generator->Boxes())
                 if (box != managerToCollapse(org) && box != org.generator->Boxes().front() &&
                     XChPosition::ChildrenOf(box).size() > 1)
                     manager = box;
             setOptions(org, manager, CPosLayout::mCollapsed, poCollapsed);
         },
         true},
        {"a drawing anchored to a box",
         [](CGeneratedChart &org) {
             addDrawing(org, CDRect(0.2, -0.8, 1.4, -0.1), org.generator->Boxes()[4]);
         },
         false},
    };
    struct SStep
    {
        const char *what;
        std::function<void(CGeneratedChart &, std::uint32_t)> edit;
        /// Whether the run's walk went down the kept order (after an edit laid out in one run).
        bool taken;
        /// Whether the charts learn of the edit through its step's record; otherwise they are
        /// laid out as the view lays a chart out after a change of sizes (every box measured
        /// again, the whole chart laid out).
        bool byRecord = false;
    };
    const auto sizes = [](CGeneratedChart &org, std::uint32_t seed) { giveBoxSizes(org, seed); };
    const auto collapse = [](bool collapsed) {
        return [collapsed](CGeneratedChart &org, std::uint32_t) {
            CPosition *manager = managerToCollapse(org);
            ASSERT_NE(manager, nullptr);
            setOptions(org, manager, CPosLayout::mCollapsed, collapsed ? int(poCollapsed) : 0);
        };
    };
    const std::vector<SStep> steps = {
        {"every box's size (the order made)", sizes, false},
        {"every box's size again", sizes, true},
        {"every box's lines", [](CGeneratedChart &org, std::uint32_t) { widenLines(org, 0.03); },
         true},
        {"a branch collapsed", collapse(true), false, true},
        {"every box's size beside the collapsed branch", sizes, false},
        {"and again", sizes, true},
        {"the branch shown again", collapse(false), false, true},
        {"every box's size after it", sizes, false},
        {"and again after it", sizes, true},
        {"a subordinate added",
         [](CGeneratedChart &org, std::uint32_t) {
             CHierarchyEdit edit(*org.generator->Hierarchy());
             XPtr<CPosition> made;
             edit.AddSubordinate(&made, org.generator->Boxes()[5], -1);
             ASSERT_TRUE(made);
         },
         false, true},
        {"every box's size after the addition", sizes, false},
        {"and again after the addition", sizes, true},
    };
    std::uint32_t seed = 120;
    for (const SChart &shape : charts) {
        SCOPED_TRACE(shape.what);
        CGeneratedChart org(shape.boxes, COrgGenerator::EShape::Organisation, false, ++seed);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, seed);
        shape.make(org);
        if (::testing::Test::HasFatalFailure())
            return;
        CTessarin chart(org.subChart.Get());
        chart.Flags().EnableWaitCursor(false);
        chart.Init();
        CTessarin apart(org.subChart.Get());
        apart.Flags().EnableWaitCursor(false);
        apart.LayoutSteps().SetMovesWaitForExtents(false);
        apart.Init();
        EXPECT_EQ(layoutOf(chart), layoutOf(apart));
        int lastWalks = 0;
        for (const SStep &step : steps) {
            SCOPED_TRACE(step.what);
            const int walks = chart.LayoutSteps().GetMovesInExtentsWalkCount();
            const int taken = chart.LayoutSteps().GetKeptExtentsOrderCount();
            if (step.byRecord) {
                org.project->OpenStep(0, 0, true);
                step.edit(org, seed += 7);
                XUpdator *record = org.project->FinishStep();
                if (::testing::Test::HasFatalFailure())
                    return;
                ASSERT_NE(record, nullptr);
                CViewUpdateInfo update(&chart, record), updateApart(&apart, record);
                chart.Reconstruct(update);
                apart.Reconstruct(updateApart);
                record->Reset();
            } else {
                step.edit(org, seed += 7);
                if (::testing::Test::HasFatalFailure())
                    return;
                for (CTessarin *laidOut : {&chart, &apart}) {
                    CViewUpdateInfo update;
                    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
                    laidOut->Reconstruct(update);
                }
            }
            EXPECT_EQ(chart.LayoutSteps().GetMovesInExtentsWalkCount() > walks,
                      shape.inExtentsWalk);
            // An edit laid out in two runs (the small chart's title band after the added box)
            // has its second walk make the order for the next edit over the same nodes.
            const bool expected = step.taken || (!step.byRecord && lastWalks > 1);
            EXPECT_EQ(chart.LayoutSteps().GetKeptExtentsOrderCount(),
                      taken + (expected && shape.inExtentsWalk ? 1 : 0));
            lastWalks = chart.LayoutSteps().GetMovesInExtentsWalkCount() - walks;
            EXPECT_EQ(layoutOf(chart), layoutOf(apart));
            CTessarin fresh(org.subChart.Get());
            fresh.Flags().EnableWaitCursor(false);
            fresh.Init();
            std::vector<double> extents, freshExtents;
            pushRect(extents, chart.GetBoxSizes(true, true, nullptr));
            pushRect(freshExtents, fresh.GetBoxSizes(true, true, nullptr));
            EXPECT_EQ(extents, freshExtents);
        }
    }
}

} // namespace kvx::test::ExtentsWalkOrderTest
