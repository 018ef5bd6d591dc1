// The line and segment trackers on the chart view of a designed organisation: a line kept in
// the chart sliding along itself, the horizontal-or-vertical rule, lines held at a level, a
// connector segment's end dragged along it with its ticks and stopped at its other end, a
// whole segment moved across, and the routed preview of an aux line drawn from a box.

#include "TrackerTestSupport.h"

#include "Tessarin/Elements/ZTElementLists.h"
#include "TessarinEdit/Trackers/AuxLineTracker.h"
#include "TessarinEdit/Trackers/HorLineTracker.h"
#include "TessarinEdit/Trackers/HorSegmentTracker.h"
#include "TessarinEdit/Trackers/HorVertLineTracker.h"
#include "TessarinEdit/Trackers/VertSegmentTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace kvx::test::LineTrackersTest {

using zt::platform::Point;
using zt::platform::Rect;

TEST(LineTrackers, ALineBeyondTheChartEndsOnItsBorderMovedAlongItself)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    Rect area;
    ASSERT_TRUE(chart.owner->GetChartDeviceRect(area, false, false));
    const QPoint from(area.left + 10, area.top + 10);
    const QPoint to(area.right + 90, area.top + 60);
    CLineTracker tracker(chart.owner.get());
    std::vector<CTrackerFigure> shown;
    CTrackScript script({moveTo(chart.Port(), to), [&] { shown = tracker.GetShownFigures(); },
                         releaseAt(chart.Port(), to)});
    ASSERT_TRUE(tracker.TrackRubberBand({from.x(), from.y()}));
    const Rect line = tracker.GetFinalRect();
    EXPECT_EQ(line.left, from.x()) << "the start inside stays";
    EXPECT_EQ(line.right, area.right - 1) << "the end on the right border";
    const double along = from.y() + double(to.y() - from.y()) * (line.right - from.x()) /
                                        double(to.x() - from.x());
    EXPECT_LE(std::fabs(line.bottom - along), 1.0) << "on the dragged line";
    EXPECT_LT(line.bottom, to.y());
    // In chart units the end lies on the chart's right edge.
    const CDRect out = tracker.ToLogicalRect(line);
    const double width = chart.view->GetTessarin()->Geometry().GetSize().cx;
    const double pixel = chart.ToChart({1, 0}).x - chart.ToChart({0, 0}).x;
    EXPECT_NEAR(out.right, width, 1.5 * pixel);
    ASSERT_EQ(shown.size(), 1u) << "the line is shown while it is dragged";
    ASSERT_EQ(shown.front().Lines().size(), 1u);
    EXPECT_EQ(shown.front().Lines().front(),
              (std::vector<Point>{{line.left, line.top}, {line.right, line.bottom}}));
}

TEST(LineTrackers, AHorizontalOrVerticalLineTakesTheAxisTheDragWentFurtherAlong)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    struct Case
    {
        const char *name;
        QPoint drag;
        bool horizontal;
    };
    const Case cases[] = {
        {"30 right, 10 down", {30, 10}, true},
        {"10 right, 10 down", {10, 10}, false},
        {"10 left, 40 up", {-10, -40}, false},
        {"50 left, 20 down", {-50, 20}, true},
    };
    const QPoint from(120, 120);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CHorVertLineTracker tracker(chart.owner.get());
        CTrackScript script(dragBy(chart.Port(), from, c.drag));
        ASSERT_TRUE(tracker.TrackRubberBand({from.x(), from.y()}));
        const CDRect out = tracker.ToLogicalRect(tracker.GetFinalRect());
        const CDPoint start = chart.ToChart(from), end = chart.ToChart(from + c.drag);
        EXPECT_DOUBLE_EQ(out.left, start.x);
        EXPECT_DOUBLE_EQ(out.top, start.y);
        EXPECT_DOUBLE_EQ(out.right, c.horizontal ? end.x : start.x);
        EXPECT_DOUBLE_EQ(out.bottom, c.horizontal ? start.y : end.y);
    }
    // A line held at a level: wherever the mouse goes, both ends lie on it.
    const double level = chart.ToChart({0, 200}).y;
    CHorLineTracker held(chart.owner.get(), level);
    CTrackScript script(dragBy(chart.Port(), from, {60, 45}));
    ASSERT_TRUE(held.TrackRubberBand({from.x(), from.y()}));
    const Rect line = held.GetFinalRect();
    EXPECT_EQ(line.top, 200);
    EXPECT_EQ(line.bottom, 200);
    EXPECT_EQ(line.right, from.x() + 60);
}

TEST(LineTrackers, ASegmentsEndMovesAlongItWithTicksAndStopsAtTheOtherEnd)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    // A horizontal segment from x 100 to 300 at y 150, and a vertical one from y 100 to 250
    // at x 200, in chart units.
    const CDPoint a = chart.ToChart({100, 150}), b = chart.ToChart({300, 150});
    const CDPoint c = chart.ToChart({200, 100}), d = chart.ToChart({200, 250});
    struct Case
    {
        const char *name;
        bool horizontal;
        QPoint grab, to;
        Rect final;
    };
    const Case cases[] = {
        {"horizontal, right end left by 60", true, {300, 150}, {240, 170}, {100, 150, 240, 150}},
        {"horizontal, right end past the left one", true, {300, 150}, {40, 120}, {100, 150, 100, 150}},
        {"vertical, bottom end up by 50", false, {200, 250}, {215, 200}, {200, 100, 200, 200}},
        // The start's handle lies up and left of it.
        {"vertical, top end down past the bottom", false, {197, 97}, {190, 300}, {200, 250, 200, 250}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CSegmentTracker> tracker;
        if (k.horizontal)
            tracker = std::make_unique<CHorSegmentTracker>(chart.owner.get(),
                                                           CDRect{b.x, b.y, a.x, a.y});
        else
            tracker = std::make_unique<CVertSegmentTracker>(chart.owner.get(),
                                                            CDRect{c.x, c.y, d.x, d.y});
        Point grab{k.grab.x(), k.grab.y()};
        ASSERT_TRUE(tracker->AdjustPointToHandle(grab));
        std::vector<CTrackerFigure> shown;
        CTrackScript script({moveTo(port, k.to), [&] { shown = tracker->GetShownFigures(); },
                             releaseAt(port, k.to)});
        ASSERT_TRUE(tracker->Track(grab));
        EXPECT_EQ(tracker->GetFinalRect(), k.final);
        // The end left where it was keeps its place in chart units.
        const CDRect logical = tracker->GetFinalLogicalRect();
        const bool startKept = k.grab.x() > 250 || k.grab.y() > 200;
        const CDPoint kept = k.horizontal ? (startKept ? a : b) : (startKept ? c : d);
        EXPECT_EQ(startKept ? logical.left : logical.right, kept.x);
        EXPECT_EQ(startKept ? logical.top : logical.bottom, kept.y);
        // The line and a tick of 30 pixels across each end.
        ASSERT_EQ(shown.size(), 1u);
        const auto &lines = shown.front().Lines();
        ASSERT_EQ(lines.size(), 3u);
        const Rect r = k.final;
        const int t = CSegmentTracker::tickHalfLength;
        if (k.horizontal) {
            EXPECT_EQ(lines[1], (std::vector<Point>{{r.left, r.bottom - t}, {r.left, r.bottom + t}}));
            EXPECT_EQ(lines[2],
                      (std::vector<Point>{{r.right, r.bottom - t}, {r.right, r.bottom + t}}));
        } else {
            EXPECT_EQ(lines[1], (std::vector<Point>{{r.left - t, r.top}, {r.left + t, r.top}}));
            EXPECT_EQ(lines[2],
                      (std::vector<Point>{{r.left - t, r.bottom}, {r.left + t, r.bottom}}));
        }
    }
}

TEST(LineTrackers, APressOnALinesOwnPixelsBesideAnEndIsTakenForThatEndsHandle)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    // A vertical segment from y 100 to 250 at x 200 and a horizontal one from x 100 to 300 at
    // y 150, pressed on the line a few pixels inside an end: the end's handle lies outside the
    // line (up and left of the start, down and right of the end).
    const CDPoint top = chart.ToChart({200, 100}), bottom = chart.ToChart({200, 250});
    const CDPoint left = chart.ToChart({100, 150}), right = chart.ToChart({300, 150});
    struct Case
    {
        const char *name;
        bool horizontal;
        Point press;
        int handle;
    };
    const Case cases[] = {
        {"vertical, on the line below its top end", false, {200, 102}, CRectTracker::hitTopLeft},
        {"vertical, on the line above its bottom end", false, {200, 248},
         CRectTracker::hitBottomRight},
        {"horizontal, on the line right of its left end", true, {102, 150},
         CRectTracker::hitTopLeft},
        {"horizontal, on the line left of its right end", true, {298, 150},
         CRectTracker::hitBottomRight},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CSegmentTracker> tracker;
        if (k.horizontal)
            tracker = std::make_unique<CHorSegmentTracker>(
                chart.owner.get(), CDRect{left.x, left.y, right.x, right.y});
        else
            tracker = std::make_unique<CVertSegmentTracker>(
                chart.owner.get(), CDRect{top.x, top.y, bottom.x, bottom.y});
        Point press = k.press;
        ASSERT_TRUE(tracker->AdjustPointToHandle(press));
        EXPECT_EQ(tracker->HitTestHandles(press), k.handle) << "moved onto the end's handle";
    }
}

TEST(LineTrackers, AWholeSegmentMovedAcrossItsAxisGivesTheSignedDistanceInChartUnits)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    const CDPoint a = chart.ToChart({100, 150}), b = chart.ToChart({300, 150});
    const double pixel = chart.ToChart({0, 1}).y - chart.ToChart({0, 0}).y;
    struct Case
    {
        const char *name;
        QPoint drag;
        int across; ///< pixels
    };
    const Case cases[] = {{"down by 40", {25, 40}, 40}, {"up by 30", {-10, -30}, -30}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        CHorSegmentTracker tracker(chart.owner.get(), CDRect{a.x, a.y, b.x, b.y});
        std::vector<CTrackerFigure> shown;
        CTrackScript script({moveTo(port, QPoint(200, 150) + k.drag),
                             [&] { shown = tracker.GetShownFigures(); },
                             releaseAt(port, QPoint(200, 150) + k.drag)});
        ASSERT_TRUE(tracker.TrackMove({200, 150}));
        EXPECT_FALSE(tracker.IsMoveMode());
        EXPECT_NEAR(tracker.GetLength(), k.across * pixel, 1e-9);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front().Lines().front(),
                  (std::vector<Point>{{100, 150 + k.drag.y()}, {300, 150 + k.drag.y()}}))
            << "the segment at the pointer's height with its own extent";
    }
    CHorSegmentTracker ownerless(nullptr, CDRect{0, 0, 1, 0});
    EXPECT_EQ(ownerless.GetSegmentRect(), Rect{});
    EXPECT_EQ(ownerless.GetLength(), 0.0);
}

/// The boxes of the chart in chart order.
std::vector<CZTBox *> boxesOf(CZTView &view)
{
    CZTBoxList list;
    view.GetTessarin()->GetBoxList(&list, 0);
    std::vector<CZTBox *> boxes;
    for (auto at = list.GetHeadPosition(); at;)
        boxes.push_back(list.GetNext(at));
    return boxes;
}

TEST(LineTrackers, AnAuxLinePreviewIsRoutedToTheEdgeOfTheBoxUnderThePointer)
{
    CTrackedChart chart(4);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    const std::vector<CZTBox *> boxes = boxesOf(*chart.view);
    ASSERT_GE(boxes.size(), 3u);
    CZTBox *source = boxes[1];
    CZTBox *target = boxes[2];
    CAuxLineTracker tracker(chart.owner.get(), source, 0x03); // from the right side
    const Rect from = tracker.ToDeviceRect(source->GetRect(false));
    const Rect onto = tracker.ToDeviceRect(target->GetRect(false));
    const QPoint start(from.right, (from.top + from.bottom) / 2);
    // Over the target's left edge, then over empty space below the chart's boxes.
    const QPoint overEdge(onto.left + 2, (onto.top + onto.bottom) / 2);
    const QPoint empty(start.x() + 10, std::max(from.bottom, onto.bottom) + 40);
    std::vector<CTrackerFigure> routed, free;
    CTrackScript script({moveTo(port, overEdge), [&] { routed = tracker.GetShownFigures(); },
                         moveTo(port, empty), [&] { free = tracker.GetShownFigures(); },
                         releaseAt(port, empty)});
    ASSERT_TRUE(tracker.TrackRubberBand({start.x(), start.y()}));
    EXPECT_EQ(tracker.TargetAt({0, 0, overEdge.x(), overEdge.y()}), target);
    ASSERT_EQ(routed.size(), 1u);
    const std::vector<Point> &path = routed.front().Lines().front();
    ASSERT_EQ(path.size(), 6u) << "the router's six points";
    EXPECT_LE(std::abs(path.front().x - from.right), 1) << "from the source's right side";
    EXPECT_LE(std::abs(path.back().x - onto.left), 1) << "to the target's left edge";
    ASSERT_EQ(free.size(), 1u);
    const std::vector<Point> &towards = free.front().Lines().front();
    EXPECT_LE(std::abs(towards.front().x - from.right), 1);
    EXPECT_EQ(towards.back(), (Point{empty.x(), empty.y()})) << "unrouted, to the pointer";
}

} // namespace kvx::test::LineTrackersTest
