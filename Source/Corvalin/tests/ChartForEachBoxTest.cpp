// The chart's walk over its real boxes from the main root: parents before children, and a box
// the filters leave out is not handed on but the boxes below it are.

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Smorvale/Model/XChBox.h"
#include "TwoChartModel.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::ChartForEachBoxTest {

void noteId(XChBox *box, void *data)
{
    auto &text = *static_cast<std::string *>(data);
    text += (text.empty() ? "" : ",") + std::to_string(box->GetID());
}

class ChartForEachBox : public ::testing::Test
{
protected:
    /// 10 with 11 (which has 13) and 12, and an assistant group with 14 under 10.
    ChartForEachBox()
    {
        model.Box(-1, 10);
        model.Box(10, 11);
        model.Box(10, 12);
        model.Box(11, 13);
        CHierarchyEdit edit(*model.model.hierarchy);
        XPtr<CPosition> made;
        model.Step([&] { edit.AddAssistant(&made, model.At(10), -1); });
        assistant = made ? static_cast<int>(made->GetID()) : -1;
    }

    std::string Walk(bool subordinatesOnly, bool skipExcluded)
    {
        std::string text;
        model.charts[0]->ForEachBox(&noteId, &text, subordinatesOnly, skipExcluded);
        return text;
    }

    two_chart_model::TwoChartModel model;
    int assistant = -1;
};

TEST_F(ChartForEachBox, FiltersLeaveBoxesOutButNotTheBoxesBelowThem)
{
    ASSERT_NE(assistant, -1);
    const std::string a = std::to_string(assistant);
    const long group = model.At(assistant)->ParentBox()->GetID();
    const std::string all = "-1,10," + std::to_string(group) + "," + a + ",11,13,12";
    EXPECT_EQ(Walk(false, false), all);
    EXPECT_EQ(Walk(true, false), "10," + a + ",11,13,12") << "record boxes only";

    model.At(11)->SetFlagBits(CPosition::pfExcluded, true);
    EXPECT_EQ(Walk(false, false), all);
    EXPECT_EQ(Walk(true, true), "10," + a + ",13,12") << "11 left out, 13 below it still walked";
    model.At(11)->SetFlagBits(CPosition::pfExcluded, false);
}

} // namespace kvx::test::ChartForEachBoxTest
