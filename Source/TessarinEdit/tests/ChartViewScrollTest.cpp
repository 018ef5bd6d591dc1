// The chart view scrolled by the user on a real window under the offscreen platform: keys by a
// line and a page, the wheel (over the chart and over the horizontal bar), a middle-button
// drag, and the operations that bring a box, a rectangle or a point into view. After each
// scroll the window's pixels as they stand are compared with a fresh painting of the view, and
// the collapse symbols of the boxes now visible are looked for where the layout puts them.

#include "ChartViewTestSupport.h"

#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::ChartViewScrollTest {

/// What the window shows now: its pixels as they stand, nothing painted for the asking.
QImage shownPixels(CZTView &view)
{
    QWidget *port = view.viewport();
    const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen
        ->grabWindow(port->window()->winId(), at.x(), at.y(), port->width(), port->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// The view painted afresh.
QImage paintedAfresh(CZTView &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// The pixels of `shown` that `expected` has nothing like within one pixel (the chart places
/// its symbols to the nearest pixel of the window, which a scroll may shift by one).
int wrongPixels(const QImage &shown, const QImage &expected)
{
    const auto near = [](const QImage &image, int x, int y, QRgb pixel) {
        for (int ny = std::max(0, y - 1); ny <= std::min(image.height() - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(image.width() - 1, x + 1); ++nx)
                if (image.pixel(nx, ny) == pixel)
                    return true;
        return false;
    };
    int wrong = 0;
    for (int y = 0; y < std::min(shown.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), expected.width()); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y) &&
                (!near(expected, x, y, shown.pixel(x, y)) ||
                 !near(shown, x, y, expected.pixel(x, y))))
                ++wrong;
    return wrong;
}

std::vector<CZTBox *> shownBoxes(CZTView &view)
{
    std::vector<CZTBox *> boxes;
    CZTBoxList list;
    view.GetTessarin()->GetBoxList(&list, 0);
    for (auto at = list.GetHeadPosition(); at;)
        boxes.push_back(list.GetNext(at));
    return boxes;
}

/// The window shows what a fresh painting shows, and every collapse symbol the layout puts
/// wholly inside the window is drawn there; answers how many symbols were found.
int expectShowsTheLayout(CZTView &view)
{
    const QImage shown = shownPixels(view);
    const QImage fresh = paintedAfresh(view);
    EXPECT_EQ(shown.size(), fresh.size());
    const int differing = wrongPixels(shown, fresh);
    EXPECT_EQ(differing, 0) << "pixels the scroll left wrong";

    IZTEditView &edit = view;
    const CViewInfo info(view);
    int symbols = 0;
    for (CZTBox *box : shownBoxes(view)) {
        if (!box->SymbolGeometry().HasSymbol(CZTBox::stCollapse))
            continue;
        const zt::platform::Rect at =
            edit.ABStoDP(box->SymbolGeometry().GetSymbolRect(&info, CZTBox::stCollapse));
        if (at.left < 0 || at.top < 0 || at.right > shown.width() || at.bottom > shown.height())
            continue;
        bool dark = false;
        for (int y = at.top; y < at.bottom && !dark; ++y)
            for (int x = at.left; x < at.right && !dark; ++x)
                dark = qGray(shown.pixel(x, y)) < 128;
        EXPECT_TRUE(dark) << "no symbol at " << at.left << "," << at.top;
        ++symbols;
    }
    return symbols;
}

/// A scroll position that shows a box's collapse symbol in the middle of the window, at
/// least `margin` device pixels from the content's top-left corner.
zt::platform::Point nearBoxes(CZTView &view, int margin)
{
    view.Scrolling().ScrollToPosition({0, 0});
    IZTEditView &edit = view;
    const CViewInfo info(view);
    const zt::platform::Rect client = view.GetClientRect();
    zt::platform::Point best{margin, margin};
    for (CZTBox *box : shownBoxes(view)) {
        if (!box->SymbolGeometry().HasSymbol(CZTBox::stCollapse))
            continue;
        const zt::platform::Rect at =
            edit.ABStoDP(box->SymbolGeometry().GetSymbolRect(&info, CZTBox::stCollapse));
        const zt::platform::Point centred{at.left - int(client.right) / 2,
                                          at.top - int(client.bottom) / 2};
        if (std::max(0, centred.x) >= margin && std::max(0, centred.y) >= margin)
            return {std::max(0, centred.x), std::max(0, centred.y)};
    }
    return best;
}

zt::platform::Point position(CZTView &view)
{
    return view.GetDeviceScrollPosition();
}

void sendWheel(QWidget *to, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent wheel(QPointF(at), QPointF(to->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(to, &wheel);
}

TEST(ChartViewScroll, KeysScrollByALineOrAPageAndTheWindowShowsWhatLiesThere)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    view.Scrolling().ScrollToPosition(nearBoxes(view, 0));
    const zt::platform::Size line = view.GetLineDeviceSize(), page = view.GetPageDeviceSize();
    ASSERT_GT(line.cy, 1);
    ASSERT_GT(page.cy, line.cy);
    struct Case
    {
        Qt::Key key;
        int dx, dy;
    };
    const Case cases[] = {
        {Qt::Key_Down, 0, line.cy},  {Qt::Key_Up, 0, -line.cy},    {Qt::Key_Right, line.cx, 0},
        {Qt::Key_Left, -line.cx, 0}, {Qt::Key_PageDown, 0, page.cy}, {Qt::Key_PageUp, 0, -page.cy},
        {Qt::Key_Tab, 0, 0},         {Qt::Key_Return, 0, 0},         {Qt::Key_Insert, 0, 0},
        {Qt::Key_Delete, 0, 0},
    };
    int symbols = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QTest::toString(c.key));
        const zt::platform::Point before = position(view);
        const float zoom = view.GetZoomLevel();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        EXPECT_EQ(position(view).x - before.x, c.dx);
        EXPECT_EQ(position(view).y - before.y, c.dy);
        EXPECT_FLOAT_EQ(view.GetZoomLevel(), zoom);
        symbols += expectShowsTheLayout(view);
    }
    EXPECT_GT(symbols, 0) << "the check found boxes to look at";
}

TEST(ChartViewScroll, TheWheelScrollsZoomsOrGoesSidewaysOverTheHorizontalBar)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    view.Scrolling().ScrollToPosition(nearBoxes(view, 0));
    const zt::platform::Size line = view.GetLineDeviceSize();
    const bool wheelZooms = CZTViewZoomCommands::IsZoomWheel();
    EXPECT_TRUE(wheelZooms) << "the wheel zooms at first";

    CZTViewZoomCommands::SetZoomWheel(false);
    zt::platform::Point before = position(view);
    sendWheel(view.viewport(), {100, 100}, -120);
    EXPECT_EQ(position(view).y - before.y, 3 * line.cy) << "three lines down a notch";
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f);
    expectShowsTheLayout(view);

    sendWheel(view.viewport(), {100, 100}, 120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.25f) << "Ctrl makes the wheel zoom";
    CZTViewZoomCommands::SetZoomWheel(true);
    sendWheel(view.viewport(), {100, 100}, -120);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f) << "the zoom-wheel flag makes it zoom";
    CZTViewZoomCommands::SetZoomWheel(wheelZooms);

    // Over the horizontal bar: a line a notch, toward the user means right.
    view.Scrolling().ScrollToPosition(nearBoxes(view, 0));
    QScrollBar *bar = view.horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    before = position(view);
    sendWheel(bar, {bar->width() / 2, bar->height() / 2}, -120);
    EXPECT_EQ(position(view).x - before.x, line.cx);
    EXPECT_EQ(position(view).y, before.y);
    sendWheel(bar, {bar->width() / 2, bar->height() / 2}, 120);
    EXPECT_EQ(position(view).x, before.x);
    EXPECT_GT(expectShowsTheLayout(view), 0);
}

TEST(ChartViewScroll, AMiddleButtonDragPansAndAFittingChartIgnoresIt)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    view.Scrolling().ScrollToPosition(nearBoxes(view, 0));
    const zt::platform::Point before = position(view);
    QWidget *port = view.viewport();
    QTest::mousePress(port, Qt::MiddleButton, {}, QPoint(200, 150));
    EXPECT_TRUE(view.IsPanning());
    QTest::mouseMove(port, QPoint(170, 130));
    EXPECT_EQ(position(view).x, before.x + 30) << "the view follows the mouse";
    EXPECT_EQ(position(view).y, before.y + 20);
    QTest::mouseMove(port, QPoint(150, 110));
    QTest::mouseRelease(port, Qt::MiddleButton, {}, QPoint(150, 110));
    EXPECT_FALSE(view.IsPanning());
    EXPECT_EQ(position(view).x, before.x + 50) << "the grabbed point stays under the mouse";
    EXPECT_EQ(position(view).y, before.y + 40);
    EXPECT_GT(expectShowsTheLayout(view), 0);

    // Fitted into the window the chart needs no bars, and the middle button does nothing.
    view.ZoomCommands().DoZoomToFit();
    QApplication::processEvents();
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    QTest::mousePress(port, Qt::MiddleButton, {}, QPoint(200, 150));
    EXPECT_FALSE(view.IsPanning());
    QTest::mouseRelease(port, Qt::MiddleButton, {}, QPoint(150, 110));
    EXPECT_EQ(position(view).x, 0);
    EXPECT_EQ(position(view).y, 0);
}

TEST(ChartViewScroll, ScrollPositionsAreClampedAndUncoverOnlyWhatTheyMove)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    const zt::platform::Point limit = view.GetScrollLimit();
    ASSERT_GT(limit.x, 0);
    ASSERT_GT(limit.y, 0);
    struct Case
    {
        zt::platform::Point asked, landed;
    };
    const Case cases[] = {
        {{40, 30}, {40, 30}},
        {{-25, -1}, {0, 0}},
        {{limit.x + 500, limit.y + 1}, limit},
        {{limit.x / 2, -7}, {limit.x / 2, 0}},
        {{limit.x / 2 + 3, 9}, {limit.x / 2 + 3, 9}},
    };
    for (const Case &c : cases) {
        view.Scrolling().ScrollToPosition(c.asked);
        EXPECT_EQ(position(view), c.landed) << c.asked.x << "," << c.asked.y;
        expectShowsTheLayout(view);
    }
}

TEST(ChartViewScroll, ARebuildThatBringsTheSelectionBackShowsTheLayoutWhereItLands)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    view.Scrolling().ScrollToPosition(nearBoxes(view, 60));
    const std::vector<CZTBox *> boxes = shownBoxes(view);
    ASSERT_GE(boxes.size(), 10u);
    view.GetSelection()->Clear();
    view.GetSelection()->AddElement(boxes[9]);
    view.Invalidate(true);
    QApplication::processEvents();
    const zt::platform::Point start = position(view);
    // The window moved while the chart was rebuilt (the user scrolled); the rebuild scrolls
    // it back to keep the selected box where it was.
    const zt::platform::Size moves[] = {{40, 25}, {-30, 0}, {0, -45}};
    for (const zt::platform::Size move : moves) {
        CViewUpdateInfo info;
        info.m_initKind = 0xFF;
        view.PreReconstruct(info);
        view.GetTessarin()->Reconstruct(info);
        view.ScrollToDevicePosition({start.x + move.cx, start.y + move.cy});
        QApplication::processEvents();
        view.PostReconstruct(info);
        // The update's end painted the window from the offscreen picture: before the event
        // loop runs it shows the layout, the window's grey above the page as a fresh painting.
        EXPECT_EQ(position(view), start) << move.cx << "," << move.cy;
        expectShowsTheLayout(view);
    }
}

TEST(ChartViewScroll, EnsureVisibleScrollsAsLittleAsNeeded)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    view.Scrolling().ScrollToPosition({300, 200});
    const zt::platform::Rect client = view.GetClientRect();
    struct Case
    {
        const char *what;
        zt::platform::Point point;
        int dx, dy;
    };
    const Case points[] = {
        {"3 pixels below the top", {100, 3}, 0, 0},
        {"3 pixels above the bottom", {100, int(client.bottom) - 3}, 0, 2},
        {"above the top", {100, -10}, 0, -10},
        {"3 pixels from the right", {int(client.right) - 3, 100}, 2, 0},
        {"3 pixels from the left", {3, 100}, -2, 0},
    };
    for (const Case &c : points) {
        view.Scrolling().ScrollToPosition({300, 200});
        view.Scrolling().EnsureVisible(c.point);
        EXPECT_EQ(position(view).x - 300, c.dx) << c.what;
        EXPECT_EQ(position(view).y - 200, c.dy) << c.what;
        expectShowsTheLayout(view);
    }
    // Too wide for the window: only as far as the fallback point needs.
    view.Scrolling().ScrollToPosition({300, 200});
    const zt::platform::Point fallback{int(client.right) + 20, 100};
    view.Scrolling().EnsureVisible({-50, 50, int(client.right) + 60, 80}, &fallback);
    EXPECT_EQ(position(view).x - 300, 25);
    EXPECT_EQ(position(view).y, 200);
    // Without a fallback the left edge wins.
    view.Scrolling().ScrollToPosition({300, 200});
    view.Scrolling().EnsureVisible({-50, 50, int(client.right) + 60, 80}, nullptr);
    EXPECT_EQ(position(view).x - 300, -55);
}

TEST(ChartViewScroll, ScrollToRectEnlargesSmallObjectsOnly)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    struct Case
    {
        int width, height;
        float zoom;
    };
    // Device sizes at zoom 0.5: 30 by 20 pixels zoom to five times 0.5.
    const Case cases[] = {{60, 40, 2.5f}, {400, 80, 0.5f}, {20, 298, 0.5f * 150.0f / 149.0f}};
    for (const Case &c : cases) {
        view.ZoomCommands().DoSetZoomLevel(0.5);
        const zt::platform::Rect rect{600, 400, 600 + c.width, 400 + c.height};
        view.Scrolling().ScrollToRect(rect, false, true);
        EXPECT_NEAR(view.GetZoomLevel(), c.zoom, 1e-4) << c.width << "x" << c.height;
        // Its centre is at the window's centre.
        zt::platform::Point centre{600 + c.width / 2, 400 + c.height / 2};
        view.LPtoDP(centre);
        const zt::platform::Rect client = view.GetClientRect();
        EXPECT_NEAR(centre.x, client.right / 2, 1);
        EXPECT_NEAR(centre.y, client.bottom / 2, 1);
    }
}

TEST(ChartViewScroll, HomeAndEndGoToTheHighestAndTheLowestBox)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    const std::vector<CZTBox *> boxes = shownBoxes(view);
    ASSERT_GT(boxes.size(), 2u);
    CZTBox *highest = boxes.front(), *lowest = boxes.front();
    for (CZTBox *box : boxes) {
        if (box->GetRect(false).top < highest->GetRect(false).top)
            highest = box;
        const CDRect rect = box->GetRect(false), best = lowest->GetRect(false);
        if (rect.bottom > best.bottom + 1e-9 ||
            (std::fabs(rect.bottom - best.bottom) < 1e-9 && rect.right > best.right))
            lowest = box;
    }
    EXPECT_EQ(view.Scrolling().FindTopMostBox(), highest);
    EXPECT_EQ(view.Scrolling().FindBottomMostBox(), lowest);
    const auto centredOn = [&view](CZTBox *box) {
        IZTEditView &edit = view;
        const zt::platform::Rect at = edit.ABStoDP(box->GetRect(false));
        const zt::platform::Rect client = view.GetClientRect();
        const zt::platform::Point limit = view.GetScrollLimit();
        const zt::platform::Point scroll = view.GetDeviceScrollPosition();
        // Centred, unless the scroll limits stop it.
        const int cx = int(at.left + at.right) / 2, cy = int(at.top + at.bottom) / 2;
        const bool xOk = std::abs(cx - int(client.right) / 2) <= 1 || scroll.x == 0 ||
                         scroll.x == limit.x;
        const bool yOk = std::abs(cy - int(client.bottom) / 2) <= 1 || scroll.y == 0 ||
                         scroll.y == limit.y;
        return xOk && yOk && at.left >= 0 && at.right <= client.right && at.top >= 0 &&
               at.bottom <= client.bottom;
    };
    view.Scrolling().ScrollToPosition({view.GetScrollLimit().x / 2, view.GetScrollLimit().y / 2});
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_TRUE(centredOn(lowest));
    expectShowsTheLayout(view);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_TRUE(centredOn(highest));
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f) << "a box goes into view at the zoom it has";
}

TEST(ChartViewScroll, F8FitsTheChartAndCtrlF8ShowsItAtActualSize)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ZoomCommands().DoSetZoomLevel(2.0);
    QTest::keyClick(&view, Qt::Key_F8);
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmFit);
    EXPECT_NEAR(view.GetZoomLevel(), view.ZoomCommands().GetFitToPageZoom(), 1e-6);
    QTest::keyClick(&view, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmNormal);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f);
    // The keypad's + and - step through the table; at the maximum + does nothing.
    QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.25f);
    QTest::keyClick(&view, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f);
    float minimum = 0.0f, maximum = 0.0f;
    view.GetZoomMinMax(minimum, maximum);
    view.ZoomCommands().DoSetZoomLevel(maximum);
    ASSERT_FLOAT_EQ(view.GetZoomLevel(), maximum);
    const zt::platform::Point before = position(view);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), maximum);
    EXPECT_EQ(position(view), before);
}

// Ctrl++ and Ctrl+- (the platform's zoom keys, and + written with Shift as on many keyboards)
// zoom a step as the keypad's + and - do; + and - without Ctrl type nothing into the view.
TEST(ChartViewScroll, CtrlPlusAndCtrlMinusZoomAsTheKeypadKeysDo)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const auto levelAfter = [&view](const std::function<void()> &press) {
        view.ZoomCommands().DoSetZoomLevel(1.0);
        press();
        return view.GetZoomLevel();
    };
    const float keypadIn = levelAfter([&] { QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier); });
    const float keypadOut = levelAfter([&] { QTest::keyClick(&view, Qt::Key_Minus, Qt::KeypadModifier); });
    ASSERT_GT(keypadIn, 1.0f);
    ASSERT_LT(keypadOut, 1.0f);
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float expected;
        const char *why;
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, keypadIn, "Ctrl++"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, keypadIn, "Ctrl+Shift+= gives +"},
        {Qt::Key_Minus, Qt::ControlModifier, keypadOut, "Ctrl+-"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, keypadIn, "Ctrl and the keypad's +"},
        {Qt::Key_Plus, Qt::NoModifier, 1.0f, "+ alone"},
        {Qt::Key_Minus, Qt::ShiftModifier, 1.0f, "- alone"},
        {Qt::Key_Plus, Qt::AltModifier, 1.0f, "Alt++"},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(levelAfter([&] { QTest::keyClick(&view, c.key, c.modifiers); }), c.expected)
            << c.why;
    EXPECT_FLOAT_EQ(levelAfter([&] { QTest::keySequence(&view, QKeySequence(QKeySequence::ZoomIn)); }),
                    keypadIn)
        << "the platform's zoom-in key";
    EXPECT_FLOAT_EQ(levelAfter([&] { QTest::keySequence(&view, QKeySequence(QKeySequence::ZoomOut)); }),
                    keypadOut)
        << "the platform's zoom-out key";
}

/// A derived view that records its key hooks and its scroll-update brackets.
class CRecordingView final : public CZTView
{
public:
    void OnVkTab(unsigned) override { calls.push_back("tab"); }
    void OnVkReturn(unsigned) override { calls.push_back("return"); }
    void OnVkInsert(unsigned) override { calls.push_back("insert"); }
    void OnVkDelete(unsigned) override { calls.push_back("delete"); }
    void ScrollLockUpdate() override { calls.push_back("lock"); }
    void ScrollUnlockUpdate() override { calls.push_back("unlock"); }
    std::vector<std::string> calls;
};

TEST(ChartViewScroll, DerivedViewsGetTheEditingKeysAndOneBracketAroundAZoom)
{
    CShownChartView shown(60, std::make_unique<CRecordingView>());
    ASSERT_TRUE(shown.org.built);
    auto &view = static_cast<CRecordingView &>(*shown.view);
    view.calls.clear();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Insert, Qt::Key_Delete})
        QTest::keyClick(&view, key);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"tab", "return", "insert", "delete"}));

    // A zoom step opens nested scopes; only the outermost calls the pair.
    view.calls.clear();
    QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"lock", "unlock"}));
    EXPECT_FALSE(view.GetLockScrollUpdate());

    // While the view pans, keys do nothing.
    view.calls.clear();
    QTest::mousePress(view.viewport(), Qt::MiddleButton, {}, QPoint(100, 100));
    ASSERT_TRUE(view.IsPanning());
    const zt::platform::Point before = position(view);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(position(view), before);
    QTest::mouseRelease(view.viewport(), Qt::MiddleButton, {}, QPoint(100, 100));
}

TEST(ChartViewScroll, ACollapseSymbolStaysUnderThePointAndTheHighlightRepaints)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    IZTEditView &edit = view;
    CZTBox *withSymbol = nullptr;
    for (CZTBox *box : shownBoxes(view))
        if (box->SymbolGeometry().HasSymbol(CZTBox::stCollapse) &&
            box != view.Scrolling().FindTopMostBox())
            withSymbol = box;
    ASSERT_NE(withSymbol, nullptr);
    const CViewInfo unit(1.0);
    for (const zt::platform::Point at : {zt::platform::Point{200, 150}, {120, 90}, {300, 40}}) {
        view.Scrolling().ScrollToCollapsedSymbol(withSymbol, at);
        const CDPoint centre =
            CDRect(
                edit.ABStoDP(withSymbol->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse)))
                .CenterPoint();
        EXPECT_NEAR(centre.x, at.x, 1.0) << at.x << "," << at.y;
        EXPECT_NEAR(centre.y, at.y, 1.0) << at.x << "," << at.y;
    }

    // The highlight rectangle: the chart takes it and the window shows it at once, there;
    // taken away, the window is as it was.
    QApplication::processEvents();
    const QImage before = shownPixels(view);
    view.Scrolling().SetHighlightRect(withSymbol);
    EXPECT_EQ(view.GetTessarin()->ViewLink().GetHighlightRect(),
              withSymbol->Rects().GetHighlightRect());
    const QImage lit = shownPixels(view);
    CDRect area = withSymbol->Rects().GetHighlightRect();
    area.InflateRect(2.0 / 72.0, 2.0 / 72.0);
    const QRect around = QRect(QPoint(edit.ABStoDP(area).left, edit.ABStoDP(area).top),
                               QPoint(edit.ABStoDP(area).right, edit.ABStoDP(area).bottom));
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x)
            if (lit.pixel(x, y) != before.pixel(x, y))
                ++(around.contains(x, y) ? changedInside : changedOutside);
    EXPECT_GT(changedInside, 0) << "the highlight is shown";
    EXPECT_EQ(changedOutside, 0) << "nothing else changes";
    view.Scrolling().SetHighlightRect(static_cast<CZTBox *>(nullptr));
    EXPECT_TRUE(view.GetTessarin()->ViewLink().GetHighlightRect().IsEmpty());
    EXPECT_EQ(wrongPixels(shownPixels(view), before), 0);
}

TEST(ChartViewScroll, HomeGoesToTheHighestShownBoxWhenTheRootIsHidden)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CZTBox *root = view.Scrolling().FindTopMostBox();
    ASSERT_NE(root, nullptr);
    XPtr<XChPosition> rootPosition(root->GetRecord());
    // The user hides the root's box.
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
        layout.m_options = poHidden;
        ASSERT_EQ(shown.org.project->ExecuteCommand(XCommand(rootPosition.Get(), &layout)), 0);
    }
    view.Init(shown.org.subChart.Get());
    QApplication::processEvents();
    const std::vector<CZTBox *> boxes = shownBoxes(view);
    ASSERT_FALSE(boxes.empty());
    CZTBox *highest = boxes.front();
    for (CZTBox *box : boxes) {
        EXPECT_NE(box->GetRecord(), rootPosition.Get()) << "the root's box is not shown";
        if (box->GetRecord() == rootPosition.Get())
            return;
        if (box->GetRect(false).top < highest->GetRect(false).top)
            highest = box;
    }
    ASSERT_EQ(view.Scrolling().FindTopMostBox(), highest);
    view.Scrolling().ScrollToPosition(view.GetScrollLimit());
    QTest::keyClick(&view, Qt::Key_Home);
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(highest->GetRect(false));
    const zt::platform::Rect client = view.GetClientRect();
    EXPECT_TRUE(at.left >= 0 && at.right <= client.right && at.top >= 0 &&
                at.bottom <= client.bottom)
        << "the highest shown box is in view";
    expectShowsTheLayout(view);
}

} // namespace kvx::test::ChartViewScrollTest
