// The sub-chart upkeep fed by real tree edits: the chart's tree notes the boxes it deletes or
// takes out of their place, and the close of the user's step keeps the sub-chart links right.
// Each edit is one undoable step: undo gives the tree, the link and the sub-chart back exactly,
// and redo gives the edited state again.

#include "CopyChartProject.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "UpkeepSubChart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace kvx::test::SubChartUpkeepEditTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;

/// What a tree edit may change: the boxes, the sub-charts of the chart, box 11's link.
struct UpkeepState
{
    std::string tree;
    int subCharts = 0;  ///< live sub-charts of the chart, its own one included
    std::string linked; ///< name/options of the sub-chart box 11 links to; "-" without one
    bool formerLive = false;

    bool operator==(const UpkeepState &) const = default;
};

void PrintTo(const UpkeepState &state, std::ostream *out)
{
    *out << state.tree << " sub-charts=" << state.subCharts << " linked=" << state.linked
         << " former=" << (state.formerLive ? "live" : "deleted");
}

class SubChartUpkeepEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(model.root, nullptr);
        BuildBranch(model, model.LineFormat(3)); // T(10(11(13),12))
        former = upkeep_sub_chart::MakeNamedSubChart(model, 11, QStringLiteral("Sales"), 2);
        ASSERT_TRUE(former);
    }

    UpkeepState State()
    {
        UpkeepState state;
        state.tree = model.Tree();
        XPtr<XIterator> list;
        model.chart->GetChildren(ciSubChart, &list);
        XPtr<XObj> element;
        while (list && list->Next(element)) {
            CDataUnknown *subChart = element ? element->AsDataUnknown() : nullptr;
            state.subCharts += subChart && !subChart->IsDeleted() ? 1 : 0;
        }
        state.linked = "-";
        XPtr<XChSubChart> linked;
        if (CPosition *box = model.At(11); box && box->GetLinkedSubChart(&linked) && linked) {
            auto *subChart = dynamic_cast<CSubChart *>(linked.Get());
            XVariant name;
            subChart->GetValue(name);
            state.linked = name.GetText().toStdString() + "/" + std::to_string(subChart->Options());
        }
        state.formerLive = !former->IsDeleted();
        return state;
    }

    ChartProject model;
    XPtr<CSubChart> former;
};

struct TreeEdit
{
    const char *name;
    std::function<void(ChartProject &)> edit; ///< runs inside the user's step
    UpkeepState after;
};

TEST_F(SubChartUpkeepEdit, EveryEditIsOneStepThatUndoAndRedoReplayExactly)
{
    const auto box = [](ChartProject &m, int id) { return static_cast<XChPosition *>(m.At(id)); };
    const TreeEdit edits[] = {
        {"delete the linked box with its branch",
         [&](ChartProject &m) { m.hierarchy->DeleteBoxInCharts(box(m, 11)); },
         {"T(10(12))", 1, "-", false}},
        {"delete the branch above the linked box",
         [&](ChartProject &m) { m.hierarchy->DeleteBoxInCharts(box(m, 10)); },
         {"T", 1, "-", false}},
        {"remove the linked box, keeping its subordinate",
         [&](ChartProject &m) { m.At(11)->RemoveBox(0); },
         {"T(10(13,12))", 1, "-", false}},
        {"move the linked box under its peer",
         [&](ChartProject &m) { m.hierarchy->MoveUnder(box(m, 11), box(m, 12)); },
         {"T(10(12(11(13))))", 2, "Sales/2", false}},
        {"move the linked box while changes are tracked",
         [&](ChartProject &m) {
             ASSERT_TRUE(CTracking::Of(m.chart)->SetTrackedChart(m.chart->GetId()));
             m.hierarchy->MoveUnder(box(m, 11), box(m, 12));
         },
         {"T(10(12(11(13))))", 2, "Sales/2", true}},
        {"move a box without a link",
         [&](ChartProject &m) { m.hierarchy->MoveUnder(box(m, 12), box(m, 13)); },
         {"T(10(11(13(12))))", 2, "Sales/2", true}},
        // A group of peers of which only some link: the linked sub-chart is made again for the
        // first peer, with the former name and look.
        {"group the linked box with its peer",
         [&](ChartProject &m) {
             m.At(11)->SetPeerGroup(true, 7);
             m.At(12)->SetPeerGroup(true, 7);
         },
         {"T(10(11(13),12))", 2, "Sales/2", false}},
        {"group the unlinked peer alone",
         [&](ChartProject &m) { m.At(12)->SetPeerGroup(true, 7); },
         {"T(10(11(13),12))", 2, "Sales/2", true}},
        {"group the linked box alone",
         [&](ChartProject &m) { m.At(11)->SetPeerGroup(true, 7); },
         {"T(10(11(13),12))", 2, "Sales/2", false}},
    };
    const UpkeepState before = State();
    ASSERT_EQ(before, (UpkeepState{"T(10(11(13),12))", 2, "Sales/2", true}));
    for (const TreeEdit &row : edits) {
        SCOPED_TRACE(row.name);
        {
            CDoingScope step(model.project.Get());
            row.edit(model);
        }
        EXPECT_EQ(State(), row.after);
        EXPECT_EQ(model.project->StepEndWorker().NotedCount(), 0u);
        ASSERT_EQ(model.project->UndoRedo(-1), 0);
        EXPECT_EQ(State(), before) << "undo gives the former state back";
        ASSERT_EQ(model.project->UndoRedo(1), 0);
        EXPECT_EQ(State(), row.after) << "redo edits again";
        ASSERT_EQ(model.project->UndoRedo(-1), 0);
        ASSERT_EQ(State(), before);
    }
}

TEST_F(SubChartUpkeepEdit, DeletingAGroupOfPeersMakesNoLinkForDeletedBoxes)
{
    {
        CDoingScope step(model.project.Get());
        model.At(11)->SetPeerGroup(true, 7);
        model.At(12)->SetPeerGroup(true, 7);
    }
    const UpkeepState grouped = State();
    ASSERT_EQ(grouped, (UpkeepState{"T(10(11(13),12))", 2, "Sales/2", false}));
    {
        CDoingScope step(model.project.Get());
        model.hierarchy->DeleteBoxInCharts(static_cast<XChPosition *>(model.At(10)));
    }
    const UpkeepState deleted{"T", 1, "-", false};
    EXPECT_EQ(State(), deleted);
    EXPECT_EQ(model.project->StepEndWorker().NotedCount(), 0u);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(State(), grouped) << "undo gives the group and its link back";
    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_EQ(State(), deleted);
}

TEST_F(SubChartUpkeepEdit, NothingIsNotedOutsideAStep)
{
    CStepEndWorker &worker = model.project->StepEndWorker();
    ASSERT_EQ(model.project->GetStepDepth(), 0);
    worker.NotePosition(model.At(11), false);
    EXPECT_EQ(worker.NotedCount(), 0u) << "no close would ever process it";
    {
        CDoingScope step(model.project.Get());
        worker.NotePosition(model.At(11), false);
        EXPECT_EQ(worker.NotedCount(), 1u);
    }
    EXPECT_EQ(worker.NotedCount(), 0u);
}

} // namespace kvx::test::SubChartUpkeepEditTest
