// A chart with a grouping expression: until grouped views are built from the expression, the
// view is the plain tree with the boxes below managers marked as grouped, and the marks follow
// the expression's flag; a grouped view begins as the expression's display mode asks.

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "TwoChartModel.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartGroupViewTest {

class ChartGroupView : public ::testing::Test
{
protected:
    ChartGroupView()
    {
        model.Box(-1, 10);
        model.Box(10, 11);
        model.Box(10, 12);
        CHierarchyEdit edit(*model.model.hierarchy);
        model.Step([&] { edit.AddAssistantGroup(&group, model.At(10), -1); });
        model.Step([&] {
            model.project->Creation().NewExpGroup(&expression);
            const std::int32_t id = expression ? expression->GetId() : -1;
            model.charts[0]->SetFieldValue(chartGroupExprTag, &id, 0);
        });
    }
    std::uint32_t Marks(int id) { return model.At(id)->Flags() & 0x70; }

    static constexpr int chartGroupExprTag = 26;
    two_chart_model::TwoChartModel model;
    XPtr<CPosition> group;
    XPtr<CDataUnknown> expression;
};

TEST_F(ChartGroupView, BoxesBelowManagersAreMarkedAndTheMarksFollowTheFlag)
{
    ASSERT_TRUE(expression && group);
    CChart &chart = *model.charts[0];
    chart.SetBoxGrouping(model.At(11), 0x10); // left over from an earlier view
    EXPECT_TRUE(chart.RebuildGroupView());
    EXPECT_EQ(Marks(10), 0x20u);
    EXPECT_EQ(Marks(11), 0x20u);
    EXPECT_EQ(model.Root(0)->Flags() & 0x70, 0u);
    EXPECT_EQ(group->Flags() & 0x70, 0u) << "a group box is no box below a manager";
    EXPECT_EQ(chart.GroupViewState(), 0);

    EXPECT_TRUE(chart.RefreshGroupMarks(true));
    EXPECT_EQ(Marks(12), 0x60u);
    EXPECT_TRUE(chart.RefreshGroupMarks(false));
    EXPECT_EQ(Marks(12), 0x20u);
}

TEST_F(ChartGroupView, AGroupedViewLeavesTheExcludedBoxesOutWhenTheExpressionSaysSo)
{
    ASSERT_TRUE(expression);
    CChart &chart = *model.charts[0];
    chart.BeginGroupView();
    EXPECT_EQ(chart.GroupViewState(), 1);
    EXPECT_TRUE(chart.IsPlainView());

    XPropAuto<CExpGroupStyleProp> mode(CExpGroupStyle::mGroupValue);
    mode.m_groupValue = 2;
    model.Step([&] { expression->SetProp(&mode); });
    chart.BeginGroupView();
    EXPECT_EQ(chart.GroupViewState(), 2);
    EXPECT_FALSE(chart.IsPlainView());
    chart.RebuildGroupView();
    EXPECT_TRUE(chart.IsPlainView());
}

} // namespace kvx::test::ChartGroupViewTest

namespace kvx::test::ChartGroupViewTest {

TEST(ChartGroupViewOfTheProject, AnExpressionOfTheProjectAloneMarksNoBox)
{
    two_chart_model::TwoChartModel model;
    model.Box(-1, 10);
    model.Box(10, 11);
    XPtr<CDataUnknown> expression;
    model.Step([&] { model.project->Creation().NewExpGroup(&expression); });
    ASSERT_TRUE(expression);
    EXPECT_TRUE(model.charts[0]->RebuildGroupView());
    EXPECT_EQ(model.At(11)->Flags() & 0x70, 0u);
}

} // namespace kvx::test::ChartGroupViewTest
