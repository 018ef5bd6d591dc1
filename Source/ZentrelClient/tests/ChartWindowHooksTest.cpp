// The chart window's document hints: around a reload the view shows the sub-chart it showed,
// found again by its identifiers, or the project's default one when that sub-chart is gone;
// after an open the chart's first box becomes the active one. The smoothing hint repaints.
// The fields a search found are selected in the select-fields tool, those not shown left out.

#include "EditingToolsSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"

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

TEST_F(ChartWindowHooks, FoundFieldsAreSelectedInTheFieldsToolTheFirstFoundActive)
{
    // The first field of two boxes the view shows, and the same field of the chart's top box,
    // which lies outside the branch shown.
    CZTBoxList boxes;
    CControllerChart::Elements(view.get())->GetBoxList(&boxes, 0);
    std::vector<CZTField *> shown;
    for (auto at = boxes.GetHeadPosition(); at && shown.size() < 2;) {
        CZTBox *box = boxes.GetNext(at);
        CZTBoxFields fields(*box);
        for (CZTLabel *label = fields.GetFirstField(); label;
             label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            if (field && field->GetXField()) {
                shown.push_back(field);
                break;
            }
        }
    }
    ASSERT_EQ(shown.size(), 2u);
    XPtr<XObj> outside;
    ASSERT_TRUE(org.Box(0)->FindField(int(shown[0]->GetXField()->GetId()), &outside));
    auto *hidden = dynamic_cast<XChField *>(outside.Get());
    ASSERT_NE(hidden, nullptr);

    CXFieldArray found;
    found.AddItem(shown[0]->GetXField());
    found.AddItem(hidden);
    found.AddItem(shown[1]->GetXField());
    ASSERT_TRUE(view->SelectFindFieldArray(found));
    EXPECT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
    std::vector<CZTElement *> selected;
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        selected.push_back(element);
    // Handed over the last found first, each taken to the selection's head: the first found
    // ends as the active element, the selection in the order of the hits.
    EXPECT_EQ(selected, (std::vector<CZTElement *>{shown[0], shown[1]}));
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), static_cast<CZTElement *>(shown[0]));

    // Only fields the chart does not show: nothing is selected.
    CXFieldArray none;
    none.AddItem(hidden);
    EXPECT_FALSE(view->SelectFindFieldArray(none));
}

} // namespace kvx::test::ChartWindowHooksTest
