// The margins picture: its page to scale and line bands for wide, tall and square pages, the
// hit test where lines lie on each other, and drags driven with QTest: the cursor's limits, the
// value raised to the minimum, a release without a move, clicks that do nothing, and a drag
// whose mouse grab goes to another window.

#include "Panovex/PageSetup/MarginsCtrlIface.h"
#include "Panovex/PageSetup/Marker.h"
#include "Panovex/PageSetup/PgMarginsCtl.h"
#include "Panovex/PageSetup/PgMarginsEvents.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::MarginsControlTest {

using zt::platform::Point;
using zt::platform::Rect;

/// The page the picture shows, as an owner hands it (inches).
class PageDouble final : public IMarginsCtrlIface
{
public:
    void getPgSize(CDSize &size) const override { size = page; }
    void getMinMargins(CDRect &margins) const override { margins = minimum; }
    void getMaxMargins(CDRect &margins) const override
    {
        margins = CDRect(page.cx / 3, page.cy / 3, page.cx / 3, page.cy / 3);
    }
    void getMargins(CDRect &m) const override { m = margins; }
    double getHdr() const override { return header; }
    double getFtr() const override { return footer; }
    void setMargins(const CDRect &m) override { margins = m; }
    bool isUseMinMargins() const override { return false; }
    void setUseMinMargins(bool) override {}

    CDSize page{8.5, 11};
    CDRect minimum{0.25, 0.25, 0.25, 0.25};
    CDRect margins{1, 1, 1, 1};
    double header = 0.0;
    double footer = 0.0;
};

/// Records the events with the value dragged at each, and the markers asked for.
class Owner final : public IPgMarginsEvents, public IMarker
{
public:
    struct Event
    {
        int line;
        double value;
    };
    void OnLeftMarginDrag() override { record(1); }
    void OnTopMarginDrag() override { record(2); }
    void OnRightMarginDrag() override { record(3); }
    void OnBottomMarginDrag() override { record(4); }
    void OnDragStop() override { ++stops; }
    void OnHover() override { ++hovers; }
    void OnHeaderDrag() override { record(5); }
    void OnFooterDrag() override { record(6); }
    void SelectMarker(int marker, bool focus) override
    {
        selected.push_back(marker);
        if (!focus) {
            previous = current;
            current = marker;
        }
    }
    int GetCurrentMarker() const override { return current; }
    int GetPreviousMarker() const override { return previous; }

    void record(int line) { events.push_back({line, control->GetDragMargin()}); }

    CPgMarginsCtl *control = nullptr;
    std::vector<Event> events;
    std::vector<int> selected;
    int hovers = 0;
    int stops = 0;
    int current = 0;
    int previous = 0;
};

class MarginsControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.control = &control;
        control.SetPgSettings(&page);
        control.SetMarginsEvents(&owner);
        control.SetMarker(&owner);
    }
    void show(int width, int height)
    {
        control.resize(width, height);
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        control.SetupRects();
    }
    int lineAt(int line) const
    {
        const Rect r = control.LineRect(line);
        return line == 1 || line == 3 ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
    }

    PageDouble page;
    Owner owner;
    CPgMarginsCtl control;
};

TEST_F(MarginsControl, PagesAreScaledToTheInnerRectangleAndCentred)
{
    struct Case
    {
        CDSize page;
        int width, height;
        Rect pageRect;
        double scale;
    };
    const Case cases[] = {
        // Wider than high: the inner width, centred down from the client edge.
        {{11, 8.5}, 106, 86, {3, 1, 103, 78}, 100.0 / 11},
        // Square: the inner height, centred across.
        {{5, 5}, 106, 86, {10, 3, 90, 83}, 16.0},
        // Taller than wide.
        {{8.5, 11}, 206, 206, {23, 3, 178, 203}, 200.0 / 11},
    };
    for (const Case &c : cases) {
        page.page = c.page;
        control.resize(c.width, c.height);
        control.SetupRects();
        EXPECT_EQ(control.GetPageRect(), c.pageRect) << c.page.cx << "x" << c.page.cy;
        EXPECT_NEAR(control.GetScale(), c.scale, 1e-9);
    }
    // Bands 4 pixels wide around each line, along the page.
    const Rect &p = control.GetPageRect();
    EXPECT_EQ(control.LineRect(1), (Rect{41 - 2, p.top, 41 + 2, p.bottom}));
    EXPECT_EQ(control.LineRect(3), (Rect{160 - 2, p.top, 160 + 2, p.bottom}));
    EXPECT_EQ(control.LineRect(2), (Rect{p.left, 21 - 2, p.right, 21 + 2}));
    EXPECT_EQ(control.LineRect(4), (Rect{p.left, 185 - 2, p.right, 185 + 2}));
}

TEST_F(MarginsControl, WithoutSettingsNothingIsComputed)
{
    CPgMarginsCtl bare;
    bare.resize(100, 100);
    bare.SetupRects();
    EXPECT_TRUE(bare.GetPageRect().isEmpty());
    CPgMarginsCtl::THitInfo info;
    EXPECT_FALSE(bare.HitTest(Point{50, 50}, info));
    EXPECT_EQ(info.m_line, 0);
}

TEST_F(MarginsControl, AZeroHeaderLiesOnTheTopLineWhichWinsUnlessTheHeaderIsSelected)
{
    control.resize(206, 206);
    control.SetupRects();
    EXPECT_EQ(control.LineRect(5), control.LineRect(2));
    EXPECT_EQ(control.LineRect(6), control.LineRect(4));
    struct Case
    {
        int marker;
        Point point;
        int line;
    };
    const Case cases[] = {
        {0, {100, 21}, 2},  {5, {100, 21}, 5},  {2, {100, 21}, 2},
        {0, {100, 185}, 4}, {6, {100, 185}, 6}, {0, {41, 100}, 1},
        {0, {160, 100}, 3}, {0, {100, 100}, 0}, {5, {41, 21}, 1},
    };
    for (const Case &c : cases) {
        owner.current = c.marker;
        CPgMarginsCtl::THitInfo info;
        EXPECT_EQ(control.HitTest(c.point, info), c.line != 0);
        EXPECT_EQ(info.m_line, c.line) << c.marker << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(MarginsControl, DraggingTheLeftLineStopsAtItsLimits)
{
    show(206, 206);
    const int y = 100;
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(lineAt(1), y));
    ASSERT_TRUE(control.IsDrag());
    EXPECT_EQ(owner.selected, std::vector<int>{1});
    EXPECT_EQ(control.cursor().shape(), Qt::SplitHCursor);
    // The cursor stays between a quarter inch and a third of the page across.
    EXPECT_EQ(control.DragClip(), (Rect{28, 3, 75, 203}));
    QTest::mouseMove(&control, QPoint(190, y));
    ASSERT_FALSE(owner.events.empty());
    EXPECT_EQ(owner.events.back().line, 1);
    EXPECT_NEAR(owner.events.back().value, (74 - 23) / (200.0 / 11), 1e-9);
    EXPECT_LE(owner.events.back().value, 8.5 / 3);
    QTest::mouseMove(&control, QPoint(0, y));
    EXPECT_NEAR(owner.events.back().value, (28 - 23) / (200.0 / 11), 1e-9);
    const std::size_t sent = owner.events.size();
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(0, y));
    EXPECT_FALSE(control.IsDrag());
    EXPECT_EQ(owner.events.size(), sent);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(MarginsControl, AValueBelowTheMinimumIsReportedAsTheMinimum)
{
    // 0.29 inch rounds to the same 5 pixels as 0.275 inch: the cursor reaches a point below it.
    page.minimum.left = 0.29;
    show(206, 206);
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(lineAt(1), 100));
    QTest::mouseMove(&control, QPoint(5, 100));
    ASSERT_FALSE(owner.events.empty());
    EXPECT_DOUBLE_EQ(owner.events.back().value, 0.29);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(5, 100));
}

TEST_F(MarginsControl, AReleaseWithoutAMoveSendsNothingAndRedrawsTheSameLines)
{
    show(206, 206);
    const Rect before = control.LineRect(2);
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(100, lineAt(2)));
    ASSERT_TRUE(control.IsDrag());
    EXPECT_EQ(control.cursor().shape(), Qt::SplitVCursor);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(100, lineAt(2)));
    EXPECT_FALSE(control.IsDrag());
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(control.LineRect(2), before);
}

TEST_F(MarginsControl, RightAndDoubleClicksDoNothing)
{
    show(206, 206);
    const QPoint onLeft(lineAt(1), 100);
    QTest::mousePress(&control, Qt::RightButton, {}, onLeft);
    QTest::mouseRelease(&control, Qt::RightButton, {}, onLeft);
    QTest::mouseDClick(&control, Qt::RightButton, {}, onLeft);
    EXPECT_FALSE(control.IsDrag());
    EXPECT_TRUE(owner.selected.empty());
    // A left double click starts no second drag and sends nothing.
    QTest::mouseDClick(&control, Qt::LeftButton, {}, onLeft);
    EXPECT_FALSE(control.IsDrag());
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(MarginsControl, MovesWithoutADragAreHovers)
{
    show(206, 206);
    QTest::mouseMove(&control, QPoint(100, 100));
    QTest::mouseMove(&control, QPoint(lineAt(1), 100));
    EXPECT_GE(owner.hovers, 1);
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(owner.stops, 0);
}

TEST_F(MarginsControl, CancellingPutsTheLineBackThroughItsEvent)
{
    show(206, 206);
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(lineAt(3), 100));
    QTest::mouseMove(&control, QPoint(lineAt(3) - 20, 100));
    control.CancelDrag();
    EXPECT_FALSE(control.IsDrag());
    ASSERT_FALSE(owner.events.empty());
    EXPECT_EQ(owner.events.back().line, 3);
    EXPECT_DOUBLE_EQ(owner.events.back().value, 1.0);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(lineAt(3) - 20, 100));
}

TEST_F(MarginsControl, ALostGrabEndsTheDragFreesTheCursorAndPutsTheLineBack)
{
    show(206, 206);
    QWidget other;
    other.resize(50, 50);
    other.move(400, 0);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(lineAt(1), 100));
    QTest::mouseMove(&control, QPoint(lineAt(1) + 15, 100));
    ASSERT_TRUE(control.IsDrag());
    ASSERT_EQ(QWidget::mouseGrabber(), &control);
    // Another window takes the mouse.
    other.grabMouse();
    QTest::mouseMove(&other, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_FALSE(control.IsDrag());
    EXPECT_TRUE(control.DragClip().isEmpty());
    ASSERT_FALSE(owner.events.empty());
    EXPECT_EQ(owner.events.back().line, 1);
    EXPECT_DOUBLE_EQ(owner.events.back().value, 1.0);
    other.releaseMouse();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The cursor is no longer held: a move past the line's limits drags nothing.
    QTest::mouseMove(&control, QPoint(control.width() - 1, 100));
    EXPECT_FALSE(control.IsDrag());
    // The button coming up later in the control changes nothing more.
    const std::size_t sent = owner.events.size();
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(lineAt(1) + 15, 100));
    EXPECT_EQ(owner.events.size(), sent);
}

} // namespace kvx::test::MarginsControlTest
