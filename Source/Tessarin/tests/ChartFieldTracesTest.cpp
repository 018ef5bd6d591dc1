// A box's text written several times in turn, each write changing its size, as a user's edits
// do: after the first, the runs measure the boxes not written from their traces, and every
// step, its undo and its redo, gives the chart a fresh chart gives, every box's items included.

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "FieldEditSupport.h"
#include "Tessarin/Boxes/BoxMeasuringOrder.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::ChartFieldTracesTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// Where a branch of the chart is collapsed by the user's command: nowhere, before the chart is
/// made, or between the second write and the third.
enum class ECollapse { None, Before, Between };

/// A manager whose branch holds neither `position` nor a box above it, as the chart shows it.
CPosition *managerBesides(CSizedOrganisation &sized, CTessarin &chart, CPosition *position)
{
    std::vector<XChPosition *> above;
    for (XPtr<XChPosition> at(position), parent; at && at->GetParent(&parent) && parent;
         at = parent)
        above.push_back(parent.Get());
    for (CPosition *each : sized.org.generator->Boxes()) {
        auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(each, true));
        if (each != position && node && node->AsBox() && node->HasChilds() &&
            std::find(above.begin(), above.end(), static_cast<XChPosition *>(each)) == above.end())
            return each;
    }
    return nullptr;
}

/// How many nodes below the root the measuring walk of `chart` reaches: the hidden ones too,
/// collapsed branches only when the chart shows them.
std::size_t measuredNodes(CTessarin &chart)
{
    struct SCount
    {
        CZTGroupBox *root;
        std::size_t nodes;
    } count{chart.GetRootGroupBox(), 0};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &at = *static_cast<SCount *>(data);
            at.nodes += node != at.root ? 1 : 0;
        },
        chart.IsIgnoreCollapsed() ? wfHidden | wfCollapsed : wfHidden, &count);
    return count.nodes;
}

/// How many boxes the measuring walk of `chart` reaches that take their width or their height
/// from their level: the growing passes reach those alone.
std::size_t levelSizedBoxes(CTessarin &chart)
{
    std::size_t count = 0;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            CZTBox *box = node->AsBox();
            if (box && node->GetParent() && (box->IsAutoWidth() || box->IsAutoHeight()))
                ++*static_cast<std::size_t *>(data);
        },
        chart.IsIgnoreCollapsed() ? wfHidden | wfCollapsed : wfHidden, &count);
    return count;
}

/// Collapses the branch of `manager` by the user's command.
void collapseBranch(CProject &project, CPosition *manager)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
    layout.m_options = poCollapsed;
    ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
}

/// A box's text written several times in turn, each write changing its size, as a user's
/// edits do: the runs after the first measure the boxes not written from their traces.
struct STracedEdit
{
    const char *what;
    EReader reader;
    EBox box;
    /// As SResizingEdit::managerStyle and ::widest.
    int managerStyle;
    double widest;
    /// Whether the first write follows one to a box cut to its greatest width that measures as
    /// before (the layout kept, that box's new content measured as its trace).
    bool keptWriteFirst;
    /// Whether boxes not written take their measuring from their traces in the writes' runs.
    bool traced;
    /// Where a branch beside the box written is collapsed.
    ECollapse collapse = ECollapse::None;
};

TEST(ChartFieldEdits, ValuesResizingTheirBoxInTurnTakeTheOtherBoxesMeasuringFromTheirTraces)
{
    const char *texts[] = {"Featherstonehaugh-Cholmondeley", "Ng", "Abercrombie-Marjoribanks",
                           "Oyelaran"};
    const std::vector<STracedEdit> edits = {
        {"a leaf", EReader::None, EBox::Leaf, -1, 0, false, true},
        {"a manager", EReader::None, EBox::Manager, -1, 0, false, true},
        {"a manager among co-managers", EReader::None, EBox::Manager, bsCoManagers, 0, false, true},
        {"a leaf in a box list", EReader::None, EBox::Leaf, bsBoxRight, 0, false, true},
        {"a box that widens its level", EReader::None, EBox::Leaf, -1, 0.3, false, true},
        {"a box widening its level after a box that kept the layout", EReader::None, EBox::Leaf, -1,
         0.3, true, true},
        {"a leaf beside a rule of the chart", EReader::Rule, EBox::Leaf, -1, 0, false, false},
        {"a leaf beside a collapsed branch", EReader::None, EBox::Leaf, -1, 0, false, true,
         ECollapse::Before},
        {"a box widening its level, a branch collapsed between writes", EReader::None, EBox::Leaf,
         -1, 0.3, false, true, ECollapse::Between},
    };
    for (const STracedEdit &edit : edits) {
        CSizedOrganisation sized(160);
        CPosition *position = nullptr;
        ASSERT_NO_FATAL_FAILURE(readyToResize(sized, edit.widest, edit.reader, edit.box, position))
            << edit.what;
        CProject &project = *sized.org.project;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        ASSERT_NO_FATAL_FAILURE(giveManagerStyle(project, position, edit.managerStyle))
            << edit.what;
        CPosition *manager = nullptr;
        if (edit.collapse != ECollapse::None) {
            CTessarin probe(sized.org.subChart.Get());
            probe.Init();
            manager = managerBesides(sized, probe, position);
            ASSERT_NE(manager, nullptr) << edit.what;
        }
        if (edit.collapse == ECollapse::Before) {
            ASSERT_NO_FATAL_FAILURE(collapseBranch(project, manager)) << edit.what;
        }
        CTessarin chart(sized.org.subChart.Get());
        chart.Init();
        ASSERT_EQ(geometry(chart), freshGeometry(sized)) << edit.what;

        // Four writes in turn, then the last undone and redone: each step's record brings the
        // chart up to date, and each result is a fresh chart's, every box's items included.
        const std::vector<CPosition *> &all = sized.org.generator->Boxes();
        // Every box a chart made afresh measures (the boxes of a collapsed branch show nothing
        // there, and keep what they showed before in the chart the branch was collapsed in).
        const auto everyContent = [&](CTessarin &of, CTessarin &fresh) {
            std::vector<QString> out;
            for (CPosition *each : all) {
                if (!measuredByWalk(fresh, each))
                    continue;
                const std::vector<QString> items = contentOf(of, each);
                out.insert(out.end(), items.begin(), items.end());
            }
            return out;
        };
        // The box cut to its greatest width (the generator's position 21 takes no automatic
        // width) whose writes keep the layout.
        int made = 0;
        for (int round = 0; round < 6; ++round) {
            if (edit.keptWriteFirst && round == 0) {
                const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
                EXPECT_TRUE(stepAndUpdate(project, chart, true, [&] {
                    writeText(project, all[21], surname, texts[2]);
                })) << edit.what;
                EXPECT_EQ(chart.Outline().GetLayoutGeneration(), runs)
                    << edit.what << ": the cut box's write took a run";
            }
            if (edit.collapse == ECollapse::Between && round == 2) {
                EXPECT_TRUE(stepAndUpdate(project, chart, true, [&] {
                    collapseBranch(project, manager);
                })) << edit.what;
                EXPECT_FALSE(chart.Outline().MeasuringOrder().LastWalkKept())
                    << edit.what << ": the collapse's run walked the order kept before it";
            }
            const int stepsBefore = undoSteps(project);
            const bool asked = stepAndUpdate(project, chart, true, [&] {
                if (round < 4) {
                    writeText(project, position, surname, texts[round]);
                } else {
                    undoOrRedo(project, round - 3, made);
                }
            });
            if (round < 4)
                made = undoSteps(project) - stepsBefore;
            const std::string step = round < 4 ? "written " + std::to_string(round + 1)
                                               : std::string(round == 4 ? "undone" : "redone");
            EXPECT_TRUE(asked) << edit.what << " " << step;
            CTessarin fresh(sized.org.subChart.Get());
            fresh.Init();
            EXPECT_EQ(geometry(chart), geometry(fresh)) << edit.what << " " << step;
            EXPECT_EQ(everyContent(chart, fresh), everyContent(fresh, fresh))
                << edit.what << " " << step;
            // The steps undone and redone also undo and redo the root's place the write's run
            // stored, which is no value: those runs measure every box.
            const bool tracedRun = edit.traced && (round < 4 || made == 1);
            const std::size_t traced = tracedBoxes(chart);
            EXPECT_EQ(traced > 0, tracedRun)
                << edit.what << " " << step << ": " << traced << " boxes took their traces";
            // A run over the tree as the last measuring run found it walks the nodes in that
            // run's order, every node the tree's walk reaches.
            const CBoxMeasuringOrder &order = chart.Outline().MeasuringOrder();
            EXPECT_EQ(order.LastWalkKept(), tracedRun)
                << edit.what << " " << step << ": the order kept walked";
            EXPECT_EQ(order.Size(), measuredNodes(chart)) << edit.what << " " << step;
            // The growing passes reach only the boxes sized by their level; the others' passes
            // were settled as they were measured, and every result is still a fresh chart's.
            EXPECT_EQ(order.LastPassesVisited(), levelSizedBoxes(chart))
                << edit.what << " " << step << ": the boxes the passes reached";
            EXPECT_LT(order.LastPassesVisited(), order.Size()) << edit.what << " " << step;
        }
    }
}

} // namespace kvx::test::ChartFieldTracesTest
