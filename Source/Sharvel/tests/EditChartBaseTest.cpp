// The editable chart: views that share it are told of a model step in order (every view
// prepares, the chart rebuilds, every view follows up) when the step's change record asks for
// it; reports of another project, of an untouched sub-chart or of a deleted chart touch no
// view; its view list holds each view once and owns none.

#include "DocTestSupport.h"

#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Sharvel/EditChart/ZTEditChartBase.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/tests/ChartTestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::EditChartBaseTest {

using Log = std::vector<std::string>;

class CLoggedChart final : public CZTEditChartBase
{
public:
    CLoggedChart(XChSubChart *subChart, Log &log)
        : CZTEditChartBase(subChart, nullptr)
        , m_log(log)
    {}
    void Reconstruct(CViewUpdateInfo &update) override
    {
        m_log.push_back("rebuild");
        CZTEditChartBase::Reconstruct(update);
    }

private:
    Log &m_log;
};

/// A view showing the shared chart instead of one of its own.
class CSharingView final : public CZTView
{
public:
    CSharingView(std::string name, CZTEditChartBase &chart, Log &log)
        : m_name(std::move(name))
        , m_chart(chart)
        , m_log(log)
    {}
    ~CSharingView() override { m_chart.RemoveView(this); }
    void CreateTessarin(XChSubChart *, XChPosition *, const CTessarinAttr *) override
    {
        ClearRenderObjects();
        SetOwnerChart(false);
        AddRenderObject(&m_chart);
        m_chart.AddView(this);
    }
    void PreReconstruct(CViewUpdateInfo &info) override
    {
        m_log.push_back("pre " + m_name);
        CZTView::PreReconstruct(info);
    }
    void PostReconstruct(CViewUpdateInfo &info) override
    {
        m_log.push_back("post " + m_name);
        CZTView::PostReconstruct(info);
    }

private:
    std::string m_name;
    CZTEditChartBase &m_chart;
    Log &m_log;
};

class EditChartBase : public ::testing::Test
{
protected:
    EditChartBase()
    {
        chart = std::make_unique<CLoggedChart>(org.subChart.Get(), log);
        chart->Init(nullptr);
        for (const char *name : {"A", "B"}) {
            auto view = std::make_unique<CSharingView>(name, *chart, log);
            view->resize(400, 300);
            view->OnInitialUpdate();
            view->Init(org.subChart.Get());
            views.push_back(std::move(view));
        }
    }
    ~EditChartBase() override
    {
        views.clear();
        chart.reset();
    }

    /// `edit` as one step of `project`, its change record handed to the application's
    /// observers.
    void Step(CProject &project, const std::function<void()> &edit)
    {
        project.OpenStep(0, 0, true);
        edit();
        if (XUpdator *record = project.FinishStep()) {
            app.NotifyItemsChanged(record);
            record->Reset();
        }
    }
    CHierarchyEdit Edit() const { return CHierarchyEdit(*org.generator->Hierarchy()); }
    std::vector<CPosition *> Boxes() const { return org.generator->Boxes(); }

    CDocTestApp app;
    CGeneratedChart org{30, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    Log log;
    std::unique_ptr<CLoggedChart> chart;
    std::vector<std::unique_ptr<CSharingView>> views;
};

TEST_F(EditChartBase, TwoViewsPrepareThenTheChartRebuildsThenTheyFollow)
{
    ASSERT_TRUE(org.built);
    ASSERT_EQ(views[0]->GetTessarin(), chart.get());
    ASSERT_EQ(views[1]->GetTessarin(), chart.get());
    EXPECT_EQ(chart->Views().size(), 2u);
    EXPECT_EQ(chart->AttachedApp(), static_cast<XChartApp *>(&app));
    XPtr<CPosition> made;
    Step(*org.project, [&] { Edit().AddSubordinate(&made, Boxes()[3], -1); });
    EXPECT_EQ(log, (Log{"pre A", "pre B", "rebuild", "post A", "post B"}));
    ASSERT_TRUE(made);
    EXPECT_NE(chart->Finder().Find(made.Get(), false), nullptr)
        << "the new box is in the shared chart";
    EXPECT_TRUE(chart->IsValid());
}

TEST_F(EditChartBase, ReportsThatAskNothingOfItTouchNoView)
{
    ASSERT_TRUE(org.built);
    CGeneratedChart other(6, COrgGenerator::EShape::Organisation, false,
                          COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(other.built);
    XPtr<CPosition> made;
    Step(*other.project, [&] {
        CHierarchyEdit(*other.generator->Hierarchy())
            .AddSubordinate(&made, other.generator->Boxes()[1], -1);
    });
    EXPECT_TRUE(log.empty()) << "another project's step";

    auto *subChart = dynamic_cast<CDataUnknown *>(org.subChart.Get());
    ASSERT_NE(subChart, nullptr);
    Step(*org.project, [&] { org.project->NotifyChanged(subChart, 0x8000); });
    EXPECT_TRUE(log.empty()) << "a sub-chart reported with exactly 0x8000";

    chart->OnItemsChanged(nullptr);
    EXPECT_TRUE(log.empty());

    auto *modelChart = dynamic_cast<CDataUnknown *>(chart->GetXChart());
    ASSERT_NE(modelChart, nullptr);
    EXPECT_TRUE(chart->IsValid());
    Step(*org.project, [&] { org.project->NotifyChanged(modelChart, 0x2); });
    EXPECT_TRUE(log.empty()) << "a deleted chart only marks the chart invalid";
    EXPECT_FALSE(chart->IsValid());
}

TEST_F(EditChartBase, TheViewListHoldsEachViewOnceAndOwnsNone)
{
    ASSERT_TRUE(org.built);
    CSharingView *first = views[0].get();
    chart->AddView(first);
    chart->AddView(nullptr);
    EXPECT_EQ(chart->Views(), (std::vector<CZTView *>{views[0].get(), views[1].get()}));
    CZTView stranger;
    EXPECT_FALSE(chart->RemoveView(&stranger));
    EXPECT_FALSE(chart->RemoveView(nullptr));
    EXPECT_FALSE(chart->HasView(nullptr));
    EXPECT_TRUE(chart->HasView(first));
    EXPECT_EQ(chart->GetXSubChart(), org.subChart.Get()) << "the sub-chart is still held";

    // The first view's selection is the one cleared.
    CZTBoxList boxes;
    chart->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    first->GetSelection()->Clear();
    first->GetSelection()->AddElement(boxes.GetHead());
    views[1]->GetSelection()->Clear();
    views[1]->GetSelection()->AddElement(boxes.GetHead());
    chart->ClearSelection();
    EXPECT_EQ(first->GetSelection()->GetCount(), 0);
    EXPECT_EQ(views[1]->GetSelection()->GetCount(), 1);

    EXPECT_TRUE(chart->RemoveView(first));
    EXPECT_FALSE(chart->HasView(first));
    EXPECT_EQ(chart->Views(), (std::vector<CZTView *>{views[1].get()}));
    views.clear();
    EXPECT_TRUE(chart->Views().empty());
    chart->ClearSelection(); // no view: nothing happens
    log.clear();
    XPtr<CPosition> made;
    Step(*org.project, [&] { Edit().AddSubordinate(&made, Boxes()[2], -1); });
    EXPECT_EQ(log, Log{"rebuild"}) << "without views the chart still follows the model";
}

} // namespace kvx::test::EditChartBaseTest
