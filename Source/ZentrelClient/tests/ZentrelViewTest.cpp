// The main program's chart view: views of one sub-chart share the model's one editable chart
// and the last to close has the model delete it; a sub-chart marked for layout optimisation is
// optimised as one undo step that leaves an unmodified document unmodified; a page that is not
// shown paints nothing; the zoom floor after the first update; the identifiers it notes.

#include "ModelTestSupport.h"

#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/Undo/Doing.h"
#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::ZentrelViewTest {

/// A main view that counts what its paint handler draws and lets a test send it a paint.
class CCountingView final : public CZentrelView
{
public:
    using CZentrelView::CZentrelView;
    void DrawContent(QPainter &painter, CPrintInfo *printInfo,
                     const zt::platform::Rect *paintRect) override
    {
        ++draws;
        CZentrelView::DrawContent(painter, printInfo, paintRect);
    }
    /// What the window system asks when the view's area is to be drawn.
    void Paint()
    {
        QImage picture(viewport()->size(), QImage::Format_ARGB32);
        viewport()->render(&picture);
    }
    int draws = 0;
};

/// A view of the model's document shown on `subChart`, as the chart tabs make one.
std::unique_ptr<CCountingView> openView(CZTModel &model, XChSubChart *subChart)
{
    auto view = std::make_unique<CCountingView>(&model);
    view->resize(400, 300);
    view->SetInitXSubChart(subChart);
    view->OnInitialUpdate();
    return view;
}

/// The names of the undo entries, newest first.
std::vector<QString> undoNames(CProject &project)
{
    std::vector<QString> names;
    XPtr<XIterator> steps;
    if (!project.GetUndoSteps(&steps) || !steps)
        return names;
    XPtr<XObj> step;
    while (steps->Next(step)) {
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        names.push_back(doing && doing->GetName() ? QString::fromUtf16(doing->GetName())
                                                  : QString());
    }
    return names;
}

long optimizeSteps(CProject &project)
{
    const std::vector<QString> names = undoNames(project);
    return std::count(names.begin(), names.end(), QStringLiteral("Optimize Branch Style"));
}

TEST(ZentrelView, ViewsOfOneSubChartShareOneEditChartAndClosingOneKeepsIt)
{
    CModelTestApp app;
    COrgModel org(app, 30);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    ASSERT_TRUE(subChart);
    CZTModel &model = org.Model();

    auto first = openView(model, subChart.Get());
    auto second = openView(model, subChart.Get());
    CZTEditChart *shared = first->GetEditChart();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second->GetEditChart(), shared) << "one chart for both views";
    EXPECT_EQ(first->GetTessarin(), static_cast<CTessarin *>(shared));
    EXPECT_EQ(second->GetTessarin(), static_cast<CTessarin *>(shared));
    EXPECT_EQ(model.EditCharts().Count(), 1);
    EXPECT_EQ(shared->Views().size(), 2u);
    EXPECT_EQ(first->GetPendingInitXSubChart(), nullptr) << "cleared by the first update";

    first.reset();
    ASSERT_EQ(model.EditCharts().Count(), 1) << "the other view still shows it";
    EXPECT_EQ(model.FindEditChart(subChart.Get()), shared);
    EXPECT_EQ(second->GetTessarin(), static_cast<CTessarin *>(shared));
    EXPECT_EQ(shared->Views().size(), 1u);

    second.reset();
    EXPECT_EQ(model.EditCharts().Count(), 0) << "the last view had the model delete it";
}

TEST(ZentrelView, AViewClosingAfterItsModelDroppedTheChartsLeavesTheModelAlone)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    auto view = openView(org.Model(), subChart.Get());
    ASSERT_NE(view->GetEditChart(), nullptr);
    // A reload drops every chart of the model; the view's chart went with them.
    org.Model().DeleteEditCharts();
    auto later = openView(org.Model(), subChart.Get());
    CZTEditChart *fresh = later->GetEditChart();
    ASSERT_NE(fresh, nullptr);
    view.reset(); // must not touch the chart it showed
    EXPECT_EQ(org.Model().EditCharts().Count(), 1);
    EXPECT_EQ(fresh->Views().size(), 1u);
    later.reset();
    EXPECT_EQ(org.Model().EditCharts().Count(), 0);
}

TEST(ZentrelView, ShowingAnotherSubChartLeavesTheChartShownBefore)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    CZTModel &model = org.Model();
    auto view = openView(model, subChart.Get());
    CZTEditChart *before = view->GetEditChart();
    ASSERT_NE(before, nullptr);
    // The same sub-chart again: the view leaves its chart (the last view: it goes) and the
    // model makes one anew.
    view->Init(subChart.Get());
    EXPECT_EQ(model.EditCharts().Count(), 1);
    ASSERT_NE(view->GetEditChart(), nullptr);
    EXPECT_EQ(view->GetEditChart()->Views().size(), 1u);
    view.reset();
    EXPECT_EQ(model.EditCharts().Count(), 0);
}

TEST(ZentrelView, AMarkedSubChartGivesOneOptimizeStepAndLeavesTheModifiedStateAsItWas)
{
    for (const bool modifiedBefore : {false, true}) {
        SCOPED_TRACE(modifiedBefore ? "modified before" : "unmodified before");
        CModelTestApp app;
        COrgModel org(app, 30);
        ASSERT_TRUE(org.built);
        XPtr<XChSubChart> subChart = org.FirstSubChart();
        auto *keyed = dynamic_cast<XObject *>(subChart.Get());
        ASSERT_NE(keyed, nullptr);
        const std::int64_t key = keyed->GetKey64();
        CChartOptimizeQueue::AddSubchartToOptimizeLayout(org.project, key);
        ASSERT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(org.project, key));
        if (modifiedBefore) {
            ASSERT_EQ(org.SetSurname(org.Box(3), QStringLiteral("Earlier")), 0);
            ASSERT_TRUE(org.Model().IsModified());
        }
        org.document.SetModifiedFlag(modifiedBefore);

        auto view = openView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetEditChart(), nullptr);
        EXPECT_EQ(optimizeSteps(*org.project), 1) << "one step";
        EXPECT_EQ(undoNames(*org.project).front(), QStringLiteral("Optimize Branch Style"));
        EXPECT_FALSE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(org.project, key));
        EXPECT_EQ(org.document.IsModified(), modifiedBefore);
        EXPECT_EQ(org.Model().IsModified(), modifiedBefore);

        // A second view of the sub-chart finds nothing marked: no further step.
        auto second = openView(org.Model(), subChart.Get());
        EXPECT_EQ(optimizeSteps(*org.project), 1);
        second.reset();
        view.reset();

        // The step holds the optimisation and the unmarking: undone, the mark is back.
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_TRUE(CChartOptimizeQueue::IsSubchartToOptimizeLayout(org.project, key));
    }
}

TEST(ZentrelView, AnUnmarkedSubChartOpensWithoutAStepOrAModification)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    auto view = openView(org.Model(), org.FirstSubChart().Get());
    EXPECT_NE(view->GetEditChart(), nullptr);
    EXPECT_EQ(optimizeSteps(*org.project), 0);
    EXPECT_FALSE(org.Model().IsModified());
    EXPECT_FALSE(org.document.IsModified());
}

TEST(ZentrelView, APageThatIsNotShownPaintsNothing)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    nmZTUI::View::CZTTabPageContainer container;
    container.resize(600, 400);
    CCountingView *views[2] = {nullptr, nullptr};
    for (CCountingView *&made : views) {
        ASSERT_NE(container.AddTab(
                      [&](QWidget *parent) {
                          made = new CCountingView(&org.Model(), parent);
                          return made;
                      },
                      QStringLiteral("page")),
                  nullptr);
        made->SetInitXSubChart(subChart.Get());
        made->OnInitialUpdate();
    }
    ASSERT_TRUE(container.ActivateTab(0));
    EXPECT_TRUE(views[0]->IsActiveTabPage());
    EXPECT_FALSE(views[1]->IsActiveTabPage());

    views[1]->Paint();
    EXPECT_EQ(views[1]->draws, 0) << "the page not shown";
    views[0]->Paint();
    EXPECT_EQ(views[0]->draws, 1) << "the page shown";

    ASSERT_TRUE(container.ActivateTab(1));
    views[1]->Paint();
    EXPECT_EQ(views[1]->draws, 1);

    CCountingView alone(&org.Model());
    EXPECT_TRUE(alone.IsActiveTabPage()) << "outside a container";
}

TEST(ZentrelView, InMasterPageModeABoxDoesNotBecomeActive)
{
    for (const bool masterPage : {false, true}) {
        SCOPED_TRACE(masterPage ? "master-page mode" : "chart mode");
        CModelTestApp app;
        COrgModel org(app, 20);
        ASSERT_TRUE(org.built);
        auto view = openView(org.Model(), org.FirstSubChart().Get());
        CZTBox *box = view->GetActiveBox();
        ASSERT_NE(box, nullptr) << "the view opens on the root's first box";
        view->ClearSelection(false, false, false);
        ASSERT_EQ(view->GetActiveBox(), nullptr);
        if (masterPage)
            org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
        ASSERT_EQ(view->GetMasterPageMode(), masterPage);

        view->SetActiveElement(box, true, true, true, false);
        EXPECT_EQ(view->GetActiveBox(), masterPage ? nullptr : box);
        if (masterPage)
            org.project->Creation().SetDocumentMode(0);
    }
}

TEST(ZentrelView, AfterTheFirstUpdateTheZoomGoesDownToOnePercentAndNoLower)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    auto view = openView(org.Model(), org.FirstSubChart().Get());
    EXPECT_FLOAT_EQ(view->GetZoomMin(), CZentrelView::kZoomFloor);
    view->SetZoomLevel(0.02f);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 0.02f);
    view->SetZoomLevel(0.005f);
    EXPECT_GE(view->GetZoomLevel(), CZentrelView::kZoomFloor);
}

TEST(ZentrelView, WithoutAPendingSubChartAFirstUpdateOfAFileDocumentShowsNothing)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    CCountingView view(&org.Model());
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetEditChart(), nullptr);
    EXPECT_EQ(org.Model().EditCharts().Count(), 0);
    // What it would show: the project's first sub-chart.
    EXPECT_EQ(view.GetInitXSubChart(), org.FirstSubChart().Get());
}

TEST(ZentrelView, WithoutADocumentTheViewShowsNothing)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    CCountingView view(nullptr);
    EXPECT_EQ(view.GetModel(), nullptr);
    view.SetInitXSubChart(subChart.Get());
    EXPECT_EQ(view.GetInitXSubChart(), nullptr);
    view.resize(300, 200);
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetEditChart(), nullptr);
    EXPECT_EQ(view.GetTessarin(), nullptr);
}

TEST(ZentrelView, TheIdentifiersOfWhatItShowsAreNotedOnRequest)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();

    CCountingView empty(&org.Model());
    EXPECT_EQ(empty.RememberedSubChartId(), CZentrelView::kNotNoted);
    EXPECT_EQ(empty.RememberedChartId(), CZentrelView::kNotNoted);
    EXPECT_EQ(empty.RememberedHierarchyId(), CZentrelView::kNotNoted);
    EXPECT_EQ(empty.RememberedScenarioId(), CZentrelView::kNotNoted);
    empty.RememberIds();
    EXPECT_EQ(empty.RememberedSubChartId(), 1) << "no sub-chart";
    EXPECT_EQ(empty.RememberedChartId(), 0);
    EXPECT_EQ(empty.RememberedHierarchyId(), 0);
    EXPECT_EQ(empty.RememberedScenarioId(), 0);

    auto view = openView(org.Model(), subChart.Get());
    view->RememberIds();
    auto *chart = dynamic_cast<XChart *>(
        static_cast<XDataUnknown *>(org.generator->Charts().front()));
    ASSERT_NE(chart, nullptr);
    XPtr<XChHierarchy> hierarchy;
    const int hierarchyId = chart->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    XPtr<XChScenario> scenario;
    hierarchy->GetScenario(&scenario);
    ASSERT_TRUE(scenario);
    EXPECT_EQ(view->RememberedSubChartId(),
              dynamic_cast<XDataUnknown *>(subChart.Get())->GetId());
    EXPECT_EQ(view->RememberedChartId(), dynamic_cast<XDataUnknown *>(chart)->GetId());
    EXPECT_EQ(view->RememberedHierarchyId(), hierarchyId);
    EXPECT_EQ(view->RememberedScenarioId(), dynamic_cast<XDataUnknown *>(scenario.Get())->GetId());
    EXPECT_NE(view->RememberedChartId(), 0);
}

} // namespace kvx::test::ZentrelViewTest
