// The drag tracker on the chart view of a generated organisation, under the offscreen
// platform: the tracking loop runs as it does for the user while a script of mouse and key
// events, sent from timers, plays the user's part. Rubber bands dragged, clicked and cancelled,
// a handle dragged with and without the proportions kept, the view scrolling while the mouse
// rests at its edge, the rectangles that follow the tracked one, and a drag started from a
// rectangle without width or height.

#include "ChartViewTestSupport.h"

#include "TessarinEdit/View/FTracker.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace kvx::test::DragTrackerTest {

using zt::platform::Point;
using zt::platform::Rect;

/// Steps played one after the other from a timer while the tracker's loop runs: each waits
/// its delay (milliseconds) after the one before.
class CScript
{
public:
    struct Step
    {
        int delay;
        std::function<void()> act;
    };
    explicit CScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const std::size_t at = m_next++;
            m_steps[at].act();
            if (m_next < m_steps.size())
                m_timer.start(m_steps[m_next].delay);
        });
        if (!m_steps.empty())
            m_timer.start(m_steps.front().delay);
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

void mouse(QWidget *port, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
           Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

CScript::Step moveTo(QWidget *port, QPoint at, int delay = 0)
{
    return {delay, [port, at] { mouse(port, QEvent::MouseMove, at); }};
}

CScript::Step releaseAt(QWidget *port, QPoint at, int delay = 0)
{
    return {delay, [port, at] {
                mouse(port, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            }};
}

CScript::Step key(QWidget *port, Qt::Key pressed)
{
    return {0, [port, pressed] {
                QKeyEvent event(QEvent::KeyPress, pressed, Qt::NoModifier);
                QApplication::sendEvent(port, &event);
            }};
}

CScript::Step rightButton(QWidget *port, QPoint at)
{
    return {0, [port, at] {
                mouse(port, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            }};
}

struct CTrackedView
{
    CShownChartView shown{400};
    CZTView &view = *shown.view;
    QWidget *port = view.viewport();
    CTrackedView() { QApplication::processEvents(); }
};

TEST(DragTracker, ARubberBandFollowsTheMouseAndAClickAloneChangesNothing)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    QWidget *port = tracked.port;
    struct Case
    {
        const char *name;
        std::vector<QPoint> moves;
        QPoint release;
        bool changed;
        Rect rect;
    };
    const Case cases[] = {
        {"dragged", {{150, 120}, {200, 160}}, {200, 160}, true, {100, 80, 200, 160}},
        {"let go elsewhere", {{150, 120}}, {180, 140}, true, {100, 80, 180, 140}},
        {"a click", {}, {100, 80}, false, {100, 80, 100, 80}},
        {"up and left", {{60, 50}}, {60, 50}, true, {100, 80, 60, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CFTracker tracker;
        std::vector<Rect> shownWhileDragging;
        std::vector<CScript::Step> steps;
        for (QPoint at : c.moves)
            steps.push_back(moveTo(port, at));
        steps.push_back({0, [&] { shownWhileDragging = tracker.GetShownOutlines(); }});
        steps.push_back(releaseAt(port, c.release));
        CScript script(std::move(steps));
        EXPECT_EQ(tracker.TrackRubberBandEx(&tracked.view, {100, 80}, 1), c.changed);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(tracker.m_rect, c.rect);
        EXPECT_FALSE(tracker.IsEscapePressed());
        EXPECT_FALSE(tracker.IsTracking());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is let go";
        EXPECT_TRUE(tracker.GetShownOutlines().empty()) << "the outline goes with the button";
        ASSERT_EQ(shownWhileDragging.size(), 1u);
        const Rect &last = c.moves.empty() ? c.rect : tracker.m_rect;
        if (!c.moves.empty()) {
            const QPoint end = c.moves.back();
            const Rect expected{std::min(100, end.x()), std::min(80, end.y()),
                                std::max(100, end.x()), std::max(80, end.y())};
            EXPECT_EQ(shownWhileDragging.front(), expected) << "the dotted outline shows it";
        } else {
            EXPECT_EQ(shownWhileDragging.front(), last);
        }
    }
}

TEST(DragTracker, EscapeAndTheRightButtonCancelAndRestoreTheRectangle)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    QWidget *port = tracked.port;
    struct Case
    {
        const char *name;
        bool rubberBand;
        bool escape;
    };
    const Case cases[] = {
        {"rubber band, Escape", true, true},
        {"rubber band, right button", true, false},
        {"moved rectangle, Escape", false, true},
        {"moved rectangle, right button", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CFTracker tracker;
        const Rect start = c.rubberBand ? Rect{120, 90, 120, 90} : Rect{100, 80, 200, 150};
        tracker.m_rect = start;
        tracker.AddRect({220, 80, 260, 120}, false);
        CScript script({moveTo(port, {180, 140}), key(port, Qt::Key_A), moveTo(port, {190, 150}),
                        c.escape ? key(port, Qt::Key_Escape) : rightButton(port, {190, 150}),
                        releaseAt(port, {190, 150})});
        const bool changed = c.rubberBand ? tracker.TrackRubberBandEx(&tracked.view, {120, 90}, 1)
                                          : tracker.TrackEx(&tracked.view, {120, 90}, 1);
        EXPECT_FALSE(changed);
        EXPECT_FALSE(script.Finished()) << "the release came after the loop ended";
        EXPECT_EQ(tracker.m_rect, start);
        EXPECT_EQ(tracker.IsEscapePressed(), c.escape);
        EXPECT_TRUE(tracker.GetShownOutlines().empty());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        if (!c.rubberBand) {
            EXPECT_EQ(tracker.GetHitHandle(), CRectTracker::hitMiddle);
        }
    }
}

TEST(DragTracker, AHandleDragKeepsTheProportionsWhenAsked)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    QWidget *port = tracked.port;
    struct Case
    {
        const char *name;
        QPoint grab, to;
        bool aspect;
        int handle;
        Rect rect;
    };
    // The rectangle 100 by 50 at (100, 100); its handles are 8 pixels inside it.
    const Case cases[] = {
        {"bottom-right, free", {196, 146}, {246, 156}, false, 2, {100, 100, 250, 160}},
        {"bottom-right, kept", {196, 146}, {246, 156}, true, 2, {100, 100, 250, 175}},
        {"bottom-right, kept, taller", {196, 146}, {206, 196}, true, 2, {100, 100, 300, 200}},
        {"right side, kept", {196, 125}, {246, 125}, true, 5, {100, 100, 250, 175}},
        {"top-left, kept", {104, 104}, {54, 94}, true, 0, {50, 75, 200, 150}},
        {"inside moves", {150, 125}, {170, 105}, true, 8, {120, 80, 220, 130}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CFTracker tracker;
        tracker.m_rect = {100, 100, 200, 150};
        tracker.SetAspectRatio(c.aspect);
        CScript script({moveTo(port, c.to), releaseAt(port, c.to)});
        EXPECT_TRUE(tracker.TrackEx(&tracked.view, {c.grab.x(), c.grab.y()}, 1));
        EXPECT_EQ(tracker.GetHitHandle(), c.handle);
        EXPECT_EQ(tracker.m_rect, c.rect);
    }
    CFTracker outside;
    outside.m_rect = {100, 100, 200, 150};
    EXPECT_FALSE(outside.TrackEx(&tracked.view, {300, 300}, 1)) << "nothing under the mouse";
    EXPECT_EQ(outside.GetHitHandle(), CRectTracker::hitNothing);
}

TEST(DragTracker, TheViewScrollsWhileTheMouseRestsInTheBandAtItsEdge)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    CZTView &view = tracked.view;
    QWidget *port = tracked.port;
    const QPoint inBand(port->width() - 5, 100);
    const QPoint outside(port->width() + 30, 100);
    for (const bool rubberBand : {true, false}) {
        SCOPED_TRACE(rubberBand ? "rubber band" : "rectangle moved");
        view.Scrolling().ScrollToPosition({0, 0});
        QApplication::processEvents();
        ASSERT_GT(view.GetScrollLimit().x, 0) << "the chart is wider than the window";
        const int line = view.GetLineDeviceSize().cx;
        ASSERT_GT(line, 0);

        CFTracker tracker;
        tracker.m_rect = {100, 60, 160, 100};
        tracker.AddRect({20, 20, 40, 40}, false);
        int scrolledInBand = -1, scrolledOutside = -1;
        CScript script({moveTo(port, {150, 100}), moveTo(port, inBand),
                        {300, [&] { scrolledInBand = view.GetDeviceScrollPosition().x; }},
                        moveTo(port, outside),
                        {10, [&] { scrolledOutside = view.GetDeviceScrollPosition().x; }},
                        {300, [] {}}, releaseAt(port, outside)});
        EXPECT_TRUE(rubberBand ? tracker.TrackRubberBandEx(&view, {100, 60}, 1)
                               : tracker.TrackEx(&view, {130, 80}, 1));
        ASSERT_TRUE(script.Finished());
        EXPECT_GT(scrolledInBand, line) << "scrolled more than once";
        EXPECT_LE(scrolledInBand, 8 * line) << "once a 50 ms tick at most";
        EXPECT_EQ(scrolledInBand % line, 0) << "by the line size";
        const int scrolled = view.GetDeviceScrollPosition().x;
        EXPECT_EQ(scrolled, scrolledOutside) << "outside the window nothing scrolls";
        if (rubberBand) {
            // The band's start moved with the content; its corner stays under the mouse.
            EXPECT_EQ(tracker.m_rect, (Rect{100 - scrolled, 60, outside.x(), 100}));
        } else {
            EXPECT_EQ(tracker.m_rect, (Rect{outside.x() - 30, 80, outside.x() + 30, 120}));
            Rect aux;
            ASSERT_TRUE(tracker.GetAuxFinalRect(aux, 0));
            EXPECT_EQ(aux, (Rect{20 - scrolled, 20, 40 - scrolled, 40}))
                << "the following rectangles move with the content";
        }
    }
}

/// Refuses the rectangles that the test names.
class CRefusingTracker : public CFTracker
{
public:
    std::function<bool(const Rect &)> refuse;
    bool IsRectAllowed(Rect &rect, bool) override { return !(refuse && refuse(rect)); }
};

TEST(DragTracker, FollowingRectanglesScaleWithTheTrackedOneAndKeepTheirLastAllowedPlace)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    QWidget *port = tracked.port;
    struct Case
    {
        const char *name;
        bool limit;
        Rect plain, kept;
    };
    // The top handle of {100, 100, 200, 150} dragged up by 10, then by 25 in all.
    const Case cases[] = {
        {"every place allowed", false, {120, 150, 140, 180}, {220, 90, 280, 120}},
        {"the last allowed place kept", true, {120, 156, 140, 180}, {220, 90, 280, 120}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CRefusingTracker tracker;
        tracker.m_rect = {100, 100, 200, 150};
        tracker.AddRect({120, 160, 140, 180}, false);
        tracker.AddRect({220, 100, 260, 120}, true);
        tracker.SetLimitAuxRects(c.limit);
        tracker.refuse = [](const Rect &rect) { return rect.left == 120 && rect.top < 153; };
        int shownMidway = 0;
        CScript script({moveTo(port, {150, 94}),
                        {0, [&] { shownMidway = int(tracker.GetShownOutlines().size()); }},
                        moveTo(port, {150, 79}), releaseAt(port, {150, 79})});
        EXPECT_TRUE(tracker.TrackEx(&tracked.view, {150, 104}, 1));
        EXPECT_EQ(tracker.GetHitHandle(), CRectTracker::hitTop);
        EXPECT_EQ(tracker.m_rect, (Rect{100, 75, 200, 150}));
        EXPECT_EQ(shownMidway, 3) << "the tracked and both following outlines";
        Rect plain, kept, none;
        ASSERT_TRUE(tracker.GetAuxFinalRect(plain, 0));
        ASSERT_TRUE(tracker.GetAuxFinalRect(kept, 1));
        EXPECT_FALSE(tracker.GetAuxFinalRect(none, 2)) << "one past the last";
        EXPECT_FALSE(tracker.GetAuxFinalRect(none, -1));
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(kept, c.kept) << "keeping its ratio it grows to the right too";
    }
    CRefusingTracker limited;
    limited.refuse = [](const Rect &rect) { return rect.left < 0; };
    limited.AddRect({-10, 0, 10, 10}, false);
    limited.AddRect({10, 0, 20, 10}, false);
    EXPECT_EQ(limited.GetAuxRectCount(), 1) << "a refused rectangle is not taken";
}

TEST(DragTracker, ARubberBandMovesFollowingRectanglesAlongTheAxesItStartsWithout)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    QWidget *port = tracked.port;
    for (const bool aspect : {false, true}) {
        SCOPED_TRACE(aspect ? "proportions kept" : "free");
        CFTracker tracker;
        tracker.SetAspectRatio(aspect);
        tracker.AddRect({50, 50, 70, 60}, false);
        tracker.AddRect({30, 30, 40, 45}, true);
        CScript script({moveTo(port, {130, 120}), releaseAt(port, {130, 120})});
        EXPECT_TRUE(tracker.TrackRubberBandEx(&tracked.view, {100, 100}, 1));
        EXPECT_EQ(tracker.m_rect, (Rect{100, 100, 130, 120}));
        Rect plain, kept;
        ASSERT_TRUE(tracker.GetAuxFinalRect(plain, 0));
        ASSERT_TRUE(tracker.GetAuxFinalRect(kept, 1));
        EXPECT_EQ(plain, (Rect{80, 70, 100, 80})) << "moved as the corner moved, unscaled";
        EXPECT_EQ(kept, (Rect{60, 50, 70, 65}));
    }
    // Stretched from a line: scaled along its length, moved across it.
    CFTracker line;
    Rect rect{10, 10, 30, 20};
    line.ModifyAuxRect(CRectTracker::hitBottomRight, rect, {0, 0, 10, 0}, {0, 0, 20, 5}, false);
    EXPECT_EQ(rect, (Rect{10, 15, 50, 25}));
}

TEST(DragTracker, LosingTheMouseEndsTheTrackAndAHeldMouseStopsOneStarting)
{
    CTrackedView tracked;
    ASSERT_TRUE(tracked.shown.org.built);
    QWidget *port = tracked.port;
    QWidget other;
    other.resize(50, 50);
    other.show();
    CFTracker tracker;
    CScript script({moveTo(port, {150, 130}), {0, [&] { other.grabMouse(); }},
                    {200, [&] { other.releaseMouse(); }}});
    EXPECT_TRUE(tracker.TrackRubberBandEx(&tracked.view, {100, 100}, 1));
    EXPECT_FALSE(script.Finished()) << "the loop ended before the script";
    EXPECT_EQ(tracker.m_rect, (Rect{100, 100, 150, 130})) << "where it stood";
    other.releaseMouse();

    other.grabMouse();
    CFTracker blocked;
    EXPECT_FALSE(blocked.TrackRubberBandEx(&tracked.view, {100, 100}, 1));
    other.releaseMouse();
    EXPECT_FALSE(blocked.TrackRubberBandEx(nullptr, {100, 100}, 1));
}

} // namespace kvx::test::DragTrackerTest
