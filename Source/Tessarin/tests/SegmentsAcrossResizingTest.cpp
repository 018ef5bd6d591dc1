// A step that only gives boxes other sizes opens a new styles epoch (the sizes are styles the
// measuring reads) but changes nothing a connector's segments read of the model: their line
// styles and widths, their model connectors and those connectors' hidden and arrow answers, the
// rules' lines. The runs after such a step take a tree's segments as the last making left them,
// as within one styles epoch, and give them only their places; a step that changes any of that
// (a line's width or pattern, a box hidden, a branch style, a rule, an undo) has them made anew.
// A tree whose children a resizing moved across its stem lists the same segments in another
// order and chain: it takes them as made, listed and chained as its making would. The nodes'
// kept styles (flags, branch, spacing, frame and the rest the layout reads of a position, none
// of them a size) are held over such a step too, with the choice and spacing records made of
// them: the epoch's first walk reads only each box's size of its position, and the measuring
// walks the nodes in the order the run before kept instead of the child lists. The engine
// builds the maker tree the run before kept again instead of making one wherever a step
// changes none of the nodes' choices (a resizing, a line's width or pattern, their undo and
// redo).
// After every step the chart's boxes and segments are those of a chart made afresh over the
// same sub-chart, bit for bit.

#include "BoxSizesSupport.h"
#include "ChartRuleSupport.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldEditSupport.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace kvx::test::SegmentsAcrossResizingTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// What a step of the table does.
enum class EStep {
    Resize,
    /// A manager's lines take a width of their own, by the user's command.
    LineWidth,
    /// A manager's lines take a dashed pattern, by the user's command.
    LinePattern,
    /// A leaf is hidden, by the user's command (its line goes with it).
    HideBox,
    BranchStyle,
    /// A branch beside the manager is collapsed, by the user's command.
    Collapse,
    /// The chart takes a rule that gives every box's line a dashed pattern.
    Rule,
    Undo,
    Redo,
};

/// The user's command that sets `property` on `box`.
void command(CProject &project, CPosition *box, XProperty &property)
{
    ASSERT_EQ(project.ExecuteCommand(XCommand(static_cast<XChPosition *>(box), &property)), 0);
}

/// The chart's rule that gives every box's line a dashed pattern, as a user makes it.
void giveDashedRule(CSizedOrganisation &sized)
{
    XPtr<CClampingItem> item;
    XPtr<CDesignList> list;
    ASSERT_NO_FATAL_FAILURE(MakeChartRule(sized.org, 1, {}, item, list));
    XPtr<CDesignItem> entry;
    ASSERT_TRUE(list->FindItem(xpLineStyle, &entry) && entry);
    XPropAuto<CLineStyleProp> dashed(CLineStyle::mPattern);
    dashed.m_pattern = lsDashed;
    CDoingScope step(sized.org.project.Get());
    const std::int32_t mask = dashed.GetMembers();
    entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
    entry->SetProp(&dashed);
    XVariant on;
    on.SetBool(true);
    item->SetValue(on);
}

/// Every connector segment's model connector, node by node: the id of the position it belongs
/// to and its own id (-1 each without one).
std::vector<std::int64_t> segmentModels(CTessarin &chart)
{
    std::vector<std::int64_t> values;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<std::int64_t> *>(data);
            for (int i = 0; i < node->SegmentCount(); ++i) {
                XChConnector *model = node->SegmentAt(i)->GetConnector();
                XPtr<XChPosition> position;
                if (model)
                    model->GetPosition(&position);
                out.push_back(position ? position->AsDataUnknown()->GetId() : -1);
                out.push_back(model ? model->GetConnectorId() : -1);
            }
        },
        wfHidden, &values);
    return values;
}

/// Every choice record of the chart's contour records in their numbers' order: the parts read
/// and what they hold (flags, branch style and counts), with the tree's counts the numbering
/// noted.
std::vector<std::int64_t> choiceRecords(CTessarin &chart)
{
    CZTContourRecords &records = chart.Outline().Records();
    std::vector<std::int64_t> values;
    for (std::uint32_t at = 0; at < records.Count(); ++at) {
        const SZTRecordChoice &choice = records.Choice(at);
        values.insert(values.end(),
                      {choice.parts, choice.flags, choice.condFlags, choice.employeeStyle,
                       choice.others, choice.assistantChildren, choice.contours, choice.branchEnd});
    }
    return values;
}

/// Every node's noted split of its children about its stem, for the nodes that note one.
std::map<CZTGroupBox *, int> notedSplits(CTessarin &chart)
{
    std::map<CZTGroupBox *, int> splits;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            const int split = node->GetConnector().MadeShape().split;
            if (split >= 0)
                (*static_cast<std::map<CZTGroupBox *, int> *>(data))[node] = split;
        },
        wfHidden, &splits);
    return splits;
}

/// How many connectors took their segments in the chart's last run as made, their children
/// split about the stem otherwise than `before` (notedSplits before the run) noted.
int takenAcrossStem(CTessarin &chart, const std::map<CZTGroupBox *, int> &before)
{
    int taken = 0;
    const std::uint32_t run = chart.Outline().GetLayoutGeneration();
    for (const auto &[node, split] : notedSplits(chart)) {
        const auto then = before.find(node);
        if (then != before.end() && then->second != split &&
            node->GetConnector().MadeShape().keptRun == run)
            ++taken;
    }
    return taken;
}

TEST(SegmentsAcrossResizing, AStepThatOnlySizesBoxesKeepsTheSegmentsAndLaysOutAsAFreshChart)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(geometry(chart), freshGeometry(sized));
    // A manager of kind 4 with reports, and a leaf of kind 4 beside another report.
    CPosition *manager = nullptr, *leaf = nullptr;
    for (CPosition *position : sized.org.generator->Boxes())
        if (position->GetKind() == 4 && position->Children().size() > 1) {
            manager = position;
            for (const XPtr<CPosition> &child : position->Children())
                if (child->GetKind() == 4 && child->Children().empty())
                    leaf = child.Get();
            if (leaf)
                break;
        }
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(leaf, nullptr);

    const struct
    {
        const char *what;
        EStep step;
        /// Whether the run after the step takes segments as made (and some tree's across a
        /// move of its children about its stem: every resizing here moves some).
        bool taken;
        /// Whether it builds the last run's maker tree again instead of making one: a step
        /// that changes none of the nodes' choices keeps it, from the fourth resizing on (the
        /// first begins the choices' comparison, the second finds them as the first left them
        /// and runs the first pass, the third leaves that pass out and keeps its makers).
        bool madeAgain;
        /// For a resizing: the seed of the sizes given (0: the next after the last drawn).
        std::uint32_t sizes = 0;
    } steps[] = {
        // The chart's first layout made the box designs its reads asked for and stored the
        // root's place in the sub-chart, changes no segment reads: the run after it takes
        // the segments as made.
        {"every box resized", EStep::Resize, true, false},
        {"every box resized again", EStep::Resize, true, false},
        {"and a third time", EStep::Resize, true, false},
        {"every box given the sizes of the first resizing", EStep::Resize, true, true, 32},
        {"and those of the second", EStep::Resize, true, true, 33},
        {"and those of the first again", EStep::Resize, true, true, 32},
        {"a manager's line width", EStep::LineWidth, false, true},
        {"every box resized after the width", EStep::Resize, true, true},
        {"that resizing undone", EStep::Undo, false, true},
        {"and redone", EStep::Redo, false, true},
        {"every box resized after the redo", EStep::Resize, true, true},
        {"a manager's line pattern", EStep::LinePattern, false, true},
        {"every box resized after the pattern", EStep::Resize, true, true},
        {"a leaf hidden", EStep::HideBox, false, false},
        {"every box resized with the leaf hidden", EStep::Resize, true, false},
        {"the resizing undone", EStep::Undo, false, false},
        {"the hiding undone", EStep::Undo, false, false},
        {"every box resized with the leaf shown", EStep::Resize, true, false},
        {"a manager's branch style", EStep::BranchStyle, false, false},
        {"every box resized after the branch style", EStep::Resize, true, false},
        {"the resizing after the branch style undone", EStep::Undo, false, false},
        // Below a collapsed box the epoch's first walk reads nothing: the choice records the
        // resizings keep are those it filled around the branch, and the collapsing and its
        // undo, which change a box's flags, keep none.
        {"a branch collapsed", EStep::Collapse, false, false},
        {"every box resized with the branch collapsed", EStep::Resize, true, false},
        {"and resized again", EStep::Resize, true, false},
        {"the second resizing undone", EStep::Undo, false, false},
        {"the first undone", EStep::Undo, false, false},
        {"the collapsing undone", EStep::Undo, false, false},
        {"every box resized with the branch shown again", EStep::Resize, true, false},
        {"a rule giving every line a pattern", EStep::Rule, false, false},
        {"every box resized under the rule", EStep::Resize, false, false},
        {"and resized again", EStep::Resize, false, false},
    };
    std::uint32_t seed = 31;
    // The steps each edit took (with the run's own after it), for their undo and redo.
    CEditTrail trail;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const int stepsBefore = undoSteps(project);
        const std::map<CZTGroupBox *, int> splits = notedSplits(chart);
        bool edit = true;
        switch (step.step) {
        case EStep::Resize:
            BoxSizesSupport::giveBoxSizes(sized.org, step.sizes != 0 ? step.sizes : ++seed);
            break;
        case EStep::LineWidth:
        case EStep::LinePattern: {
            // As the line format's page writes it: every member but the code.
            XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
            line.m_pattern = step.step == EStep::LinePattern ? lsDotted : lsSolid;
            line.m_width = step.step == EStep::LinePattern ? 0.02 : 0.04;
            line.m_color = 0x404040;
            ASSERT_NO_FATAL_FAILURE(command(project, manager, line));
            break;
        }
        case EStep::HideBox: {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
            layout.m_options = poHidden;
            ASSERT_NO_FATAL_FAILURE(command(project, leaf, layout));
            break;
        }
        case EStep::BranchStyle:
            giveManagerStyle(project, leaf, bsOneColumn);
            break;
        case EStep::Collapse:
            ASSERT_NO_FATAL_FAILURE(collapseABranchBeside(sized, manager));
            break;
        case EStep::Rule:
            ASSERT_NO_FATAL_FAILURE(giveDashedRule(sized));
            break;
        case EStep::Undo:
            ASSERT_NO_FATAL_FAILURE(trail.Undo(project));
            edit = false;
            break;
        case EStep::Redo:
            ASSERT_NO_FATAL_FAILURE(trail.Redo(project));
            edit = false;
            break;
        }
        // Laid out as the view asks after a change of sizes: every box measured again (the
        // run stores the root's place, a step of its own).
        const long madeAgainBefore = nsLayout::OutlinesMadeAgain();
        const long oneWalkBefore = nsLayout::OutlinesBuiltAndLaidOutInOneWalk();
        relayoutAfterSizes(chart);
        if (edit) {
            trail.Edited(undoSteps(project) - stepsBefore);
        }
        EXPECT_NE(chart.Outline().GetLayoutGeneration(), runs) << "the layout was kept";
        const int kept = keptConnectors(chart);
        const int across = takenAcrossStem(chart, splits);
        EXPECT_EQ(kept > 0, step.taken) << kept << " connectors took their segments as made";
        EXPECT_EQ(across > 0, step.taken)
            << across << " connectors took their segments across a move about the stem";
        EXPECT_EQ(nsLayout::OutlinesMadeAgain() != madeAgainBefore, step.madeAgain)
            << "the kept maker tree was " << (step.madeAgain ? "not " : "") << "built again";
        // The kept tree, laid out whole, is built and laid out in one walk.
        EXPECT_EQ(nsLayout::OutlinesBuiltAndLaidOutInOneWalk() != oneWalkBefore, step.madeAgain);
        EXPECT_EQ(waitingTakings(chart), 0);
        const std::uint32_t stylesKept = chart.Flags().StylesKeptOverSizes();
        EXPECT_EQ(stylesKept > 0, step.taken) << stylesKept << " nodes kept their styles";
        if (step.taken) {
            EXPECT_EQ(chart.Flags().StylesReadTogether(), 0u) << "styles read again";
        }
        EXPECT_EQ(chart.Outline().Records().SpacingKept(), step.taken)
            << "the spacing records of the epoch before";
        EXPECT_EQ(chart.Outline().MeasuringOrder().LastWalkKept(), step.taken)
            << "the measuring walked the order of the epoch before";
        EXPECT_EQ(chart.Outline().Records().ChoicesKept(), step.taken)
            << "the choice records of the epoch before";
        EXPECT_EQ(geometry(chart), freshGeometry(sized));
        EXPECT_EQ(segmentRects(chart), freshSegmentRects(sized));
        EXPECT_EQ(segmentStates(chart), freshSegmentStates(sized));
        {
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            EXPECT_EQ(segmentModels(chart), segmentModels(fresh));
            EXPECT_EQ(choiceRecords(chart), choiceRecords(fresh));
        }
    }
}

} // namespace kvx::test::SegmentsAcrossResizingTest
