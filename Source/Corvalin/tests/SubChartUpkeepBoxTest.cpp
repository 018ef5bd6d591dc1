// The sub-chart upkeep at the end of the outermost step over real boxes: a box taken out and
// put back gets its sub-chart made again with the former name and look; a deleted box, or one
// noted more than once, keeps what it has; notes wait for the outermost step and are never taken
// during undo or redo. The box answers the link queries the upkeep reads.

#include "CopyChartProject.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XVariant.h"
#include "UpkeepSubChart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::SubChartUpkeepBoxTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;

class SubChartUpkeepBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(model.root, nullptr);
        BuildBranch(model, model.LineFormat(3)); // T(10(11(13),12))
        box = model.At(11);
        ASSERT_NE(box, nullptr);
        former = upkeep_sub_chart::MakeNamedSubChart(model, 11, QStringLiteral("Sales"), 2);
        ASSERT_TRUE(former);
    }
    /// The sub-chart box 11 links to; null when none.
    CSubChart *Linked()
    {
        XPtr<XChSubChart> linked;
        return box->GetLinkedSubChart(&linked) ? dynamic_cast<CSubChart *>(linked.Get()) : nullptr;
    }
    void NoteInOneStep(const std::vector<bool> &deletions)
    {
        model.project->OpenStep(0, 0, true);
        for (bool deleting : deletions)
            model.project->StepEndWorker().NotePosition(box, deleting);
        model.project->CloseStep(0, false);
    }

    ChartProject model;
    CPosition *box = nullptr;
    XPtr<CSubChart> former;
};

TEST_F(SubChartUpkeepBox, TheBoxAnswersItsSubChartAndItsCloneTheBoxItStandsFor)
{
    ASSERT_EQ(Linked(), former.Get());
    XPtr<XChSubChart> noSubChart;
    EXPECT_FALSE(model.At(12)->GetLinkedSubChart(&noSubChart));
    EXPECT_FALSE(noSubChart);

    XPtr<XChPosition> clone;
    ASSERT_TRUE(box->GetClonePartner(&clone) && clone) << "the sub-chart shows the box";
    ASSERT_TRUE(clone->GetFlags(false) & CPosition::pfClone);
    XPtr<XChPosition> standsFor;
    ASSERT_TRUE(clone->GetLinkedPosition(&standsFor));
    EXPECT_EQ(standsFor.Get(), static_cast<XChPosition *>(box));
    XPtr<XChPosition> none;
    EXPECT_FALSE(box->GetLinkedPosition(&none)) << "the box itself is no clone";

    EXPECT_EQ(box->GetLevelNumber(), -1) << "no group of peers";
    {
        CDoingScope step(model.project.Get());
        box->SetPeerGroup(true, 7);
    }
    EXPECT_EQ(box->GetLevelNumber(), 7);
}

TEST_F(SubChartUpkeepBox, ABoxTakenOutAndPutBackGetsItsSubChartMadeAgain)
{
    NoteInOneStep({false});

    EXPECT_TRUE(former->IsDeleted()) << "the former sub-chart goes";
    CSubChart *made = Linked();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, former.Get());
    XVariant name;
    made->GetValue(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("Sales"));
    EXPECT_EQ(made->Options(), 2u) << "with the look the former one had";
    EXPECT_EQ(model.project->StepEndWorker().NotedCount(), 0u);
}

TEST_F(SubChartUpkeepBox, ADeletedBoxOrOneNotedTwiceKeepsItsSubChart)
{
    const std::vector<std::vector<bool>> cases = {
        {true}, {true, true}, {false, true}, {true, false}, {false, false}};
    for (const std::vector<bool> &deletions : cases) {
        SCOPED_TRACE(::testing::PrintToString(deletions));
        NoteInOneStep(deletions);
        EXPECT_FALSE(former->IsDeleted());
        EXPECT_EQ(Linked(), former.Get());
        EXPECT_EQ(model.project->StepEndWorker().NotedCount(), 0u);
    }
}

TEST_F(SubChartUpkeepBox, NotesAreKeptUntilTheOutermostStepClosesAndNeverCarriedOver)
{
    CPosition *unlinked = model.At(12);
    CStepEndWorker &worker = model.project->StepEndWorker();
    model.project->OpenStep(0, 0, true);
    model.project->OpenStep(0, 0, true);
    worker.NotePosition(model.chart, true);
    EXPECT_EQ(worker.NotedCount(), 0u) << "a chart is no box";
    worker.NotePosition(box, false);
    worker.NotePosition(unlinked, true);
    ASSERT_NE(worker.NotesOf(unlinked), nullptr);
    EXPECT_FALSE(worker.NotesOf(unlinked)->front().hadLink);
    EXPECT_FALSE(worker.NotesOf(unlinked)->front().subChart.filled);
    model.project->CloseStep(0, false);
    EXPECT_EQ(worker.NotedCount(), 2u) << "a nested close does not run the upkeep";
    EXPECT_FALSE(former->IsDeleted());
    model.project->CloseStep(0, false);
    EXPECT_EQ(worker.NotedCount(), 0u);
    EXPECT_TRUE(former->IsDeleted());
    CSubChart *made = Linked();
    ASSERT_NE(made, nullptr);

    model.project->OpenStep(0, 0, true);
    model.project->CloseStep(0, false);
    EXPECT_EQ(Linked(), made) << "notes never carry over into the next step";
}

namespace {

CProject *g_upkeepProject = nullptr;
CDataUnknown *g_upkeepBox = nullptr;
int g_upkeepReplays = 0;
// Notes the box whenever an undo or a redo plays the record back.
std::intptr_t NoteBoxWhileReplayed(int code, CDataUnknown *, std::int32_t, std::intptr_t data)
{
    if ((code == 1 || code == 2) && g_upkeepProject) {
        ++g_upkeepReplays;
        g_upkeepProject->StepEndWorker().NotePosition(g_upkeepBox, false);
    }
    return data;
}

} // namespace

TEST_F(SubChartUpkeepBox, NothingIsNotedWhileAnUndoOrRedoPlays)
{
    model.project->OpenStep(0, 0, true);
    g_upkeepProject = model.project.Get();
    g_upkeepBox = box;
    g_upkeepReplays = 0;
    model.project->RecordCallbackFront(box, 0, NoteBoxWhileReplayed, 0);
    model.project->CloseStep(0, false);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(model.project->StepEndWorker().NotedCount(), 0u) << "the undo noted nothing";
    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_EQ(model.project->StepEndWorker().NotedCount(), 0u) << "the redo noted nothing";
    g_upkeepProject = nullptr;
    EXPECT_EQ(g_upkeepReplays, 2);
    EXPECT_FALSE(former->IsDeleted()) << "no upkeep ran for the replays";
    EXPECT_EQ(Linked(), former.Get());
}

} // namespace kvx::test::SubChartUpkeepBoxTest
