// The chart window's command map and its tools' services: the master-page and branch-mode
// rules of the tool commands, "Insert Table" taken out of the menus, the "Show Level" buttons
// reaching their level, a zoom rectangle dragged by the mouse (clamped into the chart area),
// the grid snapping and the clamping of rectangles and lines, and the cursors of hit codes.

#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/Undo/Doing.h"
#include "DesignedViewFixture.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Tessarin/Elements/ElementHost.h"
#include "ZentrelClient/Controllers/ZoomRectController.h"
#include "ZentrelClient/View/ZentrelViewCommandMap.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ChartViewCommandMapTest {

using zt::platform::Rect;

class ChartViewCommandMap : public CDesignedViewTest<40>
{
protected:
    bool Enabled(unsigned id) { return viewCommandState(*view, id).m_bEnabled; }
    QString NewestStep()
    {
        XPtr<XIterator> steps;
        XPtr<XObj> step;
        if (!org.project->GetUndoSteps(&steps) || !steps || !steps->Next(step))
            return {};
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
    }
};

TEST_F(ChartViewCommandMap, TheMasterPageAndBranchModeTablesGreyTheirTools)
{
    // The rule of every tool command, by the tool's type.
    struct Case
    {
        int type;
        bool offInMasterPage, offInBranchMode;
    };
    const Case cases[] = {
        {CT_SELECT, false, false},
        {CT_PERSONS, true, false},
        {CT_FIELDS, true, false},
        {CT_FREE_FORM, true, false},
        {CT_MOVE_CHART, true, true},
        {CT_NEW_MANAGER, true, false},
        {CT_NEW_SUBORDINATE, true, false},
        {CT_NEW_RIGHT_PEER, true, false},
        {CT_NEW_TEXT, false, true},
        {CT_NEW_OCTAGON, false, true},
        {CT_NEW_ROUNDED_RECTANGLE, false, true},
        {CT_NEW_PICTURE, false, true},
        {CT_NEW_AUX_LINE, true, false},
        {CT_NEW_DIAGONAL_LINE, false, true},
        {CT_NEW_LEGEND, false, true},
        {CT_NEW_TABLE, false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CZentrelViewCommandMap::IsMasterPageDisabled(c.type), c.offInMasterPage)
            << c.type;
        EXPECT_EQ(CZentrelViewCommandMap::IsBranchModeDisabled(c.type), c.offInBranchMode)
            << c.type;
    }
    // On the window: the position tools go grey in master-page mode, selecting stays.
    const unsigned positionTools[] = {nmCommand::kAddSubordinate, nmCommand::kAddManager,
                                      nmCommand::kAddAssistant, nmCommand::kAddLeftCoWorker,
                                      nmCommand::kAddRightCoWorker};
    for (unsigned id : positionTools)
        EXPECT_TRUE(Enabled(id)) << id << " outside master-page mode";
    EXPECT_TRUE(Enabled(nmCommand::kInsertRectangle)) << "a drawing tool outside master-page mode";
    org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
    ASSERT_TRUE(view->GetMasterPageMode());
    for (unsigned id : positionTools)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(nmCommand::kSelectTool));
    EXPECT_TRUE(Enabled(nmCommand::kZoomRectangle));
    EXPECT_FALSE(Enabled(nmCommand::kMovePerson));
}

TEST_F(ChartViewCommandMap, BranchModeLeavesThePositionToolsOn)
{
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), org.generator->Boxes()[1]);
    ASSERT_NE(box, nullptr);
    view->SetActiveElement(box, true, false, true, false);
    view->DoBranch();
    ASSERT_TRUE(view->IsChartBranchMode());
    EXPECT_TRUE(Enabled(nmCommand::kAddSubordinate));
    EXPECT_TRUE(Enabled(nmCommand::kAddManager));
    EXPECT_FALSE(Enabled(nmCommand::kInsertPicture));
    EXPECT_TRUE(Enabled(nmCommand::kPan));
}

TEST_F(ChartViewCommandMap, InsertTableIsAlwaysDisabledAndLeavesTheMenu)
{
    nmZTUI::Commands::CCommandRoute route;
    route.SetLevel(nmZTUI::Commands::CCommandRoute::eView, view.get());
    nmZTUI::Commands::CCommandManager commands(&route);
    QMenu menu;
    QAction *table = commands.Action(nmCommand::kInsertTable);
    QAction *pan = commands.Action(nmCommand::kPan);
    menu.addAction(table);
    menu.addAction(pan);
    commands.UpdateAll();
    EXPECT_FALSE(table->isEnabled());
    EXPECT_FALSE(table->isVisible()) << "gone from the menu";
    EXPECT_TRUE(pan->isVisible());
    EXPECT_TRUE(pan->isEnabled());
    // A command the view's map does not name goes on along the route (no level here).
    EXPECT_EQ(route.HandlingStep(nmCommand::kDiscardChanges),
              nmZTUI::Commands::CCommandRoute::stNone);
    EXPECT_EQ(route.HandlingStep(nmCommand::kAddSubordinate),
              nmZTUI::Commands::CCommandRoute::stView);
}

TEST_F(ChartViewCommandMap, AShowLevelButtonReachesItsLevel)
{
    struct Case
    {
        unsigned id;
        int level;
    };
    const Case cases[] = {{54017, 2}, {54018, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(runViewCommand(*view, c.id));
        int collapsed = 0;
        for (CZTGroupBox *box : Boxes()) {
            EXPECT_EQ(box->IsCollapsed(), box->GetLevel() >= c.level) << box->GetLevel();
            collapsed += box->IsCollapsed() ? 1 : 0;
        }
        EXPECT_GT(collapsed, 0);
        EXPECT_EQ(NewestStep(), QStringLiteral("Show level"));
        EXPECT_TRUE(view->GetSelection()->IsEmpty());
    }
}

/// Steps played from a timer while a modal mouse loop runs, each after the one before.
class CTimedSteps
{
public:
    explicit CTimedSteps(std::vector<std::function<void()>> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_next < m_steps.size())
                m_steps[m_next++]();
            else
                m_timer.stop();
        });
        m_timer.start(5);
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

TEST_F(ChartViewCommandMap, AZoomRectangleDraggedOverTheChartZoomsOntoIt)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_ZOOM_RECT);
    const double before = view->GetZoomLevel();
    CPosition *shown = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(shown, nullptr);
    const QPoint from = boxCentre(*view, shown);
    ASSERT_TRUE(view->viewport()->rect().contains(from));
    const QPoint to = from + QPoint(60, 40);
    CTimedSteps steps(
        {[&] { sendMouse(*view, QEvent::MouseMove, from + QPoint(20, 10)); },
         [&] { sendMouse(*view, QEvent::MouseMove, to); },
         [&] { sendMouse(*view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton); }});
    sendMouse(*view, QEvent::MouseButtonPress, from); // the drag's loop runs inside
    EXPECT_TRUE(steps.Finished());
    EXPECT_GT(view->GetZoomLevel(), before * 2) << "a 60 by 40 pixel area fills the window";
    EXPECT_EQ(view->GetCurrentTool(), CT_ZOOM_RECT) << "the tool stays for the next drag";
}

TEST_F(ChartViewCommandMap, AZoomRectangleLeavingTheChartIsClampedToIt)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
    QApplication::processEvents();
    auto *zoom = dynamic_cast<CZoomRectController *>(view->Viewport().GetController());
    ASSERT_NE(zoom, nullptr);
    Rect area;
    ASSERT_TRUE(zoom->GetChartDeviceRect(area, false, true));
    const QPoint inside(area.left + 20, area.top + 15);
    Rect out;
    ASSERT_TRUE(zoom->ZoomRectangle(inside, {area.right + 500, area.bottom + 300}, out));
    EXPECT_EQ(out, (Rect{area.left + 20, area.top + 15, area.right - 1, area.bottom - 1}));
    ASSERT_TRUE(zoom->ZoomRectangle({area.right + 500, area.top - 80}, inside, out));
    EXPECT_EQ(out, (Rect{area.left + 20, area.top, area.right - 1, area.top + 15}));
    EXPECT_FALSE(
        zoom->ZoomRectangle({area.left - 50, area.top - 50}, {area.left - 10, area.top - 10}, out))
        << "wholly outside: nothing to zoom onto";
}

TEST_F(ChartViewCommandMap, LinesAreClampedAlongTheirSlopeAndStraightOnesEdgeByEdge)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
    QApplication::processEvents();
    CZTController *tool = view->Viewport().GetController();
    ASSERT_NE(tool, nullptr);
    Rect a;
    ASSERT_TRUE(tool->GetChartDeviceRect(a, false, true));
    // Straight lines move only the coordinate that leaves.
    Rect vertical{a.left + 30, a.top + 10, a.left + 30, a.bottom + 90};
    ASSERT_TRUE(tool->ClampLineToChart(vertical, true));
    EXPECT_EQ(vertical, (Rect{a.left + 30, a.top + 10, a.left + 30, a.bottom - 1}));
    Rect horizontal{a.left - 70, a.top + 12, a.right + 5, a.top + 12};
    ASSERT_TRUE(tool->ClampLineToChart(horizontal, true));
    EXPECT_EQ(horizontal, (Rect{a.left, a.top + 12, a.right - 1, a.top + 12}));
    // A diagonal leaving the area ends where it crosses the area's edge.
    Rect diagonal{a.left + 10, a.top + 10, a.left + 100010, a.top + 100010};
    ASSERT_TRUE(tool->ClampLineToChart(diagonal, true));
    EXPECT_EQ(diagonal.left, a.left + 10);
    EXPECT_EQ(diagonal.top, a.top + 10);
    EXPECT_NEAR(diagonal.right - diagonal.left, diagonal.bottom - diagonal.top, 1)
        << "still on its slope";
    EXPECT_TRUE(diagonal.right == a.right - 1 || diagonal.bottom == a.bottom - 1);
    EXPECT_LE(diagonal.right, a.right - 1);
    EXPECT_LE(diagonal.bottom, a.bottom - 1);
    // The rectangle's edges: the last pixel inside is right - 1 and bottom - 1.
    Rect rect{a.left - 5, a.top - 5, a.right, a.bottom};
    ASSERT_TRUE(tool->ClampRectToChart(rect, true));
    EXPECT_EQ(rect, (Rect{a.left, a.top, a.right - 1, a.bottom - 1}));
}

TEST(ControllerServices, SnappingCutsToWholeStepsKeepingTheSign)
{
    struct Case
    {
        CDRect rect;
        double step;
        bool keepSize;
        CDRect snapped;
    };
    const Case cases[] = {
        {{-3.7, 0.2, 5.0, 1.9}, 1.0, false, {-3.0, 0.0, 5.0, 2.0}},
        {{2.3, 0.2, 5.0, 1.9}, 1.0, true, {2.0, 0.0, 4.7, 1.7}},
        {{2.6, 0.6, 4.4, 2.2}, 1.0, false, {3.0, 1.0, 4.0, 2.0}},
        {{-0.9, -0.1, 0.3, 0.3}, 0.25, false, {-0.75, 0.0, 0.25, 0.25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << " by " << c.step);
        CDRect rect = c.rect;
        CZTController::SnapRectToGridNode(nullptr, rect, c.step, c.keepSize);
        EXPECT_NEAR(rect.left, c.snapped.left, 1e-9);
        EXPECT_NEAR(rect.top, c.snapped.top, 1e-9);
        EXPECT_NEAR(rect.right, c.snapped.right, 1e-9);
        EXPECT_NEAR(rect.bottom, c.snapped.bottom, 1e-9);
        if (c.keepSize) {
            EXPECT_NEAR(rect.right - rect.left, c.rect.right - c.rect.left, 1e-9);
            EXPECT_NEAR(rect.bottom - rect.top, c.rect.bottom - c.rect.top, 1e-9);
        }
    }
}

TEST(ControllerServices, HotSpotCodesChooseTheirCursorsAndOthersLeaveIt)
{
    using SCursor = CZTController::SCursor;
    struct Case
    {
        int code;
        bool set;
        SCursor cursor;
    };
    const Case cases[] = {
        {1, true, {Qt::SizeFDiagCursor, 0}},
        {6, true, {Qt::SizeVerCursor, 0}},
        {7, true, {Qt::SizeBDiagCursor, 0}},
        {9, true, {Qt::IBeamCursor, 0}},
        {10, true, {Qt::ArrowCursor, 1003}},
        {18, true, {Qt::ArrowCursor, 278}},
        {24, true, {Qt::ArrowCursor, 3305}},
        {29, true, {Qt::ArrowCursor, 783}},
        {12, false, {}},
        {16, false, {}},
        {26, false, {}},
        {30, false, {}},
    };
    for (const Case &c : cases) {
        SCursor cursor;
        EXPECT_EQ(CZTController::HitCursorFor(c.code, cursor), c.set) << c.code;
        if (c.set) {
            EXPECT_EQ(cursor, c.cursor) << c.code;
        }
    }
    // The tools' own cursors are the program's pictures, not the arrow.
    for (unsigned id : {1019u, 1020u, 1021u})
        EXPECT_NE(CZTController::CursorResource(id).shape(), Qt::ArrowCursor) << id;
}

TEST(ControllerServices, TheTrackingTextShowsNegativeValuesAsZero)
{
    EXPECT_EQ(CZentrelView::FormatCoordinates(-1.5, 2.0, 3.0, 1.0, false),
              QStringLiteral("0.00, 1.00   (3.00 x 1.00)"));
    EXPECT_EQ(CZentrelView::FormatCoordinates(1.25, -0.5, 2.5, 3.0, true),
              QStringLiteral("(1.25, 0.00) - (2.50, 3.00)"));
}

} // namespace kvx::test::ChartViewCommandMapTest
