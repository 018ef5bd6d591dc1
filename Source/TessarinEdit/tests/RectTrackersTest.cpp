// The rectangle trackers of the editing tools on the chart view of a designed organisation:
// a press just inside a box's edge taken to the handle beside it, a resize that changes only
// the coordinates its handle drags (the others kept to the bit), the proportions kept, a
// rubber band read whole, a zoom rectangle kept in the chart, and a drag cancelled or robbed
// of the mouse changing nothing. The loop runs as for the user, fed by a script of events.

#include "TrackerTestSupport.h"

#include "Tessarin/Elements/ZTElementLists.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/ZTSelectTracker.h"
#include "TessarinEdit/Trackers/ZoomTracker.h"

#include <QtGui/QContextMenuEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::RectTrackersTest {

using zt::platform::Point;
using zt::platform::Rect;

/// The first box of the chart in chart order.
CZTBox *firstBox(CZTView &view)
{
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    return boxes.IsEmpty() ? nullptr : boxes.GetHead();
}

QPoint qp(Point point)
{
    return {point.x, point.y};
}

TEST(RectTrackers, APressJustInsideABoxsCornerGrabsItsHandleAndOneInTheMiddleNothing)
{
    CTrackedChart chart(6);
    ASSERT_TRUE(chart.built);
    CZTBox *box = firstBox(*chart.view);
    ASSERT_NE(box, nullptr);
    const CDRect kept = box->GetRect(false);
    CShapeTracker tracker(chart.owner.get());
    tracker.SetLogicalRect(kept);
    const Rect device = tracker.m_rect;
    ASSERT_GT(device.width(), 20);
    ASSERT_GT(device.height(), 20);

    Point corner{device.right - 2, device.bottom - 2};
    ASSERT_TRUE(tracker.AdjustPointToHandle(corner));
    EXPECT_EQ(corner.x, device.right + 1) << "three pixels to the right";
    EXPECT_EQ(corner.y, device.bottom + 1) << "and three down";
    CTrackScript script(dragBy(chart.Port(), qp(corner), {30, 20}));
    EXPECT_TRUE(tracker.Track(corner));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(tracker.GetHitHandle(), CRectTracker::hitBottomRight);
    const CDRect resized = tracker.GetFinalLogicalRect();
    EXPECT_EQ(resized.left, kept.left);
    EXPECT_EQ(resized.top, kept.top);
    EXPECT_NEAR(resized.right, chart.ToChart({device.right + 30, 0}).x, 1e-9);
    EXPECT_NEAR(resized.bottom, chart.ToChart({0, device.bottom + 20}).y, 1e-9);

    Point middle{(device.left + device.right) / 2, (device.top + device.bottom) / 2};
    const Point before = middle;
    EXPECT_FALSE(tracker.AdjustPointToHandle(middle));
    EXPECT_EQ(middle, before);
}

TEST(RectTrackers, ANarrowRectangleIsShrunkOnlyWhereItHasRoomBeforeItsHandlesAreLookedFor)
{
    CTrackedChart chart(3);
    ASSERT_TRUE(chart.built);
    struct Case
    {
        const char *name;
        int width;
        Point press;
        bool onHandle;
        Point moved;
    };
    // The rectangle from x 100 to 100 + width, y 100 to 200; presses at mid height.
    const Case cases[] = {
        {"2 wide, inside the left edge", 2, {101, 150}, false, {101, 150}},
        {"4 wide, inside the left edge", 4, {101, 150}, true, {98, 150}},
        {"4 wide, inside the right edge", 4, {103, 150}, false, {103, 150}},
        {"8 wide, inside the left edge", 8, {101, 150}, true, {98, 150}},
        {"8 wide, inside the right edge", 8, {107, 150}, true, {110, 150}},
        {"8 wide, on the right handle", 8, {112, 150}, true, {112, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CShapeTracker tracker(chart.owner.get());
        tracker.SetDeviceRect({100, 100, 100 + c.width, 200});
        Point press = c.press;
        EXPECT_EQ(tracker.AdjustPointToHandle(press), c.onHandle);
        EXPECT_EQ(press, c.moved);
    }
}

TEST(RectTrackers, AResizeTakesFromThePixelsOnlyWhatItsHandleDrags)
{
    CTrackedChart chart(3);
    ASSERT_TRUE(chart.built);
    // Values no pixel lands on.
    const CDRect kept{1.2345678901, 0.9876543211, 2.7182818284, 1.6180339887};
    struct Case
    {
        const char *name;
        int handle;
        bool aspect;
        bool left, top, right, bottom; ///< which coordinates the drag gives
    };
    const Case cases[] = {
        {"right side", CRectTracker::hitRight, false, false, false, true, false},
        {"bottom side, proportions kept", CRectTracker::hitBottom, true, false, false, true, true},
        {"top-left corner", CRectTracker::hitTopLeft, false, true, true, false, false},
        {"left side", CRectTracker::hitLeft, false, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CShapeTracker tracker(chart.owner.get());
        tracker.SetLogicalRect(kept);
        tracker.SetAspectRatio(c.aspect);
        const Rect handle = tracker.GetHandleRect(c.handle);
        const QPoint grab((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
        CTrackScript script(dragBy(chart.Port(), grab, {-12, 16}));
        ASSERT_TRUE(tracker.Track({grab.x(), grab.y()}));
        EXPECT_EQ(tracker.GetHitHandle(), c.handle);
        const CDRect out = tracker.GetFinalLogicalRect();
        const CDRect pixels = tracker.ToLogicalRect(tracker.GetFinalRect());
        EXPECT_EQ(out.left, c.left ? pixels.left : kept.left);
        EXPECT_EQ(out.top, c.top ? pixels.top : kept.top);
        EXPECT_EQ(out.right, c.right ? pixels.right : kept.right);
        EXPECT_EQ(out.bottom, c.bottom ? pixels.bottom : kept.bottom);
        if (c.right) {
            EXPECT_NE(out.right, kept.right) << "the dragged side moved";
        }
    }
}

TEST(RectTrackers, ARubberBandIsReadWholeInChartUnitsAndTheZoomRectangleStaysInTheChart)
{
    CTrackedChart chart(3);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    {
        CZTSelectTracker band(chart.owner.get());
        CTrackScript script(dragBy(port, {40, 50}, {120, 90}));
        EXPECT_TRUE(band.TrackRubberBand({40, 50}));
        const CDRect out = band.GetFinalLogicalRect();
        const CDPoint from = chart.ToChart({40, 50}), to = chart.ToChart({160, 140});
        EXPECT_DOUBLE_EQ(out.left, from.x);
        EXPECT_DOUBLE_EQ(out.top, from.y);
        EXPECT_DOUBLE_EQ(out.right, to.x);
        EXPECT_DOUBLE_EQ(out.bottom, to.y);
    }
    Rect area;
    ASSERT_TRUE(chart.owner->GetChartDeviceRect(area, false, true));
    const QPoint start(area.left + 20, area.top + 20);
    const QPoint beyond(area.right + 200, area.bottom + 150);
    CZoomTracker zoom(chart.owner.get());
    std::vector<Rect> shown;
    CTrackScript script({moveTo(port, beyond), [&] { shown = zoom.GetShownOutlines(); },
                         releaseAt(port, beyond)});
    EXPECT_TRUE(zoom.TrackRubberBand({start.x(), start.y()}));
    const Rect clamped{start.x(), start.y(), area.right - 1, area.bottom - 1};
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), clamped) << "the outline shows the rectangle as it will zoom";
    EXPECT_EQ(zoom.GetFinalRect(), clamped);
    const CDRect out = zoom.GetFinalLogicalRect();
    const CDPoint corner = chart.ToChart({area.right - 1, area.bottom - 1});
    EXPECT_DOUBLE_EQ(out.right, corner.x);
    EXPECT_DOUBLE_EQ(out.bottom, corner.y);
}

TEST(RectTrackers, AResizeDraggedBeyondTheChartEndsOnItsEdge)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    CZTBoxList boxes;
    chart.view->GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetTail();
    const CDRect kept = box->GetRect(false);
    CShapeTracker tracker(chart.owner.get());
    tracker.SetLogicalRect(kept);
    Rect area;
    ASSERT_TRUE(chart.owner->GetChartDeviceRect(area, false, false));
    Point grab{tracker.m_rect.right + 2, tracker.m_rect.bottom + 2};
    ASSERT_TRUE(tracker.AdjustPointToHandle(grab));
    const QPoint beyond(area.right + 120, area.bottom + 90);
    CTrackScript script({moveTo(chart.Port(), beyond), releaseAt(chart.Port(), beyond)});
    ASSERT_TRUE(tracker.Track(grab));
    const CDRect out = tracker.GetFinalLogicalRect();
    const CDSize size = chart.view->GetTessarin()->Geometry().GetSize();
    const CDPoint last = chart.ToChart({area.right - 1, area.bottom - 1});
    EXPECT_DOUBLE_EQ(out.right, last.x) << "on the chart's last pixel, not beyond";
    EXPECT_DOUBLE_EQ(out.bottom, last.y);
    EXPECT_LE(out.right, size.cx);
    EXPECT_LE(out.bottom, size.cy);
    EXPECT_EQ(out.left, kept.left);
    EXPECT_EQ(out.top, kept.top);
}

TEST(RectTrackers, FollowersKeepWhatTheHandleDoesNotMoveAndStopAtTheChartsEdge)
{
    CTrackedChart chart(3);
    ASSERT_TRUE(chart.built);
    Rect area;
    ASSERT_TRUE(chart.owner->GetChartDeviceRect(area, false, false));
    CShapeTracker tracker(chart.owner.get());
    const CDRect kept = tracker.ToLogicalRect({area.left + 40, area.top + 40, area.left + 140,
                                               area.top + 100});
    const CDRect inside{kept.left + 0.0123456789, kept.top + 0.0123456789, kept.left + 0.5,
                        kept.top + 0.4};
    // A follower a few pixels from the chart's right edge.
    const CDRect nearEdge = tracker.ToLogicalRect({area.right - 30, area.top + 40,
                                                   area.right - 10, area.top + 60});
    tracker.SetLogicalRect(kept);
    tracker.AddAuxRect(inside, false);
    tracker.AddAuxRect(nearEdge, false);
    ASSERT_EQ(tracker.GetAuxLogicalCount(), 2);
    const Rect handle = tracker.GetHandleRect(CRectTracker::hitRight);
    const QPoint grab((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
    CTrackScript script(dragBy(chart.Port(), grab, {100, 0}));
    ASSERT_TRUE(tracker.Track({grab.x(), grab.y()}));
    CDRect followed, stopped, none;
    ASSERT_TRUE(tracker.GetAuxFinalLogicalRect(followed, 0));
    ASSERT_TRUE(tracker.GetAuxFinalLogicalRect(stopped, 1));
    EXPECT_FALSE(tracker.GetAuxFinalLogicalRect(none, 2));
    EXPECT_EQ(followed.left, inside.left) << "what the right handle does not move, to the bit";
    EXPECT_EQ(followed.top, inside.top);
    EXPECT_EQ(followed.bottom, inside.bottom);
    EXPECT_GT(followed.right, inside.right) << "it grew with the tracked rectangle";
    const CDSize size = chart.view->GetTessarin()->Geometry().GetSize();
    EXPECT_LE(stopped.right, size.cx) << "the follower stopped inside the chart";
}

/// Counts the menu requests a window gets.
class CMenuRequests : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ContextMenu)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

TEST(RectTrackers, ACancelledDragOrOneThatLostTheMouseChangesNothing)
{
    CTrackedChart chart(6);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    CZTBox *box = firstBox(*chart.view);
    ASSERT_NE(box, nullptr);
    QWidget other;
    other.resize(40, 40);
    other.show();
    enum class EEnd { Escape, RightButton, MouseLost };
    for (const EEnd end : {EEnd::Escape, EEnd::RightButton, EEnd::MouseLost}) {
        SCOPED_TRACE(int(end));
        CShapeTracker tracker(chart.owner.get());
        tracker.SetLogicalRect(box->GetRect(false));
        const Rect start = tracker.m_rect;
        Point grab{start.right + 2, start.bottom + 2};
        ASSERT_TRUE(tracker.AdjustPointToHandle(grab));
        int shownMidway = 0;
        std::vector<CTrackScript::Step> steps{
            moveTo(port, qp(grab) + QPoint(40, 30)),
            [&] { shownMidway = int(tracker.GetShownOutlines().size()); }};
        if (end == EEnd::Escape)
            steps.push_back(pressKey(port, Qt::Key_Escape));
        else if (end == EEnd::RightButton)
            steps.push_back([&] {
                trackMouse(port, QEvent::MouseButtonPress, qp(grab), Qt::RightButton,
                           Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
                // The window's menu request that comes with the press.
                QContextMenuEvent request(QContextMenuEvent::Mouse, qp(grab),
                                          port->mapToGlobal(qp(grab)));
                QApplication::sendEvent(port, &request);
            });
        else
            steps.push_back([&] { other.grabMouse(); });
        CTrackScript script(std::move(steps));
        CMenuRequests requests;
        port->installEventFilter(&requests);
        EXPECT_FALSE(tracker.Track(grab));
        port->removeEventFilter(&requests);
        other.releaseMouse();
        EXPECT_EQ(requests.count, 0) << "the cancelling right button opens no menu";
        EXPECT_EQ(shownMidway, 1) << "the outline followed the mouse";
        EXPECT_EQ(tracker.m_rect, start);
        EXPECT_TRUE(tracker.GetShownOutlines().empty());
        EXPECT_EQ(tracker.IsEscapePressed(), end == EEnd::Escape);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    CShapeTracker ownerless(nullptr);
    EXPECT_FALSE(ownerless.TrackRubberBand({10, 10})) << "no view to track on";
    EXPECT_EQ(ownerless.ToDeviceRect({1.4, 2.5, 3.6, -0.2}), (Rect{1, 3, 4, 0}));
}

} // namespace kvx::test::RectTrackersTest
