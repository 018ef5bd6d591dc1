// The chart view's left click: selecting, toggling with Shift and Ctrl, clearing on empty
// chart area, collapse and expand symbols that stay under the mouse, the view modes, and the zoom
// rectangle dragged or cancelled with Escape.

#include "ChartViewTestSupport.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ChartViewMouseTest {

/// The centre of a chart rectangle (inches) in the view's client pixels.
QPoint onView(CZTView &view, const CDRect &rect)
{
    IZTEditView &edit = view;
    const zt::platform::Rect device = edit.ABStoDP(rect);
    return {int((device.left + device.right) / 2), int((device.top + device.bottom) / 2)};
}

/// What the chart has under a client point.
int hitKind(CZTView &view, QPoint at, CZTElement **element = nullptr)
{
    CDPoint point(at.x(), at.y());
    view.DPtoABS(point);
    CViewInfo info(view);
    CHitTestInfo hit;
    view.GetTessarin()->HitTest(point, hit, &info, nullptr);
    if (element)
        *element = hit.GetHitElement();
    return hit.GetHitElement() ? hit.GetHitType() : -1;
}

/// The boxes the window shows whole (selecting a box shown in part scrolls it into view).
std::vector<CZTBox *> visibleBoxes(CZTView &view)
{
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    std::vector<CZTBox *> shown;
    const QRect client = view.viewport()->rect();
    IZTEditView &edit = view;
    for (CZTBox *box : boxes) {
        const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
        if (!box->IsIntermediate() && client.contains(QPoint(int(at.left), int(at.top))) &&
            client.contains(QPoint(int(at.right) - 1, int(at.bottom) - 1)))
            shown.push_back(box);
    }
    return shown;
}

/// A point of the box's own body on the window (not one of its texts or symbols), or (-1, -1).
QPoint bodyOf(CZTView &view, CZTBox *box)
{
    IZTEditView &edit = view;
    const zt::platform::Rect device = edit.ABStoDP(box->GetDrawRect());
    for (int y = int(device.top) + 1; y < int(device.bottom); y += 2)
        for (int x = int(device.left) + 1; x < int(device.right); x += 2) {
            CZTElement *hit = nullptr;
            if (view.viewport()->rect().contains(x, y) && hitKind(view, {x, y}, &hit) == 0 &&
                hit == box)
                return {x, y};
        }
    return {-1, -1};
}

void click(CZTView &view, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, at);
}

TEST(ChartViewMouse, ClicksSelectToggleAndClear)
{
    // Boxes that show their persons' fields, at half size in a window of a desktop's size, so
    // that several are shown whole; each clicked on its own body, beside its texts.
    CShownChartView shown(40);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.resize(900, 650);
    view.ZoomCommands().DoSetZoomLevel(0.5f);
    QApplication::processEvents();
    CZTSelection &selection = *view.GetSelection();
    view.ClearSelection(false, false, false);
    const std::vector<CZTBox *> boxes = visibleBoxes(view);
    ASSERT_GE(boxes.size(), 2u);
    CZTBox *a = boxes[0];
    CZTBox *b = boxes[1];
    const QPoint atA = bodyOf(view, a);
    const QPoint atB = bodyOf(view, b);
    ASSERT_GE(atA.x(), 0) << "the body of the first box";
    ASSERT_GE(atB.x(), 0) << "the body of the second box";

    click(view, atA);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection.GetActiveElement(), a);
    // A selected box clicked again without modifiers stays the selection.
    click(view, atA);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_TRUE(selection.IsSelect(a));

    struct Step
    {
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        bool aSelected, bSelected;
    };
    const Step steps[] = {
        {atB, Qt::ShiftModifier, true, true},    // added
        {atA, Qt::ControlModifier, false, true}, // taken out
        {atA, Qt::ControlModifier, true, true},  // added again
        {atB, Qt::NoModifier, true, true},       // selected already: kept
    };
    for (const Step &s : steps) {
        click(view, s.at, s.modifiers);
        EXPECT_EQ(selection.IsSelect(a), s.aSelected);
        EXPECT_EQ(selection.IsSelect(b), s.bSelected);
    }

    // Empty chart area: Shift or Ctrl keep the selection, a plain click clears it.
    QPoint empty(-1, -1);
    for (int y = 2; y < view.viewport()->height() && empty.x() < 0; y += 7)
        for (int x = 2; x < view.viewport()->width(); x += 7)
            if (hitKind(view, {x, y}) < 0) {
                empty = {x, y};
                break;
            }
    ASSERT_GE(empty.x(), 0);
    click(view, empty, Qt::ShiftModifier);
    click(view, empty, Qt::ControlModifier);
    EXPECT_EQ(selection.GetCount(), 2);
    click(view, empty);
    EXPECT_TRUE(selection.IsEmpty());
}

TEST(ChartViewMouse, CollapseSymbolsStayUnderTheMouse)
{
    // Large enough that the chart still fills the window with a branch collapsed.
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin &chart = *view.GetTessarin();
    const CViewInfo unit(view);
    CZTBox *manager = nullptr;
    QPoint at;
    // A manager below the top, centred in the window.
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        if (!box->HasChilds() || box->GetLevel() < 3 || box->IsIntermediate())
            continue;
        view.Scrolling().ScrollToBox(box, false, false);
        const QPoint symbol =
            onView(view, box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
        if (view.viewport()->rect().contains(symbol) && hitKind(view, symbol) == htCollapse) {
            manager = box;
            at = symbol;
            break;
        }
    }
    ASSERT_NE(manager, nullptr) << "a box with its collapse symbol in view";
    XChPosition *position = manager->GetRecord();

    for (const bool collapses : {true, false}) {
        EXPECT_EQ(view.DoLButtonDown(0, {at.x(), at.y()}), CZTView::ztaCollapsed);
        auto *box = dynamic_cast<CZTBox *>(chart.Finder().FindBox(position, 7));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsCollapsed(), collapses);
        EXPECT_EQ(view.GetSelection()->GetActiveElement(), box);
        // The symbol is under the mouse again, ready for the next click.
        const QPoint symbol =
            onView(view, box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
        EXPECT_LE((symbol - at).manhattanLength(), 2) << collapses;
        EXPECT_EQ(hitKind(view, at), collapses ? htExpand : htCollapse);
    }
}

TEST(ChartViewMouse, ViewModesAndTheFocusedMultiRecordBox)
{
    CShownChartView shown(20);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.GetSelection()->SetSelectionType(CZTSelection::stInnerBoxes);
    view.SetViewMode(CZTView::vmMultiRecordInner);
    EXPECT_EQ(view.GetSelection()->GetSelectionType(), CZTSelection::stInnerBoxes);
    // A click in the inner mode that meets no focused box clears and leaves the mode.
    view.SetActiveElement(visibleBoxes(view).front(), true, false, true, false);
    EXPECT_FALSE(view.DoLButtonDownMRB(0, {1, 1}));
    EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal);
    EXPECT_EQ(view.GetFocusedMRB(), nullptr);
    EXPECT_EQ(view.GetSelection()->GetSelectionType(), CZTSelection::stElements);
    EXPECT_TRUE(view.GetSelection()->IsEmpty());
}

/// Steps run from a timer while the tracker's loop runs.
class CScript
{
public:
    explicit CScript(std::vector<std::function<void()>> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_next < m_steps.size())
                m_steps[m_next++]();
            else
                m_timer.stop();
        });
        m_timer.start();
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

void mouse(QWidget *port, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

TEST(ChartViewMouse, ZoomRectangleDraggedOrCancelled)
{
    // Small enough that the zoom's maximum (the chart within 32000 pixels) is above the zoom
    // the rectangle asks for.
    CShownChartView shown(20);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QWidget *port = view.viewport();
    QApplication::processEvents();
    ASSERT_FLOAT_EQ(view.GetZoomLevel(), 1.0f);

    struct Case
    {
        const char *what;
        bool cancel;
    };
    for (const Case c : {Case{"dragged", false}, Case{"cancelled with Escape", true}}) {
        view.ZoomCommands().DoSetZoomLevel(1.0);
        view.SetViewMode(CZTView::vmZoomRect);
        const QPoint from(40, 40), to(140, 115);
        std::vector<std::function<void()>> steps = {
            [&] {
                mouse(port, QEvent::MouseMove, from + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
            },
            [&] { mouse(port, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); },
        };
        if (c.cancel)
            steps.push_back([&] {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(port, &escape);
            });
        else
            steps.push_back(
                [&] { mouse(port, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton); });
        CScript script(std::move(steps));
        mouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(script.Finished()) << c.what;
        EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal) << c.what;
        if (c.cancel) {
            EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.25f) << "one step in: " << c.what;
        } else {
            // 100 by 75 pixels fill the window: the zoom grows about four times.
            EXPECT_GT(view.GetZoomLevel(), 3.0f) << c.what;
            EXPECT_LT(view.GetZoomLevel(), 4.5f) << c.what;
        }
    }
}

TEST(ChartViewMouse, AZoomRectangleDraggedToTheEdgeScrollsTheView)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QWidget *port = view.viewport();
    QApplication::processEvents();
    view.Scrolling().ScrollToPosition({0, 0});
    const zt::platform::Point start = view.GetDeviceScrollPosition();
    const zt::platform::Point limit = view.GetScrollLimit();
    ASSERT_GT(limit.x, 0) << "the chart is wider than the window";

    view.SetViewMode(CZTView::vmZoomRect);
    const QPoint from(40, 40);
    // Inside the band along the right edge, half-way down.
    const QPoint edge(port->width() - 4, port->height() / 2);
    zt::platform::Point during = start;
    std::vector<std::function<void()>> steps = {
        [&] {
            mouse(port, QEvent::MouseMove, from + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        },
        [&] { mouse(port, QEvent::MouseMove, edge, Qt::NoButton, Qt::LeftButton); },
    };
    // The mouse rests there for a while: the view scrolls every 50 ms.
    for (int i = 0; i < 60; ++i)
        steps.push_back([] {});
    steps.push_back([&] { during = view.GetDeviceScrollPosition(); });
    steps.push_back([&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(port, &escape);
    });
    CScript script(std::move(steps));
    mouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(script.Finished());
    EXPECT_GT(during.x, start.x) << "the view scrolled toward the edge while dragging";
    EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal);
}

TEST(ChartViewMouse, BranchModeShowsTheHotBoxsBranchAlone)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    CZTBoxList all;
    chart->GetBoxList(&all, 1);
    const int everyBox = all.GetCount();
    CZTBox *manager = nullptr;
    for (CZTBox *box : all)
        if (box->HasChilds() && box->GetLevel() >= 2 && box->GetPositionKind() == zpkBox) {
            manager = box;
            break;
        }
    ASSERT_NE(manager, nullptr);
    CZTBoxList branch;
    manager->GetBranchBoxes(&branch, 1);
    XChPosition *root = manager->GetRecord();

    view.ClearSelection(false, false, false);
    EXPECT_FALSE(view.IsEnableBranchMode()) << "no hot box";
    view.SetActiveElement(manager, true, false, true, false);
    ASSERT_TRUE(view.IsEnableBranchMode());
    view.DoBranch();
    EXPECT_TRUE(chart->IsBranchMode());
    EXPECT_TRUE(view.GetSelection()->IsEmpty());
    CZTBoxList shownBoxes;
    chart->GetBoxList(&shownBoxes, 1);
    EXPECT_EQ(shownBoxes.GetCount(), branch.GetCount());
    EXPECT_NE(chart->Finder().FindBox(root, 7), nullptr);
    EXPECT_TRUE(view.IsEnableBranchMode()) << "in the branch mode";

    view.DoBranch();
    EXPECT_FALSE(chart->IsBranchMode());
    CZTBoxList again;
    chart->GetBoxList(&again, 1);
    EXPECT_EQ(again.GetCount(), everyBox);
}

TEST(ChartViewMouse, AWheelStepAtTheMaximumZoomDoesNothing)
{
    CShownChartView shown(40);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    float least = 0, most = 0;
    view.GetZoomMinMax(least, most);
    const QPoint centre = view.viewport()->rect().center();
    const QPoint global = view.viewport()->mapToGlobal(centre);
    struct Case
    {
        const char *what;
        float from;
        int delta;
        bool changes;
    };
    const Case cases[] = {
        {"up at the maximum", most, 120, false},
        {"down at the maximum", most, -120, true},
        {"up at 100 %", 1.0f, 120, true},
    };
    for (const Case &c : cases) {
        view.ZoomCommands().DoSetZoomLevel(c.from);
        const zt::platform::Point scroll = view.GetDeviceScrollPosition();
        EXPECT_EQ(view.DoZoomWheel(0, c.delta, {global.x(), global.y()}), 1) << c.what;
        EXPECT_EQ(view.GetZoomLevel() != c.from, c.changes) << c.what;
        if (!c.changes) {
            EXPECT_EQ(view.GetDeviceScrollPosition(), scroll) << c.what;
        }
    }
}

} // namespace kvx::test::ChartViewMouseTest
