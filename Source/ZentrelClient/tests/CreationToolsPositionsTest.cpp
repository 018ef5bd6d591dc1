// The position tools as a user meets them: picked three times, the subordinate tool adds three
// boxes under the box clicked in one step "Insert subordinate(s)" that Undo takes back and
// Redo brings again whole, selects the first and gives the select tool back; the manager tool
// adds one manager a click and stays; a collapsed box is expanded before its new subordinate;
// Ctrl keeps the clicked box selected; the fit-to-window zoom becomes the normal zoom; a box
// the relation refuses shows the refusal and a click on it changes nothing; a click in an
// empty chart makes its root box. Many boxes added at once leave the tree on Undo and come
// back on Redo without the chart being built again.

#include "CreationToolsSupport.h"
#include "Tessarin/tests/ChartGeometrySupport.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "TessarinEdit/View/ZTZoomView.h"
#include "ZentrelClient/Controllers/NewPositionController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kvx::test::CreationToolsPositionsTest {

using namespace creation;
using namespace modelchanges;

class CreationToolsPositions : public ::testing::Test, public CCreationFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(Ready()); }
    /// A box the view shows with at least `children` boxes under it; none.
    CPosition *ShownManager(std::size_t children)
    {
        std::vector<CPosition *> managers;
        for (CPosition *box : org.generator->Boxes())
            if (box->Children().size() >= children)
                managers.push_back(box);
        return visibleBox(*view, managers);
    }
    std::set<CPosition *> ChildrenOf(CPosition *box)
    {
        std::set<CPosition *> out;
        for (const XPtr<CPosition> &child : box->Children())
            out.insert(child.Get());
        return out;
    }
    CPosition *ActivePosition()
    {
        auto *box = dynamic_cast<CZTGroupBox *>(view->GetSelection()->GetActiveElement());
        return box ? CPosition::Of(box->GetXPosition()) : nullptr;
    }
};

TEST_F(CreationToolsPositions, ThreeSubordinatesInOneStepTheFirstSelectedAndTheSelectToolBack)
{
    CPosition *manager = ShownManager(1);
    ASSERT_NE(manager, nullptr);
    const std::set<CPosition *> before = ChildrenOf(manager);
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddSubordinate, 3));
    ASSERT_EQ(view->Viewport().GetRepeatCount(), 3);
    std::vector<CPosition *> added;
    ExpectOneStepBackAndForth(org, QStringLiteral("Insert subordinate(s)"), [&] {
        clickOn(*view, boxCentre(*view, manager));
        for (const XPtr<CPosition> &child : manager->Children())
            if (!before.count(child.Get()))
                added.push_back(child.Get());
        return added.size() == 3;
    });
    EXPECT_EQ(manager->Children().size(), before.size() + 3) << "back after Redo";
    EXPECT_EQ(Tool(), CT_SELECT) << "more than one box a click: the select tool returns";
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(manager->Children().size(), before.size()) << "Undo takes all three";
    ASSERT_TRUE(org.Model().Redo());
}

TEST_F(CreationToolsPositions, TheFirstNewBoxIsSelectedAndBroughtIntoView)
{
    CPosition *manager = ShownManager(1);
    ASSERT_NE(manager, nullptr);
    const std::set<CPosition *> before = ChildrenOf(manager);
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddSubordinate, 2));
    clickOn(*view, boxCentre(*view, manager));
    std::vector<CPosition *> added;
    for (const XPtr<CPosition> &child : manager->Children())
        if (!before.count(child.Get()))
            added.push_back(child.Get());
    ASSERT_EQ(added.size(), 2u);
    CPosition *first = std::min(added[0], added[1], [](CPosition *a, CPosition *b) {
        return a->GetId() < b->GetId();
    });
    EXPECT_EQ(ActivePosition(), first);
    const QPoint shown = boxCentre(*view, first);
    EXPECT_TRUE(view->viewport()->rect().contains(shown)) << shown.x() << "," << shown.y();
}

TEST_F(CreationToolsPositions, TheManagerToolAddsOneManagerAClickAndStays)
{
    CPosition *box = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddManager, 2));
    EXPECT_EQ(view->Viewport().GetRepeatCount(), 1) << "a manager at a time";
    const long steps = Steps();
    for (int click = 0; click < 2; ++click) {
        const QPoint at = boxCentre(*view, box);
        ASSERT_GE(at.x(), 0);
        CPosition *above = box->ParentBox();
        clickOn(*view, at);
        ASSERT_NE(box->ParentBox(), above) << "click " << click;
        EXPECT_EQ(box->ParentBox()->ParentBox(), above) << "the new manager stands between";
        EXPECT_EQ(Tool(), CT_NEW_MANAGER) << "the tool stays for the next click";
        EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert manager"));
    }
    EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(CreationToolsPositions, ACollapsedBoxIsExpandedBeforeItsNewSubordinate)
{
    CPosition *manager = ShownManager(1);
    ASSERT_NE(manager, nullptr);
    // The user folds the manager's branch with its collapse button's command: "Show level".
    CZTGroupBox *node = CControllerChart::FindBox(view.get(), manager);
    ASSERT_NE(node, nullptr);
    CZTController::ShowChartLevels(view.get(), node->GetLevel());
    node = CControllerChart::FindBox(view.get(), manager);
    ASSERT_TRUE(node && node->IsCollapsed());
    const std::size_t before = manager->Children().size();
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddSubordinate));
    clickOn(*view, boxCentre(*view, manager));
    EXPECT_EQ(manager->Children().size(), before + 1);
    node = CControllerChart::FindBox(view.get(), manager);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->IsCollapsed()) << "the branch is open to show its new box";
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert subordinate(s)"));
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(manager->Children().size(), before);
}

TEST_F(CreationToolsPositions, CtrlKeepsTheClickedBoxSelectedAndGivesTheSelectToolBack)
{
    CPosition *box = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(box, nullptr);
    const std::size_t before = box->Children().size();
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddSubordinate));
    clickOn(*view, boxCentre(*view, box), Qt::ControlModifier);
    EXPECT_EQ(box->Children().size(), before + 1);
    EXPECT_EQ(ActivePosition(), box);
    EXPECT_EQ(Tool(), CT_SELECT);
}

TEST_F(CreationToolsPositions, TheFitToWindowZoomTurnsNormalAtTheFirstInsertion)
{
    // "Fit To Window" as its command does it (the view may fit already).
    if (view->GetZoomMode() != int(CZTZoomView::zmFit))
        view->ZoomCommands().DoZoomToFit();
    QApplication::processEvents();
    ASSERT_EQ(view->GetZoomMode(), int(CZTZoomView::zmFit));
    CPosition *box = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddRightCoWorker));
    clickOn(*view, boxCentre(*view, box));
    EXPECT_EQ(view->GetZoomMode(), int(CZTZoomView::zmNormal));
}

TEST_F(CreationToolsPositions, ARefusedBoxShowsTheRefusalAndAClickChangesNothing)
{
    // One branch shown alone: its root takes no manager and no co-worker there.
    CPosition *branch = ShownManager(1);
    ASSERT_NE(branch, nullptr);
    CZTGroupBox *node = CControllerChart::FindBox(view.get(), branch);
    ASSERT_NE(node, nullptr);
    view->SetActiveElement(node, true, false, true, false);
    view->DoBranch();
    ASSERT_TRUE(view->IsChartBranchMode());
    node = CControllerChart::FindBox(view.get(), branch);
    ASSERT_TRUE(node && node->AsBox());
    view->Navigate(node->AsBox(), false);
    QApplication::processEvents();
    const QPoint at = boxCentre(*view, branch);
    ASSERT_TRUE(view->viewport()->rect().contains(at));
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddManager));
    CNewController *tool = creationTool(*view);
    ASSERT_NE(tool, nullptr);
    sendMouse(*view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(tool->LastCursor().resource, CNewPositionController::kCursorRefused);
    const long steps = Steps();
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    clickOn(*view, at);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_EQ(Joined(CProjectComparer::Differences(before, CProjectRecording::Take(*org.project))),
              "");
    // A box below it takes a manager: the tool's own cursor.
    CPosition *below = branch->Children().front().Get();
    node = CControllerChart::FindBox(view.get(), below);
    ASSERT_TRUE(node && node->AsBox());
    view->Navigate(node->AsBox(), false);
    QApplication::processEvents();
    const QPoint under = boxCentre(*view, below);
    ASSERT_TRUE(view->viewport()->rect().contains(under));
    sendMouse(*view, QEvent::MouseMove, under, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(tool->LastCursor().resource, 1022u);
}

/// The boxes of positions the view shows (the sub-chart's top is none).
int positionBoxes(CZentrelView &view)
{
    int count = 0;
    CControllerChart::Elements(&view)->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->GetPositionKind() >= zpkCoManager && node->GetPositionKind() <= zpkBox)
                ++*static_cast<int *>(data);
        },
        0, &count);
    return count;
}

TEST(CreationToolsEmptyChart, AClickInAnEmptyChartMakesItsRootBox)
{
    CModelTestApp app;
    CDesignedOrg org(app, 0); // a chart File New made, its boxes not begun
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    std::unique_ptr<CZentrelView> view = openToolView(org.Model(), subChart.Get());
    ASSERT_NE(view->GetTessarin(), nullptr);
    // The new chart's first box goes, as the user deletes it.
    CZTModel::CXObjList gone;
    CControllerChart::Elements(view.get())
        ->ForEachBox(
            [](CZTGroupBox *node, void *list) {
                if (node->GetPositionKind() >= zpkCoManager && node->GetPositionKind() <= zpkBox)
                    static_cast<CZTModel::CXObjList *>(list)->AddTail(
                        static_cast<XObj *>(node->GetXPosition()));
            },
            0, &gone);
    if (gone.GetCount() > 0) {
        ASSERT_TRUE(org.Model().DeleteObjects(&gone, view->GetTessarin(), nullptr));
    }
    view = openToolView(org.Model(), subChart.Get()); // the chart shown again
    ASSERT_NE(view->GetTessarin(), nullptr);
    ASSERT_EQ(positionBoxes(*view), 0);
    ASSERT_TRUE(pickTool(*view, nmCommand::kAddAssistant));
    const long steps = org.UndoCount();
    clickOn(*view, {view->viewport()->width() / 2, view->viewport()->height() / 2});
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Create root box"));
    EXPECT_EQ(positionBoxes(*view), 1);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(positionBoxes(*view), 0);
}

TEST_F(CreationToolsPositions, UndoAndRedoOfManySubordinatesKeepTheTreeAndItsGeometry)
{
    // More boxes than a step's changed fields are laid out one by one: the boxes themselves
    // leave and join the tree, which is not built again.
    constexpr int kMade = 25;
    CPosition *manager = ShownManager(1);
    ASSERT_NE(manager, nullptr);
    view->OnToolSwitch(CT_NEW_SUBORDINATE, 0);
    while (view->Viewport().GetRepeatCount() < kMade)
        view->Viewport().IncrementRepeatCount();
    const std::size_t children = manager->Children().size();
    CTessarin *chart = view->GetTessarin();
    const std::vector<double> before = chartgeometry::geometry(*chart);
    clickOn(*view, boxCentre(*view, manager));
    ASSERT_EQ(manager->Children().size(), children + kMade);
    ASSERT_EQ(view->GetTessarin(), chart);
    const std::vector<double> added = chartgeometry::geometry(*chart);
    const int instance = chart->GetChartInstance();

    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(manager->Children().size(), children);
    EXPECT_EQ(chart->GetChartInstance(), instance) << "Undo builds the chart again";
    EXPECT_EQ(chartgeometry::geometry(*chart), before) << "the chart as before the click";

    ASSERT_TRUE(org.Model().Redo());
    QApplication::processEvents();
    EXPECT_EQ(manager->Children().size(), children + kMade);
    EXPECT_EQ(chart->GetChartInstance(), instance) << "Redo builds the chart again";
    EXPECT_EQ(chartgeometry::geometry(*chart), added) << "the chart as after the click";
}

} // namespace kvx::test::CreationToolsPositionsTest
