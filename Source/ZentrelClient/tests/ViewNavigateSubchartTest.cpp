// A chart page's view shows the sub-charts of its own chart only, on a project of two
// generated designed charts: a sub-chart of the other chart, asked of the view or through the
// program's navigation (the road of the Sub-charts panel), is refused and the page keeps
// showing what it showed; a sub-chart of its own chart is shown.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/App/Navigation.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ViewNavigateSubchartTest {

class ViewNavigateSubchart : public CProgramFrameFixture
{
protected:
    /// Splits the chart of `view` at its first box below the top, as Insert Sub-chart Break
    /// does; the new sub-chart.
    XPtr<XChSubChart> Split(CZTView &view)
    {
        auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(view.GetXChart()));
        std::vector<CPosition *> boxes;
        if (chart)
            CChartTree::ForEachBox(
                chart->MainRootBox(),
                [&](CPosition &box) {
                    if (box.IsRecordBox() && !box.Children().empty())
                        boxes.push_back(&box);
                },
                false, false);
        XPtr<XChSubChart> split;
        for (std::size_t i = 1; i < boxes.size() && !split; ++i)
            split = document->GetModel().InsertSubChartBreak(static_cast<XChPosition *>(boxes[i]),
                                                             0, nullptr, true);
        return split;
    }
};

TEST_F(ViewNavigateSubchart, AnotherChartsSubChartIsRefusedAndThePageStaysOnItsOwnChart)
{
    CZTView *first = ShowPage(0);
    ASSERT_NE(first, nullptr);
    XChSubChart *firstTop = first->GetXSubChart();
    XChart *firstChart = first->GetXChart();
    CZTView *second = ShowPage(1);
    ASSERT_NE(second, nullptr);
    XChSubChart *secondTop = second->GetXSubChart();
    XChart *secondChart = second->GetXChart();
    ASSERT_TRUE(firstTop && secondTop && firstChart && secondChart);
    ASSERT_NE(firstChart, secondChart);
    const XPtr<XChSubChart> split = Split(*second);
    ASSERT_TRUE(split);
    QCoreApplication::processEvents();

    struct Row
    {
        const char *what;
        CZTView *view;
        XChSubChart *asked;
        bool shown;
    };
    const Row rows[] = {
        {"the first page asked for the second chart's new sub-chart", first, split.Get(), false},
        {"the first page asked for the second chart's top", first, secondTop, false},
        {"the second page asked for the first chart's top", second, firstTop, false},
        {"the second page asked for its chart's new sub-chart", second, split.Get(), true},
        {"the second page asked for its chart's top again", second, secondTop, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XChSubChart *before = row.view->GetXSubChart();
        XChart *chart = row.view->GetXChart();
        CZTView *answer = row.view->NavigateSubchart(row.asked, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(answer, row.shown ? row.view : nullptr);
        EXPECT_EQ(row.view->GetXSubChart(), row.shown ? row.asked : before);
        EXPECT_EQ(row.view->GetXChart(), chart) << "the page's chart stays";
    }

    // The navigation the Sub-charts panel uses, over the first page.
    INavigation *navigation = static_cast<XChartApp &>(*app).Services().Find<INavigation>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(ShowPage(0), first);
    EXPECT_FALSE(navigation->navigateSubchart(split.Get(), nullptr));
    EXPECT_EQ(first->GetXSubChart(), firstTop);
    EXPECT_EQ(first->GetXChart(), firstChart);
    EXPECT_EQ(navigation->getActiveSubchart(), firstTop);
}

} // namespace kvx::test::ViewNavigateSubchartTest
