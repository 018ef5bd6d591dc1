// The chart window's Highlight and Select commands: which of them are enabled on a chart as
// the user changes it (a box clicked, an auxiliary line drawn, a floating object anchored to a
// box, a branch selected, the master page shown), and what they select.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "EditingToolsSupport.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "Tessarin/Elements/ElementHost.h"
#include "ZentrelClient/View/ZentrelViewSelectKind.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ChartWindowSelectKindTest {

class ChartWindowSelectKind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    /// The commands of the table enabled now.
    std::set<unsigned> Enabled()
    {
        std::set<unsigned> on;
        for (const CZentrelViewSelectKind::SCommand &command : CZentrelViewSelectKind::Commands())
            if (viewCommandState(*view, command.id).m_bEnabled)
                on.insert(command.id);
        return on;
    }
    void Click(CPosition *box)
    {
        const QPoint at = boxCentre(*view, box);
        sendMouse(*view, QEvent::MouseButtonPress, at);
        sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    std::size_t Selected() { return std::size_t(view->GetSelection()->GetCount()); }

    CModelTestApp app;
    CDesignedOrg org{app, 40};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
};

using namespace nmCommand;

TEST_F(ChartWindowSelectKind, EachCommandIsEnabledWhereTheChartHoldsWhatItSelects)
{
    // Always there outside the master page: the box kinds and the connecting lines (this
    // organisation's lines include hidden segments).
    const std::set<unsigned> plain = {
        kSelectAllAssistants,      kSelectAllCoManagers,     kSelectAllManagers,
        kSelectAllNonManagers,     kSelectMultiRecordBoxes,  kSelectSingleRecordBoxes,
        kSelectAllConnectingLines, kSelectAllHiddenLines,    kSelectLowestLevel,
    };
    const auto with = [&plain](std::initializer_list<unsigned> more) {
        std::set<unsigned> set = plain;
        set.insert(more);
        return set;
    };
    // The boxes in the window, the whole chart fitted into it.
    view->OnZoomBox(-1);
    std::vector<CPosition *> shown;
    for (CPosition *box : org.generator->Boxes())
        if (view->viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(*view, box)))
            shown.push_back(box);
    ASSERT_GE(shown.size(), 3u);
    CPosition *first = shown[2];
    shown.erase(shown.begin() + 2);
    view->ClearSelection(true, true, false);
    EXPECT_EQ(Enabled(), plain) << "no box active, no line, label, hidden or anchored object";

    Click(first);
    ASSERT_EQ(Selected(), 1u);
    EXPECT_EQ(Enabled(), with({kSelectDirectReports, kSelectBranch, kSelectPeers}));

    // An auxiliary line between two boxes, and a floating box anchored to another box.
    CZTModel &model = org.Model();
    ASSERT_TRUE(model.InsertAuxLine(nullptr, view->GetTessarin(),
                                    CControllerChart::FindBox(view.get(), shown[0]),
                                    CControllerChart::FindBox(view.get(), shown[1]), 3, 2,
                                    nullptr));
    XObj *drawing = NewFloatingBox(model, subChart.Get(), {1, 1, 2, 2});
    ASSERT_NE(drawing, nullptr);
    CZTFreeObj *object = view->GetTessarin()->Finder().FindFreeObj(
        drawing->AsDataUnknown()->AsDrawing());
    ASSERT_NE(object, nullptr);
    CZTGroupBox *other = CControllerChart::FindBox(view.get(), shown[1]);
    ASSERT_TRUE(model.SetObjectBinding(view->GetTessarin(), object, other, CDrawing::bindBox, 2,
                                       0));
    // The change rebuilt the chart's floating objects.
    object = view->GetTessarin()->Finder().FindFreeObj(drawing->AsDataUnknown()->AsDrawing());
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsAnchorToPosition());
    Click(first);
    EXPECT_EQ(Enabled(), with({kSelectDirectReports, kSelectBranch, kSelectPeers,
                               kSelectAuxiliaryLines}))
        << "the object is anchored to another box than the active one";
    Click(shown[1]);
    EXPECT_EQ(Enabled(), with({kSelectDirectReports, kSelectBranch, kSelectPeers,
                               kSelectAuxiliaryLines, kSelectAnchoredObjects}));
    // With no box active any visible anchored object counts.
    view->ClearSelection(true, true, false);
    EXPECT_EQ(Enabled(), with({kSelectAuxiliaryLines, kSelectAnchoredObjects}));

    // Select Branch selects the branch: Peers goes grey with more than one element selected.
    Click(first);
    ASSERT_TRUE(runViewCommand(*view, kSelectBranch));
    EXPECT_GT(Selected(), 1u);
    EXPECT_FALSE(Enabled().count(kSelectPeers));
    EXPECT_TRUE(Enabled().count(kSelectBranch));

    // On the master page the box commands go grey; the auxiliary lines stay.
    org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
    ASSERT_TRUE(view->GetMasterPageMode());
    EXPECT_EQ(Enabled(), std::set<unsigned>{kSelectAuxiliaryLines});
}

TEST_F(ChartWindowSelectKind, ACommandFromAnotherToolSelectsWithTheSelectToolBack)
{
    ASSERT_TRUE(runViewCommand(*view, kAddSubordinate));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_SUBORDINATE);
    ASSERT_TRUE(runViewCommand(*view, kSelectAllManagers));
    EXPECT_EQ(view->GetCurrentTool(), CT_SELECT);
    // The managers of the organisation: every box with a report.
    std::size_t managers = 0;
    for (CPosition *box : org.generator->Boxes())
        managers += ChildrenOf(box).empty() ? 0 : 1;
    EXPECT_EQ(Selected(), managers);
    EXPECT_GT(managers, 1u);
}

} // namespace kvx::test::ChartWindowSelectKindTest
