// The editable charts of a chart model: views of one sub-chart share one chart; a view that
// closes keeps it for the others, and the last one to close has the model delete it; the model
// passes a step's report on to its charts only for its own project.

#include "ModelTestSupport.h"

#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Model/IZTModelView.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <gtest/gtest.h>

namespace kvx::test::EditChartTest {

/// A chart view of a model's document: it shows the model's chart of its sub-chart, made once
/// for every view of that sub-chart, and lets it go when it closes.
class CModelView final : public CZTView, public IZTModelView
{
public:
    explicit CModelView(CZTModel &model)
        : m_model(model)
    {}
    ~CModelView() override { Close(); }
    void CreateTessarin(XChSubChart *subChart, XChPosition *, const CTessarinAttr *) override
    {
        CZTEditChart *chart = m_model.FindEditChart(subChart);
        if (!chart) {
            chart = new CZTEditChart(subChart);
            chart->Init(nullptr);
            m_model.AddEditChart(chart);
        }
        ClearRenderObjects();
        SetOwnerChart(false);
        AddRenderObject(chart);
        chart->AddView(this);
        m_chart = chart;
    }
    CZTModel *GetModel() override { return &m_model; }
    /// Lets the shared chart go; false when it did not show this view.
    bool Close()
    {
        CZTEditChart *chart = m_chart;
        m_chart = nullptr;
        if (!chart)
            return false;
        ClearRenderObjects();
        return chart->RemoveView(this);
    }
    CZTEditChart *Chart() const { return m_chart; }

private:
    CZTModel &m_model;
    CZTEditChart *m_chart = nullptr;
};

/// A chart that counts the step reports it hears from its model.
class CCountingChart final : public CZTEditChart
{
public:
    using CZTEditChart::CZTEditChart;
    void OnItemsChanged(XUpdator *updator) override
    {
        ++reports;
        CZTEditChart::OnItemsChanged(updator);
    }
    void OnSelectionChanged(ISelectionChange *, CZTView *view) override { views.push_back(view); }
    void OnDocumentOpened(XProject *project) override { opened.push_back(project); }
    void OnDocumentClosed(XProject *project) override { closed.push_back(project); }
    int reports = 0;
    std::vector<CZTView *> views;
    std::vector<XProject *> opened;
    std::vector<XProject *> closed;
};

TEST(EditChart, ViewsOfOneSubChartShareOneChartUntilTheLastCloses)
{
    CModelTestApp app;
    COrgModel org(app, 30);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    ASSERT_TRUE(subChart);
    CZTModel &model = org.Model();
    auto first = std::make_unique<CModelView>(model);
    auto second = std::make_unique<CModelView>(model);
    for (CModelView *view : {first.get(), second.get()}) {
        view->resize(400, 300);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
    }
    ASSERT_NE(first->Chart(), nullptr);
    EXPECT_EQ(first->Chart(), second->Chart()) << "one chart for both views";
    EXPECT_EQ(model.EditCharts().Count(), 1);
    CZTEditChart *shared = first->Chart();
    EXPECT_EQ(model.FindEditChart(subChart.Get()), shared);
    EXPECT_EQ(shared->Views().size(), 2u);

    EXPECT_TRUE(first->Close());
    EXPECT_EQ(model.EditCharts().Count(), 1) << "the other view still shows it";
    EXPECT_EQ(model.FindEditChart(subChart.Get()), shared);
    EXPECT_EQ(shared->Views().size(), 1u);
    EXPECT_FALSE(shared->RemoveView(first.get())) << "a view it no longer has";
    EXPECT_EQ(model.EditCharts().Count(), 1);

    EXPECT_TRUE(second->Close());
    EXPECT_EQ(model.EditCharts().Count(), 0) << "the last view took it out of the model";
    EXPECT_EQ(model.FindEditChart(subChart.Get()), nullptr);
}

TEST(EditChart, TheModelPassesOnOnlyItsOwnProjectsReports)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    COrgModel other(app, 10);
    ASSERT_TRUE(org.built && other.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    auto *chart = new CCountingChart(subChart.Get());
    org.Model().AddEditChart(chart);
    org.Model().AddEditChart(nullptr);
    EXPECT_EQ(org.Model().EditCharts().Count(), 1);

    for (COrgModel *which : {&other, &org}) {
        which->project->OpenStep(0, 0, true);
        which->SetSurname(which->Box(1), QStringLiteral("Reported"));
        XUpdator *record = which->project->FinishStep();
        ASSERT_NE(record, nullptr);
        org.Model().OnItemsChanged(record);
        record->Reset();
    }
    EXPECT_EQ(chart->reports, 1) << "the other project's report reached no chart";

    // The other notices reach every chart, whatever they name.
    auto *second = new CCountingChart(subChart.Get());
    org.Model().AddEditChart(second);
    auto *view = reinterpret_cast<CZTView *>(&other);
    org.Model().OnSelectionChanged(nullptr, view);
    org.Model().OnDocumentOpened(other.project);
    org.Model().OnDocumentClosed(org.project);
    for (CCountingChart *each : {chart, second}) {
        EXPECT_EQ(each->views, std::vector<CZTView *>{view});
        EXPECT_EQ(each->opened, std::vector<XProject *>{other.project});
        EXPECT_EQ(each->closed, std::vector<XProject *>{org.project});
    }
    org.Model().RemoveEditChart(second);

    org.Model().RemoveEditChart(nullptr);
    EXPECT_EQ(org.Model().EditCharts().Count(), 1);
    org.Model().RemoveEditChart(chart); // deletes it
    EXPECT_EQ(org.Model().EditCharts().Count(), 0);
}

} // namespace kvx::test::EditChartTest
