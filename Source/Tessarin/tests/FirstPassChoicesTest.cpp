// The engine's first pass hands the nodes the styles their choices give (the branch styles,
// the borders, the demotions): an edit that opens a new styles epoch but leaves every node's
// choice as it was, such as a step that gives every box another least size, needs no first pass
// once a run over those choices has run one to its end, as within one styles epoch. A step that
// changes a choice (a manager's branch style) runs it again. After every step, its undo and its
// redo the chart is the one made afresh over the same sub-chart (builds with assertions also
// run each first pass left out and compare what it would have written).

#include "BoxSizesSupport.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldEditSupport.h"
#include "Tessarin/Layout/FirstPassMemo.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::FirstPassChoicesTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// What a step of the table does.
enum class EStep { Resize, BranchStyle, Collapse, Undo, Redo };

/// The table's steps on a fresh chart, each followed by the layout and compared with a chart
/// made afresh.
void stepAndCompare()
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(geometry(chart), freshGeometry(sized));
    // A box whose manager takes another branch style in the table's step.
    CPosition *report = nullptr;
    for (CPosition *position : sized.org.generator->Boxes())
        if (position->GetKind() == 4 && !position->Children().empty()) {
            report = position->Children().front().Get();
            break;
        }
    ASSERT_NE(report, nullptr);

    const struct
    {
        const char *what;
        EStep step;
        /// Whether the run after the step leaves the first pass out.
        bool leftOut;
    } steps[] = {
        // The chart's first layout keeps no choices to compare: the run after it keeps them,
        // the next finds them alike and runs the pass to its end over the choices of the one
        // before (the condition of leaving it out); the runs after it need none.
        {"every box resized", EStep::Resize, false},
        {"every box resized again", EStep::Resize, false},
        {"every box resized a third time", EStep::Resize, true},
        {"the last resizing undone", EStep::Undo, true},
        {"and redone", EStep::Redo, true},
        {"a manager's branch style", EStep::BranchStyle, false},
        {"every box resized after it", EStep::Resize, false},
        {"every box resized once more", EStep::Resize, true},
        {"the resizing undone", EStep::Undo, true},
        {"the resizing before it undone", EStep::Undo, true},
        {"the branch style undone", EStep::Undo, false},
        // A collapsed branch, whose boxes the first walk leaves unread: a collapsing changes a
        // choice, and the resizings after it take over the choice records around the branch.
        {"a branch collapsed", EStep::Collapse, false},
        {"every box resized with it collapsed", EStep::Resize, false},
        {"every box resized once more", EStep::Resize, true},
        {"and a third time", EStep::Resize, true},
        {"the last resizing undone", EStep::Undo, true},
    };
    std::uint32_t seed = 21;
    // The steps each edit took (with the run's own after it), for their undo and redo.
    CEditTrail trail;
    const std::uint32_t serial = chart.Outline().Records().Serial();
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint32_t leftOutBefore = chart.Outline().FirstPassMemo()->leftOut;
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const int stepsBefore = undoSteps(project);
        switch (step.step) {
        case EStep::Resize:
            BoxSizesSupport::giveBoxSizes(sized.org, ++seed);
            break;
        case EStep::BranchStyle:
            giveManagerStyle(project, report, bsOneColumn);
            break;
        case EStep::Collapse:
            ASSERT_NO_FATAL_FAILURE(collapseABranchBeside(sized, report));
            break;
        case EStep::Undo:
            ASSERT_NO_FATAL_FAILURE(trail.Undo(project));
            break;
        case EStep::Redo:
            ASSERT_NO_FATAL_FAILURE(trail.Redo(project));
            break;
        }
        // Laid out as the view asks after a change of sizes: every box measured again (the
        // run stores the root's place, a step of its own).
        relayoutAfterSizes(chart);
        if (step.step == EStep::Resize || step.step == EStep::BranchStyle ||
            step.step == EStep::Collapse) {
            trail.Edited(undoSteps(project) - stepsBefore);
        }
        // The tree was numbered once: every run after an edit keeps its nodes.
        EXPECT_EQ(chart.Outline().Records().Serial(), serial);
        EXPECT_NE(chart.Outline().GetLayoutGeneration(), runs) << "the layout was kept";
        const std::uint32_t leftOut = chart.Outline().FirstPassMemo()->leftOut - leftOutBefore;
        EXPECT_EQ(leftOut, step.leftOut ? 1u : 0u) << "first passes left out";
        EXPECT_EQ(geometry(chart), freshGeometry(sized));
        EXPECT_EQ(segmentRects(chart), freshSegmentRects(sized));
        EXPECT_EQ(segmentStates(chart), freshSegmentStates(sized));
    }
}

TEST(FirstPassChoices, AStepThatKeepsEveryChoiceLeavesTheFirstPassOutAndLaysOutAsAFreshChart)
{
    stepAndCompare();
}

// Builds with assertions run each first pass the engine leaves out and compare what it would
// have written; with that check off they take the path of other builds.
TEST(FirstPassChoices, AFirstPassLeftOutUncheckedLaysOutAsAFreshChart)
{
    struct SUnchecked
    {
        bool before = nsLayout::CheckLeftOutFirstPasses(false);
        ~SUnchecked() { nsLayout::CheckLeftOutFirstPasses(before); }
    } unchecked;
    stepAndCompare();
}

} // namespace kvx::test::FirstPassChoicesTest
