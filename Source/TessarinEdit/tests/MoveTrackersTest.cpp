// The move, bracket-leg and page-layout trackers on the chart view of a designed
// organisation: the move threshold (4 pixels no, 5 yes), the offset kept inside the chart's
// body, Shift keeping a free-form box to one axis, a bracket's middle leg within its limits,
// a page margin between the minimum and a third of the paper, and a header cell's inner edge
// stopped at the middle of the chart.

#include "TrackerTestSupport.h"

#include "Tessarin/Pages/PageSettings.h"
#include "TessarinEdit/Trackers/AuxTracker.h"
#include "TessarinEdit/Trackers/FreeFormTracker.h"
#include "TessarinEdit/Trackers/HeaderCellTracker.h"
#include "TessarinEdit/Trackers/MoveRectTracker.h"
#include "TessarinEdit/Trackers/PgMarginsTracker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::MoveTrackersTest {

using zt::platform::Point;
using zt::platform::Rect;
using zt::platform::Size;

TEST(MoveTrackers, ADragMovesOnlyBeyondFourPixelsAndTheContentStaysInTheBody)
{
    CTrackedChart chart(5);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    struct Case
    {
        const char *name;
        QPoint drag;
        bool moved;
    };
    const Case cases[] = {
        {"4 right, 4 down", {4, 4}, false},
        {"5 right", {5, 0}, true},
        {"5 up", {0, -5}, true},
        {"4 left, 3 up", {-4, -3}, false},
    };
    const QPoint press(200, 200);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CMoveRectTracker tracker(chart.owner.get());
        CTrackScript script(dragBy(port, press, c.drag));
        tracker.TrackRubberBand({press.x(), press.y()});
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(tracker.HasMoved(), c.moved);
    }
    // Content 10 pixels right of the body's left edge, 40 wide, moved 30 left: 10 of it.
    CMoveRectTracker probe(chart.owner.get());
    const Rect body = probe.ToDeviceRect({0, 0, 1, 1});
    const double ten = probe.ToLogicalSize({10, 0}).cx, forty = probe.ToLogicalSize({40, 0}).cx;
    const double y = chart.ToChart({0, 150}).y;
    const CDRect content{ten, y, ten + forty, y + forty};
    ASSERT_EQ(probe.ToDeviceRect(content).left, body.left + 10);
    CMoveRectTracker tracker(chart.owner.get(), content);
    std::vector<CTrackerFigure> shown;
    CTrackScript script({moveTo(port, press + QPoint(-30, 0)),
                         [&] { shown = tracker.GetShownFigures(); },
                         releaseAt(port, press + QPoint(-30, 0))});
    ASSERT_TRUE(tracker.TrackRubberBand({press.x(), press.y()}));
    EXPECT_TRUE(tracker.HasMoved());
    EXPECT_EQ(tracker.GetOffset(), (Size{-10, 0}));
    const CDSize moved = tracker.ToLogicalSize(tracker.GetOffset());
    EXPECT_NEAR(content.left + moved.cx, 0.0, 1e-9) << "the content's edge on the body's";
    ASSERT_EQ(shown.size(), 1u) << "the moved outline follows";
    EXPECT_EQ(shown.front().Lines().front().front().x, body.left);
    CMoveRectTracker ownerless(nullptr);
    EXPECT_EQ(ownerless.GetOffset({10, 10, -20, 35}), (Size{-30, 25})) << "the raw vector";
}

TEST(MoveTrackers, ShiftKeepsAFreeFormBoxToTheAxisItWentFurtherAlong)
{
    CTrackedChart chart(5);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    struct Case
    {
        const char *name;
        QPoint drag;
        Qt::KeyboardModifiers keys;
        Size offset;
    };
    const Case cases[] = {
        {"20 right, 5 down with Shift", {20, 5}, Qt::ShiftModifier, {20, 0}},
        {"5 right, 20 down with Shift", {5, 20}, Qt::ShiftModifier, {0, 20}},
        {"15 left, 15 up with Shift", {-15, -15}, Qt::ShiftModifier, {-15, 0}},
        {"20 right, 5 down", {20, 5}, Qt::NoModifier, {20, 5}},
    };
    const QPoint press(220, 200);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CDRect box = CMoveRectTracker(chart.owner.get()).ToLogicalRect({180, 160, 260, 230});
        CFreeFormTracker tracker(chart.owner.get(), nullptr, box);
        CTrackScript script(dragBy(port, press, c.drag, c.keys));
        ASSERT_TRUE(tracker.TrackRubberBand({press.x(), press.y()}));
        EXPECT_EQ(tracker.GetOffset(), c.offset);
    }
}

TEST(MoveTrackers, ABracketsMiddleLegMovesWithinItsLimits)
{
    CTrackedChart chart(5);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    const CDPoint first = chart.ToChart({150, 200}), second = chart.ToChart({350, 200});
    const double pixel = chart.ToChart({0, 1}).y - chart.ToChart({0, 0}).y;
    struct Case
    {
        const char *name;
        double lower, upper; ///< chart units from the first point; 0 for none
        QPoint to;
        double offset; ///< chart units
    };
    const Case cases[] = {
        {"up past a limit of 0.5", 0.5, 0, {250, 20}, -0.5},
        {"down past a limit of 0.3", 0, 0.3, {250, 420}, 0.3},
        {"within the limits", 0.5, 0.3, {250, 180}, -20 * pixel},
        {"no limits", 0, 0, {250, 60}, -140 * pixel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double lower = c.lower > 0 ? first.y - c.lower : CAuxTracker::noLowerLimit;
        const double upper = c.upper > 0 ? first.y + c.upper : CAuxTracker::noUpperLimit;
        CAuxTracker tracker(chart.owner.get(), lower, upper, true, first, second);
        if (c.lower == 0) {
            EXPECT_EQ(tracker.GetLowerAllowance(), CAuxTracker::unlimitedAllowance);
        }
        std::vector<CTrackerFigure> shown;
        CTrackScript script({moveTo(port, c.to), [&] { shown = tracker.GetShownFigures(); },
                             releaseAt(port, c.to)});
        ASSERT_TRUE(tracker.TrackRubberBand({250, 200}));
        EXPECT_NEAR(tracker.GetOffset() * pixel, c.offset, pixel) << tracker.GetOffset();
        ASSERT_EQ(shown.size(), 1u);
        const std::vector<Point> &legs = shown.front().Lines().front();
        ASSERT_EQ(legs.size(), 4u);
        EXPECT_EQ(legs[0], (Point{150, 200}));
        EXPECT_EQ(legs[1].y, 200 + tracker.GetOffset()) << "the middle leg at the offset";
        EXPECT_EQ(legs[3], (Point{350, 200}));
    }
}

/// The margins a page-layout tool shows: 30, 40, 50, 60 pixels.
class CMarginsOwner : public CViewTrackerOwner
{
public:
    using CViewTrackerOwner::CViewTrackerOwner;
    bool GetCurrentMargins(Rect &out) override
    {
        out = {30, 40, 50, 60};
        return true;
    }
};

TEST(MoveTrackers, APageMarginStaysBetweenTheMinimumAndAThirdOfThePaper)
{
    CTrackedChart chart(5, 900, 700);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    // Zoomed out, so that a third of the paper fits in the chart area.
    chart.view->SetZoomLevel(0.25f);
    QApplication::processEvents();
    CMarginsOwner owner(chart.view.get());
    const CPageSettings *page = owner.GetPageSettings();
    ASSERT_NE(page, nullptr);
    Rect area;
    ASSERT_TRUE(owner.GetChartDeviceRect(area, false, true));
    const double pixel = chart.ToChart({1, 0}).x - chart.ToChart({0, 0}).x;
    struct Case
    {
        const char *name;
        int side;
        QPoint to;
        double width; ///< chart units
    };
    const int midY = (area.top + area.bottom) / 2, midX = (area.left + area.right) / 2;
    const Case cases[] = {
        {"left, dragged far right", CPgMarginsTracker::left, {area.right + 300, midY},
         page->m_paperSize.cx / 3},
        {"left, dragged out to the left", CPgMarginsTracker::left, {area.left - 100, midY},
         page->m_minMargins.left},
        {"top, dragged far down", CPgMarginsTracker::top, {midX, area.bottom + 300},
         page->m_paperSize.cy / 3},
        {"right, dragged far left", CPgMarginsTracker::right, {area.left - 300, midY},
         page->m_paperSize.cx / 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPgMarginsTracker tracker(&owner, c.side);
        const QPoint press(c.side == CPgMarginsTracker::right ? area.right - 5 : area.left + 5,
                           c.side == CPgMarginsTracker::top ? area.top + 5 : midY);
        CTrackScript script(dragBy(port, press, c.to - press));
        tracker.TrackRubberBand({press.x(), press.y()});
        ASSERT_TRUE(script.Finished());
        EXPECT_NEAR(tracker.GetMarginWidth() * pixel, c.width, 1.5 * pixel);
        Rect margins;
        tracker.GetMargins(margins);
        const int width = std::max(0, tracker.GetMarginWidth());
        const Rect expected{c.side == CPgMarginsTracker::left ? width : 30,
                            c.side == CPgMarginsTracker::top ? width : 40,
                            c.side == CPgMarginsTracker::right ? width : 50, 60};
        EXPECT_EQ(margins, expected) << "the dragged side's margin replaced";
        EXPECT_GE(margins.left, 0);
        // The line runs across the chart area.
        const Rect line = tracker.GetFinalRect();
        if (c.side == CPgMarginsTracker::top) {
            EXPECT_EQ(line.left, area.left);
            EXPECT_EQ(line.right, area.right);
        } else {
            EXPECT_EQ(line.top, area.top);
            EXPECT_EQ(line.bottom, area.bottom);
        }
    }
    CPgMarginsTracker plain(chart.owner.get(), CPgMarginsTracker::left);
    Rect untouched{1, 2, 3, 4};
    plain.GetMargins(untouched);
    EXPECT_EQ(untouched, (Rect{1, 2, 3, 4})) << "an owner that shows no margins";
}

TEST(MoveTrackers, AHeaderCellsInnerEdgeStopsAtTheMiddleOfTheChart)
{
    CTrackedChart chart(5);
    ASSERT_TRUE(chart.built);
    QWidget *port = chart.Port();
    Rect area;
    ASSERT_TRUE(chart.owner->GetChartDeviceRect(area, false, false));
    const int mid = (area.left + area.right) / 2;
    const double header = chart.view->GetTessarin()->Items().GetHeaderHeight(false);
    struct Case
    {
        const char *name;
        int cell;
        QPoint to;
        int width;
    };
    const Case cases[] = {
        {"header left, far right", CHeaderCellTracker::headerLeft, {area.right + 50, 30},
         mid - area.left},
        {"header left, a little", CHeaderCellTracker::headerLeft, {area.left + 40, 30}, 40},
        {"footer right, far left", CHeaderCellTracker::footerRight, {area.left - 50, 30},
         area.right - mid},
        {"header centre", CHeaderCellTracker::headerCentre, {area.left + 40, 30}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CHeaderCellTracker tracker(chart.owner.get(), c.cell);
        const QPoint press(c.cell == CHeaderCellTracker::footerRight ? area.right - 20
                                                                      : area.left + 20,
                           area.top + 5);
        CTrackScript script(dragBy(port, press, c.to - press));
        tracker.TrackRubberBand({press.x(), press.y()});
        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(tracker.GetCellWidth(), c.width);
        if (c.cell == CHeaderCellTracker::headerLeft) {
            const Rect line = tracker.GetFinalRect();
            EXPECT_EQ(line.top, area.top);
            const double band = header > 0 ? header : CHeaderCellTracker::minimumBandHeight;
            EXPECT_EQ(line.bottom - line.top, tracker.ToDeviceSize({band, 0}).cx)
                << "over the header band (0.1 without a header)";
        }
    }
}

} // namespace kvx::test::MoveTrackersTest
