// A step that only gives boxes other sizes opens a new styles epoch (the sizes are styles the
// measuring reads) but changes nothing a connector's segments read of the model: their line
// styles and widths, their model connectors and those connectors' hidden and arrow answers, the
// rules' lines. The runs after such a step take a tree's segments as the last making left them,
// as within one styles epoch, and give them only their places; a step that changes any of that
// (a line's width or pattern, a box hidden, a branch style, a rule, an undo) has them made anew.
// A tree whose children a resizing moved across its stem makes its segments in another order
// and chain, over the model connectors the segments held.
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

#include <gtest/gtest.h>

#include <cstdint>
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

/// How many connectors made their segments anew in the chart's last run over the model
/// connectors the segments held, a width noted in one of them answering.
int remadeOverKeptModels(CTessarin &chart)
{
    struct SCount
    {
        std::uint32_t run;
        int remade;
    } count{chart.Outline().GetLayoutGeneration(), 0};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<SCount *>(data);
            if (node->GetConnector().MadeShape().keptRun == out.run)
                return;
            for (int i = 0; i < node->SegmentCount(); ++i)
                if (node->SegmentAt(i)->ModelWidthWasNoted()) {
                    ++out.remade;
                    return;
                }
        },
        wfHidden, &count);
    return count.remade;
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
        /// Whether the run after the step takes segments as made.
        bool taken;
    } steps[] = {
        // The chart's first layout stored the root's place in the sub-chart, a change of the
        // model besides the sizes: the run after it makes the segments anew.
        {"every box resized", EStep::Resize, false},
        {"every box resized again", EStep::Resize, true},
        {"and a third time", EStep::Resize, true},
        {"a manager's line width", EStep::LineWidth, false},
        {"every box resized after the width", EStep::Resize, true},
        {"that resizing undone", EStep::Undo, false},
        {"and redone", EStep::Redo, false},
        {"every box resized after the redo", EStep::Resize, true},
        {"a manager's line pattern", EStep::LinePattern, false},
        {"every box resized after the pattern", EStep::Resize, true},
        {"a leaf hidden", EStep::HideBox, false},
        {"every box resized with the leaf hidden", EStep::Resize, true},
        {"the resizing undone", EStep::Undo, false},
        {"the hiding undone", EStep::Undo, false},
        {"every box resized with the leaf shown", EStep::Resize, true},
        {"a manager's branch style", EStep::BranchStyle, false},
        {"every box resized after the branch style", EStep::Resize, true},
        {"the resizing after the branch style undone", EStep::Undo, false},
        {"a rule giving every line a pattern", EStep::Rule, false},
        {"every box resized under the rule", EStep::Resize, false},
        {"and resized again", EStep::Resize, false},
    };
    std::uint32_t seed = 31;
    // The connectors that made their segments over the model connectors they held, in all.
    int remade = 0;
    // The steps each edit took (with the run's own after it), for their undo and redo.
    CEditTrail trail;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const int stepsBefore = undoSteps(project);
        bool edit = true;
        switch (step.step) {
        case EStep::Resize:
            BoxSizesSupport::giveBoxSizes(sized.org, ++seed);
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
        relayoutAfterSizes(chart);
        if (edit) {
            trail.Edited(undoSteps(project) - stepsBefore);
        }
        EXPECT_NE(chart.Outline().GetLayoutGeneration(), runs) << "the layout was kept";
        const int kept = keptConnectors(chart);
        remade += remadeOverKeptModels(chart);
        EXPECT_EQ(kept > 0, step.taken) << kept << " connectors took their segments as made";
        EXPECT_EQ(waitingTakings(chart), 0);
        EXPECT_EQ(geometry(chart), freshGeometry(sized));
        EXPECT_EQ(segmentRects(chart), freshSegmentRects(sized));
        EXPECT_EQ(segmentStates(chart), freshSegmentStates(sized));
        {
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            EXPECT_EQ(segmentModels(chart), segmentModels(fresh));
        }
    }
    // Some resizing moved a child across its manager's stem: that tree made its segments in
    // another order over the model connectors they held.
    EXPECT_GT(remade, 0);
}

} // namespace kvx::test::SegmentsAcrossResizingTest
