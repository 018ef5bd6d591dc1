// Whether a chart has boxes placed by hand (free-form) and multi-record boxes, as a layout run
// finds them over the nodes in tree order: after every edit that makes or unmakes such a box
// (in an open or a collapsed branch, hidden, added, deleted, shown as records), and after
// each of its steps undone, a run's answers are those of a chart made afresh asked outside a
// run (the walk down the child lists), and the geometry is that chart's.

#include "BoxSizesSupport.h"
#include "ChartGeometrySupport.h"
#include "ChartStepSupport.h"
#include "ChartStylesEditSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::ChartBoxKindsTest {

namespace {

using chartgeometry::geometry;
using chartsteps::layOutAfterStep;
using styleedits::aLeaf;

/// A box with child positions, past the top one.
CPosition *aManager(CGeneratedChart &org)
{
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (!all[i]->Children().empty())
            return all[i];
    return nullptr;
}

/// The user's setting of `options` (members `members`) on `box`'s layout, with the box's
/// place by hand when it becomes free-form: one undoable command.
void setLayout(CGeneratedChart &org, CPosition *box, std::int32_t members, std::int32_t options)
{
    XPropAuto<CPosLayoutProp> layout(members);
    layout.m_options = options;
    layout.m_offset = CDPoint(0.5, 0.25);
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(static_cast<XChPosition *>(box), &layout)), 0);
}

void placeByHand(CGeneratedChart &org, CPosition *box)
{
    setLayout(org, box, CPosLayout::mFreeForm | CPosLayout::mOffset, poFreeForm);
}

/// The answers `chart` holds: free-form boxes, multi-record boxes.
std::pair<bool, bool> kindsOf(CTessarin &chart)
{
    return {chart.Flags().HasFreeFormBoxes(), chart.Flags().HasMRBBoxes()};
}

/// A chart made afresh over the organisation: its geometry, and its answers asked outside a
/// run.
struct SFresh
{
    std::vector<double> geometry;
    std::pair<bool, bool> kinds;
};
SFresh freshChart(CGeneratedChart &org)
{
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    SFresh made{geometry(fresh), {}};
    fresh.LayoutSteps().FreeFormLayout().SetFreeFormBoxInfo();
    made.kinds = kindsOf(fresh);
    return made;
}

/// An edit made of user actions (each one undoable step or more), and the answers after all
/// of them.
struct SKindsEdit
{
    const char *what;
    bool treeChanged;
    std::vector<std::function<void(CGeneratedChart &)>> steps;
    std::pair<bool, bool> kinds;
};

} // namespace

TEST(ChartBoxKinds, ARunsFreeFormAndMultiRecordAnswersFollowEveryEditAndItsUndo)
{
    const std::vector<SKindsEdit> edits = {
        {"a box placed by hand",
         false,
         {[](CGeneratedChart &org) { placeByHand(org, aLeaf(org)); }},
         {true, false}},
        {"a box placed by hand in a collapsed branch",
         false,
         {[](CGeneratedChart &org) {
             CPosition *manager = aManager(org);
             setLayout(org, manager, CPosLayout::mCollapsed, poCollapsed);
             placeByHand(org, manager->Children().back().Get());
         }},
         {true, false}},
        {"a hidden box placed by hand",
         false,
         {[](CGeneratedChart &org) {
             setLayout(org, aLeaf(org), CPosLayout::mHidden, poHidden);
             placeByHand(org, aLeaf(org));
         }},
         {true, false}},
        {"an added box placed by hand",
         true,
         {[](CGeneratedChart &org) {
             XPtr<CPosition> added;
             {
                 CDoingScope step(org.project.Get());
                 CHierarchyEdit edit(*org.generator->Hierarchy());
                 edit.AddSubordinate(&added, aManager(org), -1);
             }
             ASSERT_TRUE(added);
             placeByHand(org, added.Get());
         }},
         {true, false}},
        {"a box placed by hand, then deleted",
         true,
         {[](CGeneratedChart &org) { placeByHand(org, aLeaf(org)); },
          [](CGeneratedChart &org) {
              CDoingScope step(org.project.Get());
              CHierarchyEdit edit(*org.generator->Hierarchy());
              edit.DeleteBoxInCharts(aLeaf(org));
          }},
         {false, false}},
        {"three boxes shown as records of one",
         true,
         {[](CGeneratedChart &org) {
             recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator,
                                           recordboxes::ThreeLeavesOfOneBox(*org.generator));
         }},
         {false, true}},
        {"a manager placed by hand and three boxes shown as records of one",
         true,
         {[](CGeneratedChart &org) { placeByHand(org, aManager(org)); },
          [](CGeneratedChart &org) {
              recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator,
                                            recordboxes::ThreeLeavesOfOneBox(*org.generator));
          }},
         {true, true}},
    };
    for (const SKindsEdit &edit : edits) {
        CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false, 47,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        ASSERT_NE(aManager(org), nullptr);
        BoxSizesSupport::giveBoxSizes(org, 47);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        layOutAfterStep(chart, false);
        ASSERT_EQ(kindsOf(chart), std::make_pair(false, false)) << edit.what << ": at the start";
        std::vector<int> made;
        for (const auto &step : edit.steps) {
            const int before = chartsteps::undoSteps(*org.project);
            step(org);
            ASSERT_GE(chartsteps::undoSteps(*org.project) - before, 1) << edit.what;
            // The run may store the root's place as a step of its own: undone with the edit.
            layOutAfterStep(chart, edit.treeChanged);
            made.push_back(chartsteps::undoSteps(*org.project) - before);
        }
        EXPECT_EQ(kindsOf(chart), edit.kinds) << edit.what;
        SFresh fresh = freshChart(org);
        EXPECT_EQ(kindsOf(chart), fresh.kinds) << edit.what;
        EXPECT_EQ(geometry(chart), fresh.geometry) << edit.what;
        // Each step undone in turn, the last first.
        for (std::size_t undone = made.size(); undone-- > 0;) {
            ASSERT_EQ(org.project->UndoRedo(-made[undone]), 0) << edit.what;
            layOutAfterStep(chart, edit.treeChanged);
            const std::string when = std::string(edit.what) + ", " +
                                     std::to_string(made.size() - undone) + " step(s) undone";
            fresh = freshChart(org);
            EXPECT_EQ(kindsOf(chart), fresh.kinds) << when;
            EXPECT_EQ(geometry(chart), fresh.geometry) << when;
        }
        EXPECT_EQ(kindsOf(chart), std::make_pair(false, false)) << edit.what << ", all undone";
    }
}

} // namespace kvx::test::ChartBoxKindsTest
