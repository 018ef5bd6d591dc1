// The extended view's print lists over generated charts split into sub-charts: printing one
// sub-chart of a chart that scales its sub-charts uniformly measures the others and lays the
// printed one out at the largest width and height; sizes already equal cause no new layout;
// an adjust-to percentage is never sized uniformly; clearing the copies brings the view's own
// objects back in their order; the one-sub-chart tests.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::ExtViewPrintListsTest {

/// A generated chart whose boxes `splits` start sub-charts of their own.
struct SSplitChart
{
    explicit SSplitChart(int boxes, std::vector<int> splits)
        : org(boxes)
    {
        if (!org.built)
            return;
        chart = dynamic_cast<CChart *>(org.generator->Charts().front());
        for (int box : splits) {
            CDoingScope step(org.project.Get());
            XPtr<XChSubChart> made;
            if (org.generator->Boxes()[std::size_t(box)]->CreateSubChart(&made, true) && made)
                subCharts.push_back(made);
        }
    }
    /// Sets the chart's page flags (fit to pages unless `scaled`, uniform scaling).
    void SetPageFlags(bool uniform, bool scaled)
    {
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart->GetChartSubChart(&main) && main);
        XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPrintOptions);
        page.m_pageFlags = (uniform ? CSubChartStyle::pfUniformScaling : 0) |
                           (scaled ? CSubChartStyle::pfScaled : 0);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(static_cast<XObj *>(main.Get()), &page)),
                  0);
    }
    XChSubChart *Main()
    {
        XPtr<XChSubChart> main;
        chart->GetChartSubChart(&main);
        return main.Get();
    }

    CGeneratedChart org;
    CChart *chart = nullptr;
    std::vector<XPtr<XChSubChart>> subCharts;
};

CDSize sizeOf(CZTPrintElem *element)
{
    auto *chart = dynamic_cast<CTessarin *>(element);
    return chart ? chart->Geometry().GetSizeWithoutViewMargins(false) : CDSize(-1, -1);
}

TEST(ExtViewPrintLists, TheUniformSettingAndTheCountsOfSubCharts)
{
    SSplitChart split(40, {3, 9});
    ASSERT_TRUE(split.org.built && split.chart);
    ASSERT_EQ(split.subCharts.size(), 2u);
    EXPECT_FALSE(CZTExtView::IsOneSubchartChart(split.chart));
    EXPECT_FALSE(CZTExtView::IsOneSubchartProject(split.org.project.Get()));
    const struct
    {
        bool uniform;
        bool scaled;
        bool enabled;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        split.SetPageFlags(c.uniform, c.scaled);
        EXPECT_EQ(CZTExtView::IsUniformScaleEnabled(split.chart), c.enabled)
            << c.uniform << c.scaled;
    }
    EXPECT_FALSE(CZTExtView::IsUniformScaleEnabled(nullptr));

    SSplitChart whole(12, {});
    ASSERT_TRUE(whole.org.built);
    EXPECT_TRUE(CZTExtView::IsOneSubchartChart(whole.chart));
    ASSERT_EQ(whole.org.generator->Charts().size(), 2u);
    EXPECT_FALSE(CZTExtView::IsOneSubchartProject(whole.org.project.Get()))
        << "one sub-chart, but a second chart in the hierarchy";
    EXPECT_FALSE(CZTExtView::IsOneSubchartProject(nullptr));
}

TEST(ExtViewPrintLists, APrintedSubChartTakesTheLargestSizeOfItsChart)
{
    SSplitChart split(200, {2, 5, 150});
    ASSERT_TRUE(split.org.built && split.chart);
    ASSERT_EQ(split.subCharts.size(), 3u);
    split.SetPageFlags(true, false);
    CZTExtView view;
    // The largest sub-chart of the chart, measured alone.
    CZTExtView all;
    all.AddChartToPrint(split.chart);
    ASSERT_EQ(all.RenderElements().size(), 4u);
    const CDSize largest = all.GetChartUniformSize(split.chart);
    XChSubChart *small = split.subCharts.back().Get();
    view.AddSubChartToPrint(small, nullptr);
    ASSERT_EQ(view.RenderElements().size(), 1u);
    const CDSize before = sizeOf(view.RenderElements().front());
    ASSERT_TRUE(before.cx < largest.cx - 1e-3 || before.cy < largest.cy - 1e-3)
        << "the chosen sub-chart is not the largest already";
    view.AddChartToUniformList(split.chart);
    EXPECT_EQ(view.UniformList().GetCount(), 3) << "the others, only to measure them";
    EXPECT_NEAR(view.GetChartUniformSize(split.chart).cx, largest.cx, 1e-6);
    EXPECT_NEAR(view.GetChartUniformSize(split.chart).cy, largest.cy, 1e-6);
    view.AdjustChartUniformSizes(split.chart);
    const CDSize after = sizeOf(view.RenderElements().front());
    EXPECT_NEAR(after.cx, largest.cx, 1e-6);
    EXPECT_NEAR(after.cy, largest.cy, 1e-6);
    view.ClearUniformList();
    EXPECT_TRUE(view.UniformList().IsEmpty());
}

TEST(ExtViewPrintLists, EqualSizesCauseNoNewLayoutAndTheOthersGrowToThem)
{
    SSplitChart split(200, {2, 5, 150});
    ASSERT_TRUE(split.org.built && split.subCharts.size() == 3u);
    CZTExtView view;
    view.AddChartToPrint(split.chart);
    view.AddChartToUniformList(split.chart);
    EXPECT_TRUE(view.UniformList().IsEmpty()) << "every sub-chart is printed";
    const CDSize uniform = view.GetChartUniformSize(split.chart);
    std::vector<CDSize> before;
    for (CZTPrintElem *element : view.RenderElements())
        before.push_back(sizeOf(element));
    view.AdjustChartUniformSizes(split.chart);
    int untouched = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CDSize after = sizeOf(view.RenderElements()[i]);
        EXPECT_NEAR(after.cx, uniform.cx, 1e-6) << i;
        EXPECT_NEAR(after.cy, uniform.cy, 1e-6) << i;
        if (before[i].cx == uniform.cx && before[i].cy == uniform.cy) {
            ++untouched;
            EXPECT_EQ(after.cx, before[i].cx) << "the same size, no layout: exactly as it was";
            EXPECT_EQ(after.cy, before[i].cy);
        }
    }
    EXPECT_LT(untouched, int(before.size())) << "some sub-chart was smaller";
}

TEST(ExtViewPrintLists, ClearingTheCopiesBringsTheViewsOwnObjectsBackInOrder)
{
    SSplitChart split(40, {3, 9});
    ASSERT_TRUE(split.org.built && split.subCharts.size() == 2u);
    CZTExtView view;
    view.AddChartToPrint(split.chart);
    const std::vector<CZTPrintElem *> own = view.RenderElements();
    ASSERT_EQ(own.size(), 3u);
    view.SaveRenderList();
    EXPECT_TRUE(view.RenderElements().empty());
    EXPECT_EQ(view.SavedList().GetCount(), 3);
    view.AddProjectToPrint(split.org.project.Get());
    ASSERT_EQ(split.org.generator->Charts().size(), 2u);
    EXPECT_EQ(view.RenderElements().size(), 4u) << "three sub-charts, then the second chart's";
    view.ClearCopyList();
    EXPECT_EQ(view.RenderElements(), own);
    EXPECT_TRUE(view.SavedList().IsEmpty());
}

TEST(ExtViewPrintLists, ChartObjectsForPrintingCarryTheNavigationArrowsChoice)
{
    SSplitChart split(20, {3});
    ASSERT_TRUE(split.org.built);
    for (bool arrows : {false, true}) {
        CZTExtView view;
        view.SetIncludeNavArrows(arrows);
        std::unique_ptr<CTessarin> made(view.CreateTessarinForPrint(split.Main(), nullptr));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetAttributes().m_includeDrillButtons, arrows);
        EXPECT_EQ(made->GetAttributes().m_excludeDrillSpaces, !arrows);
        EXPECT_TRUE(made->GetAttributes().m_waitLinkImages);
        EXPECT_TRUE(made->GetAttributes().m_includeShowManagers);
    }
    CZTExtView view;
    EXPECT_EQ(view.CreateTessarinForPrint(nullptr, nullptr), nullptr);
}

} // namespace kvx::test::ExtViewPrintListsTest
