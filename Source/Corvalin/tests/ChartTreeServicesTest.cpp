// The chart's lists of the sub-charts its branches continue on, rebuilt from its boxes, and the
// grouping marks of its boxes.

#include "ChartBoxBoard.h"
#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kvx::test::ChartTreeServicesTest {

class ChartTreeServices : public ::testing::Test
{
protected:
    /// How many times the chart reported `mask` since the last call.
    int reportsOf(int mask)
    {
        const auto from = project->changes.begin() + static_cast<std::ptrdiff_t>(m_seen);
        m_seen = project->changes.size();
        return static_cast<int>(std::count_if(from, project->changes.end(), [&](const auto &c) {
            return c.object == static_cast<CDataUnknown *>(board.chart.Get()) && (c.mask & mask);
        }));
    }

    XPtr<RecordingProject> project = RecordingProject::Make();
    chart_box_board::ChartBoxBoard board{*project};

private:
    std::size_t m_seen = 0;
};

TEST_F(ChartTreeServices, WithoutAMainRootBothListsAreEmptied)
{
    board.AddSubChart(900);
    // The chart's own sub-chart goes, and with it the root of every box.
    XPtr<XObj> own;
    ASSERT_TRUE(board.chart->FindChild(ciSubChart, board.chart->GetId(), &own));
    project->DeleteObject(own->AsDataUnknown());
    ASSERT_EQ(board.chart->MainSubChartCount(), 1u);
    board.chart->RebuildSubChartLists();
    EXPECT_EQ(board.chart->MainSubChartCount(), 0u);
    EXPECT_EQ(board.chart->ViewSubChartCount(), 0u);
}

// What each change of the marks reports (the recording project keeps the reports); that the
// marks reach a clone is tested on a real sub-chart (ChartSubChartListsTest).
TEST_F(ChartTreeServices, GroupingBitsReportByWhatChangedAndTheSameBitsReportNothing)
{
    CPosition *top = board.AddSubChart(2);
    CPosition *box = board.AddBox(top, 10);
    reportsOf(0);

    struct Row
    {
        std::uint32_t bits;
        int mask;
    };
    const Row rows[] = {{0x20, 0x100000}, {0x60, 256}, {0x70, 0x80000}, {0x70, 0}};
    for (const Row &row : rows) {
        board.chart->SetBoxGrouping(box, row.bits);
        EXPECT_EQ(box->Flags() & 0x70, row.bits);
        EXPECT_EQ(reportsOf(~0), row.mask ? 1 : 0) << row.bits;
    }
}

TEST_F(ChartTreeServices, WithoutAGroupingExpressionTheViewIsUngrouped)
{
    CPosition *top = board.AddSubChart(2);
    CPosition *box = board.AddBox(top, 10);
    board.chart->SetBoxGrouping(box, 0x60);
    EXPECT_TRUE(board.chart->RebuildGroupView());
    EXPECT_EQ(box->Flags() & 0x70, 0u);
    EXPECT_EQ(board.chart->GroupViewState(), 0);
    EXPECT_FALSE(board.chart->RefreshGroupMarks(true)) << "no marks without an expression";
}

TEST_F(ChartTreeServices, AuxLinesAreMadeInEveryChartWithOneId)
{
    CHierarchyEdit edit(*board.hierarchy);
    EXPECT_EQ(edit.CreateAuxLine(7), 7);
    const int made = edit.CreateAuxLine(-1);
    EXPECT_GT(made, 7) << "a new id passes the ids in use";
    std::vector<int> ids;
    XPtr<XIterator> lines;
    board.chart->GetAuxLines(&lines);
    XPtr<XObj> line;
    while (lines && lines->Next(line))
        ids.push_back(line->AsDataUnknown()->GetId());
    EXPECT_EQ(ids, (std::vector<int>{7, made}));
}

// The same lists over a chart grown by the hierarchy's edits, whose sub-charts are made by the
// user's command and taken back by undo, and what the chart reports to the step's observers.
class ChartSubChartListsTest : public ChartContentFixture
{
protected:
    /// Runs `edit` as one step, ended as the application's document layer ends it; whether
    /// the chart reported `mask` in it.
    bool StepReports(const std::function<void()> &edit, int mask)
    {
        Project().OpenStep(0, 0, true);
        edit();
        XUpdator *update = Project().FinishStep();
        if (!update)
            return false;
        const int flags = update->GetObjectFlags(static_cast<CDataUnknown *>(&Chart()));
        update->Reset();
        return (flags & mask) != 0;
    }
};

TEST_F(ChartSubChartListsTest, ExcludingABranchAndTheListsRebuiltAfterItAreReported)
{
    CChart &chart = Chart();
    const int manager = Add(Top());
    const int continued = Add(manager);
    Add(continued);
    Add(manager);
    ASSERT_NE(CreateSubChart(continued), nullptr);
    const std::size_t view = chart.ViewSubChartCount();
    const std::size_t main = chart.MainSubChartCount();
    const auto rebuild = [&] { chart.RebuildSubChartLists(); };
    XPtr<XChSubChart> free;
    Step([&] { chart.AddSubChart(&free); });
    ASSERT_TRUE(free);
    rebuild();
    EXPECT_EQ(chart.MainSubChartCount(), main) << "no box continues on a free sub-chart";
    EXPECT_EQ(chart.ViewSubChartCount(), view);

    EXPECT_TRUE(StepReports([&] { chart.SetBoxGrouping(Box(continued), 0x10); }, 0x80000))
        << "an excluded box changes the view";
    EXPECT_TRUE(StepReports(rebuild, 2048)) << "a sub-chart left the view";
    EXPECT_EQ(chart.ViewSubChartCount(), view - 1);
    EXPECT_FALSE(StepReports(rebuild, 2048)) << "the same lists again report nothing";

    EXPECT_TRUE(StepReports([&] { chart.SetBoxGrouping(Box(continued), 0); }, 0x80000));
    EXPECT_TRUE(StepReports(rebuild, 2048)) << "a sub-chart came back";
    EXPECT_EQ(chart.ViewSubChartCount(), view);
}

TEST_F(ChartSubChartListsTest, ListsFollowTheSubChartsMadeAndTheViewLeavesOutExcludedBranches)
{
    CChart &chart = Chart();
    const std::size_t mainBefore = chart.MainSubChartCount();
    const std::size_t viewBefore = chart.ViewSubChartCount();
    const int manager = Add(Top());
    const int continued = Add(manager);
    Add(continued);
    Add(manager);
    ASSERT_NE(CreateSubChart(continued), nullptr);
    EXPECT_EQ(chart.MainSubChartCount(), mainBefore + 1) << "the step's end lists the new one";
    EXPECT_EQ(chart.ViewSubChartCount(), viewBefore + 1);

    Step([&] { chart.SetBoxGrouping(Box(continued), 0x10); });
    chart.RebuildSubChartLists();
    EXPECT_EQ(chart.MainSubChartCount(), mainBefore + 1);
    EXPECT_EQ(chart.ViewSubChartCount(), viewBefore) << "an excluded branch leaves the view";

    Step([&] { chart.SetBoxGrouping(Box(continued), 0); });
    chart.RebuildSubChartLists();
    EXPECT_EQ(chart.ViewSubChartCount(), viewBefore + 1) << "and comes back";

    ASSERT_EQ(UndoRedo(-3), 0);
    chart.RebuildSubChartLists();
    EXPECT_EQ(chart.MainSubChartCount(), mainBefore) << "undo takes the sub-chart back";
    EXPECT_EQ(chart.ViewSubChartCount(), viewBefore);
}

TEST_F(ChartSubChartListsTest, GroupingBitsReachTheCloneOfASubChart)
{
    const int box = Add(Top());
    Add(box);
    CSubChart *subChart = CreateSubChart(box);
    ASSERT_NE(subChart, nullptr);
    CPosition *partner = Box(box);
    ASSERT_NE(partner, nullptr);
    CPosition *clone = partner->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->IsClone());
    for (const std::uint32_t bits : {0x20u, 0x60u, 0x70u, 0x0u}) {
        Step([&] { Chart().SetBoxGrouping(partner, bits); });
        EXPECT_EQ(partner->Flags() & 0x70, bits);
        EXPECT_EQ(clone->Flags() & 0x70, bits) << "the clone shows its partner's marks";
    }
}

} // namespace kvx::test::ChartTreeServicesTest
