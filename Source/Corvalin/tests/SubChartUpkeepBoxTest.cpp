// The sub-chart upkeep at the end of the outermost step over real boxes: a box taken out and
// put back gets its sub-chart made again with the former name and look; a deleted box, or one
// noted more than once, keeps what it has. The box answers the link queries the upkeep reads.

#include "CopyChartProject.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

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
        CDoingScope step(model.project.Get());
        XPtr<CDataUnknown> made = model.project->CreateObject(model.chart, ciSubChart, 11, nullptr);
        former = XPtr<CSubChart>(dynamic_cast<CSubChart *>(made.Get()));
        ASSERT_TRUE(former);
        XVariant name;
        name.SetText(QStringLiteral("Sales"));
        former->SetValue(name);
        const std::uint32_t options = 2;
        former->SetFieldValue(CSubChart::optionsTag, &options, 0);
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

} // namespace kvx::test::SubChartUpkeepBoxTest
