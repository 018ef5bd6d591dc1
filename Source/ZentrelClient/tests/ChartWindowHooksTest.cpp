// The chart window's document hints: around a reload the view shows the sub-chart it showed,
// found again by its identifiers, or the project's default one when that sub-chart is gone;
// after an open the chart's first box becomes the active one. The smoothing hint repaints.

#include "EditingToolsSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ElementHost.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowHooksTest {

class ChartWindowHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        first = org.FirstSubChart();
        // A branch of the organisation on a sub-chart of its own, shown in the view.
        const QString name = QStringLiteral("Branch of its own");
        branch = org.Model().InsertSubChartBreak(org.Box(1), 0, &name, false);
        ASSERT_TRUE(branch);
        view = openToolView(org.Model(), branch.Get());
        ASSERT_EQ(view->GetXSubChart(), branch.Get());
    }
    QString ShownName()
    {
        QString name;
        XChSubChart *shown = view->GetXSubChart();
        return shown && shown->GetSubChartName(&name) ? name : QString();
    }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    XPtr<XChSubChart> first, branch;
    std::unique_ptr<CZentrelView> view;
};

TEST_F(ChartWindowHooks, AroundAReloadTheViewShowsTheSubChartItShowedAgain)
{
    view->OnUpdate(CZentrelView::kBeforeReloadHint);
    EXPECT_TRUE(view->GetSelection()->IsEmpty()) << "the selection let go before the reload";
    EXPECT_EQ(view->RememberedSubChartId(), view->GetSubChartId());
    view->OnUpdate(CZentrelView::kAfterReloadHint);
    EXPECT_EQ(view->GetXSubChart(), branch.Get());
    EXPECT_EQ(view->FindRememberedSubChart(), branch.Get());
    EXPECT_EQ(ShownName(), QStringLiteral("Branch of its own"));
    ASSERT_NE(view->GetTessarin(), nullptr);
    ASSERT_NE(view->GetEditChart(), nullptr) << "the chart built afresh";
    EXPECT_EQ(org.Model().FindEditChart(branch.Get()), view->GetEditChart())
        << "the model's one chart of the sub-chart";
    EXPECT_FALSE(view->IsNavigatePending()) << "the next activation does not navigate";
}

TEST_F(ChartWindowHooks, ASubChartGoneDuringTheReloadGivesTheDefaultOne)
{
    view->OnUpdate(CZentrelView::kBeforeReloadHint);
    // The branch goes back into the chart it hung from.
    ASSERT_TRUE(org.Model().RejoinSubChart(branch.Get()));
    EXPECT_EQ(view->FindRememberedSubChart(), nullptr);
    view->OnUpdate(CZentrelView::kAfterReloadHint);
    EXPECT_EQ(view->GetXSubChart(), first.Get()) << "the project's default sub-chart";
    EXPECT_NE(view->GetTessarin(), nullptr);
}

TEST_F(ChartWindowHooks, AfterAnOpenTheChartsFirstBoxBecomesActive)
{
    view->ClearSelection(true, true, false);
    ASSERT_TRUE(view->GetSelection()->IsEmpty());
    view->OnUpdate(CZentrelView::kOpenedHint);
    IElementHost *chart = CControllerChart::Elements(view.get());
    ASSERT_NE(chart, nullptr);
    CZTGroupBox *expected = nullptr;
    for (CZTGroupBox *child : chart->GetRootGroupBox()->GetChildList())
        if (child && child->AsBox()) {
            expected = child;
            break;
        }
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), static_cast<CZTElement *>(expected));
    EXPECT_EQ(view->GetSelection()->GetCount(), 1);
    // Hints the view does not know change nothing.
    view->OnUpdate(2401);
    EXPECT_EQ(view->GetSelection()->GetCount(), 1);
}

} // namespace kvx::test::ChartWindowHooksTest
