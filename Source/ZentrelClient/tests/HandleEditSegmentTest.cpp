// A connector segment dragged with the select tool on a designed chart: the bar joining a
// manager's subordinates, selected and dragged up or down, moves there and the subordinates
// stay, stored as the manager's spacing (the drop above the bar longer, the rise below it
// shorter), in one step "Resize connector" that one Undo takes back and Redo gives again; a
// selected rise or stem dragged by its end on the bar moves the bar; its other end, Escape, or
// a segment the spacing does not place, makes no step.

#include "CreationToolsSupport.h"
#include "HandleEditSupport.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Connectors/ZTSegmentMover.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <cmath>
#include <functional>

namespace kvx::test::HandleEditSegmentTest {

using namespace creation;
using EWhich = CZTSegmentMover::EWhich;

/// The stored top and bottom spacing of a position.
struct SSpacing
{
    double top = 0, bottom = 0;
};

class HandleEditSegment : public ::testing::Test, public CCreationFixture
{
protected:
    HandleEditSegment()
        : CCreationFixture(12)
    {}
    void SetUp() override
    {
        // At the actual size: the spacing under a manager is a few pixels wide when fitted.
        ASSERT_TRUE(Ready());
        QApplication::processEvents();
        ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    }
    double Pixels(double pixels)
    {
        CDRect unit(0, 0, 1, 1);
        view->ABStoDP(unit);
        return pixels / unit.Width();
    }
    QPoint ToPixels(const CDPoint &at)
    {
        CDPoint point = at;
        view->ABStoDP(point);
        return {int(std::lround(point.x)), int(std::lround(point.y))};
    }
    /// Every segment of every connector of the shown chart.
    void EachSegment(const std::function<void(CZTGroupBox *, CZTConnectorSegment *)> &take)
    {
        std::function<void(CZTGroupBox *)> walk = [&](CZTGroupBox *node) {
            const CZTConnector &line = node->GetConnector();
            for (int i = 0; i < line.SegmentCount(); ++i)
                take(node, line.SegmentAt(i));
            for (CZTGroupBox *child : node->GetChildList())
                if (child)
                    walk(child);
        };
        if (CZTGroupBox *root = view->GetTessarin()->GetRootGroupBox())
            walk(root);
    }
    /// A pixel in sight where the hit test answers `segment`, a tenth of the way along from
    /// `at` (0 its start, 10 its end).
    QPoint HitPoint(CZTConnectorSegment *segment, int at)
    {
        const CDPoint a = segment->GetStart(), b = segment->GetEnd();
        const QPoint point = ToPixels({a.x + (b.x - a.x) * at / 10, a.y + (b.y - a.y) * at / 10});
        CDPoint chart(point.x(), point.y());
        view->DPtoABS(chart);
        CHitTestInfo hit;
        CControllerChart::HitTest(view.get(), chart, hit);
        if (hit.GetHitElement() != segment ||
            !view->viewport()->rect().adjusted(30, 30, -30, -30).contains(point))
            return {-1, -1};
        return point;
    }
    SSpacing SpacingOf(XChPosition *position)
    {
        XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mTop | CSpacingStyle::mBottom);
        position->AsDataUnknown()->GetProp(&spacing, true);
        return {spacing.m_top, spacing.m_bottom};
    }
    /// The level of the bar under the manager `position` as the chart is laid out now, and
    /// the lowest end of its rises (where the subordinates begin); NAN for none.
    std::pair<double, double> BarOf(XChPosition *position)
    {
        double bar = NAN, low = NAN;
        EachSegment([&](CZTGroupBox *node, CZTConnectorSegment *segment) {
            if (node->GetXPosition() != position)
                return;
            if (segment->IsHorizontal() && !segment->IsVertical())
                bar = segment->GetStart().y;
            else if (segment->IsVertical())
                low = std::isnan(low) ? std::max(segment->GetStart().y, segment->GetEnd().y)
                                      : std::max(low, std::max(segment->GetStart().y,
                                                               segment->GetEnd().y));
        });
        return {bar, low};
    }
    /// The first segment the chart lets `which` move and the test can press, with the
    /// manager it belongs to and the pixel of the press; false for none.
    bool FindMovable(EWhich which, bool horizontal, CZTConnectorSegment *&found,
                     XChPosition *&manager, QPoint &at)
    {
        found = nullptr;
        EachSegment([&](CZTGroupBox *node, CZTConnectorSegment *segment) {
            if (found || segment->IsHorizontal() != horizontal || segment->IsVertical() == horizontal)
                return;
            if (!CZTSegmentMover::Of(segment, which).MayMove())
                return;
            const QPoint middle = HitPoint(segment, 5);
            if (middle.x() < 0)
                return;
            found = segment;
            manager = node->GetXPosition();
            at = middle;
        });
        return found != nullptr;
    }
    /// Selects the segment by a click on it.
    bool Select(CZTConnectorSegment *segment, QPoint at)
    {
        // A press on a selected segment tracks it until the release.
        clickTracked(*view, at);
        QApplication::processEvents();
        return view->GetSelection()->GetActiveElement() == segment;
    }
};

TEST_F(HandleEditSegment, TheBarDraggedAcrossMovesThereAsTheManagersSpacingInOneStep)
{
    struct Row
    {
        const char *name;
        int by; ///< pixels down
        bool escape;
    };
    const Row rows[] = {
        {"down 6 pixels", 6, false},
        {"up 5 pixels", -5, false},
        {"down, cancelled with Escape", 6, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CZTConnectorSegment *bar = nullptr;
        XChPosition *manager = nullptr;
        QPoint from;
        ASSERT_TRUE(FindMovable(EWhich::Segment, true, bar, manager, from))
            << "a designed chart's bar that its spacing places";
        ASSERT_FALSE(CZTSegmentMover::Of(bar, EWhich::Start).MayMove()) << "its ends do not";
        ASSERT_TRUE(Select(bar, from));
        ASSERT_TRUE(selectTool(*view)->UpdateHoverCursor(from, Qt::NoModifier));
        EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeVerCursor) << "across the bar";
        const SSpacing before = SpacingOf(manager);
        const auto [barY, lowY] = BarOf(manager);
        const long steps = Steps();
        ASSERT_TRUE(handles::trackedDrag(*view, from, from + QPoint(0, row.by), Qt::NoModifier,
                                         row.escape));
        QApplication::processEvents();
        const SSpacing after = SpacingOf(manager);
        if (row.escape) {
            EXPECT_EQ(Steps(), steps);
            EXPECT_EQ(after.top, before.top);
            EXPECT_EQ(after.bottom, before.bottom);
            EXPECT_EQ(BarOf(manager).first, barY);
            continue;
        }
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(handles::newestStep(org.Model().GetProject()),
                  handleEditString(nmHandleEditText::kResizeConnectorStep));
        const double d = Pixels(row.by);
        EXPECT_NEAR(after.top - before.top, d, Pixels(1)) << "the drop above the bar longer";
        EXPECT_NEAR(after.top - before.top, before.bottom - after.bottom, 1e-9)
            << "the rise below it shorter by as much";
        const auto [movedY, movedLow] = BarOf(manager);
        EXPECT_NEAR(movedY - barY, after.top - before.top, 1.0 / 144)
            << "the relaid bar is where it was dropped";
        EXPECT_NEAR(movedLow, lowY, 1.0 / 144) << "the subordinates stay";
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_EQ(SpacingOf(manager).top, before.top) << "one Undo takes it back";
        EXPECT_EQ(SpacingOf(manager).bottom, before.bottom);
        EXPECT_EQ(BarOf(manager).first, barY);
        ASSERT_TRUE(org.Model().Redo());
        QApplication::processEvents();
        EXPECT_EQ(SpacingOf(manager).top, after.top) << "Redo gives it again";
        EXPECT_NEAR(BarOf(manager).first, movedY, 1e-9);
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
    }
}

TEST_F(HandleEditSegment, ARiseOrTheStemDraggedByItsEndOnTheBarMovesTheBarInOneStep)
{
    struct Row
    {
        const char *name;
        bool stem; ///< else a rise
        int by;    ///< pixels down
    };
    const Row rows[] = {
        {"a rise by its end on the bar, down 5 pixels", false, 5},
        {"a rise by its end on the bar, up 4 pixels", false, -4},
        {"the stem by its end on the bar, down 5 pixels", true, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CZTConnectorSegment *bar = nullptr;
        XChPosition *manager = nullptr;
        QPoint barAt;
        ASSERT_TRUE(FindMovable(EWhich::Segment, true, bar, manager, barAt));
        const double barY = BarOf(manager).first;
        // The rise or the stem of that manager's line, pressed in its middle to select it.
        CZTConnectorSegment *segment = nullptr;
        QPoint middle;
        EachSegment([&](CZTGroupBox *node, CZTConnectorSegment *candidate) {
            if (segment || node->GetXPosition() != manager || !candidate->IsVertical() ||
                candidate->IsHorizontal())
                return;
            const double low = std::min(candidate->GetStart().y, candidate->GetEnd().y);
            if ((low < barY) != row.stem)
                return;
            const QPoint point = HitPoint(candidate, 5);
            if (point.x() >= 0) {
                segment = candidate;
                middle = point;
            }
        });
        if (!segment && row.stem)
            GTEST_SKIP() << "the stem is too short to press between the box and the bar";
        ASSERT_NE(segment, nullptr) << "a rise long enough to press";
        const bool startOnBar = segment->GetStart().y == barY;
        ASSERT_TRUE(startOnBar || segment->GetEnd().y == barY) << "one end on the bar";
        ASSERT_TRUE(CZTSegmentMover::Of(segment, startOnBar ? EWhich::Start : EWhich::End)
                        .MayMove());
        ASSERT_TRUE(Select(segment, middle));
        // A pixel inside the segment beside its end on the bar, where the bar meets it.
        const QPoint end =
            ToPixels(startOnBar ? segment->GetStart() : segment->GetEnd()) +
            QPoint(0, row.stem ? -1 : 1);
        CDPoint chart(end.x(), end.y());
        view->DPtoABS(chart);
        CHitTestInfo hit;
        CControllerChart::HitTest(view.get(), chart, hit);
        ASSERT_EQ(hit.GetHitElement(), segment) << "the selected segment's end, not the bar";
        ASSERT_TRUE(selectTool(*view)->UpdateHoverCursor(end, Qt::NoModifier));
        EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeVerCursor) << "along the end";
        const SSpacing before = SpacingOf(manager);
        const long steps = Steps();
        ASSERT_TRUE(handles::trackedDrag(*view, end, end + QPoint(0, row.by)));
        QApplication::processEvents();
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(handles::newestStep(org.Model().GetProject()),
                  handleEditString(nmHandleEditText::kResizeConnectorStep));
        const SSpacing after = SpacingOf(manager);
        EXPECT_NEAR(after.top - before.top, Pixels(row.by), Pixels(1));
        EXPECT_NEAR(after.top - before.top, before.bottom - after.bottom, 1e-9);
        EXPECT_NEAR(BarOf(manager).first - barY, after.top - before.top, 1.0 / 144)
            << "the bar is where the end was dropped";
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_EQ(SpacingOf(manager).top, before.top) << "one Undo takes it back";
        EXPECT_EQ(SpacingOf(manager).bottom, before.bottom);
        EXPECT_EQ(BarOf(manager).first, barY);
    }
}

TEST_F(HandleEditSegment, ARisesEndAtTheSubordinateMakesNoStep)
{
    CZTConnectorSegment *rise = nullptr;
    XChPosition *manager = nullptr;
    QPoint middle;
    bool startOnBar = true;
    if (!FindMovable(EWhich::Start, false, rise, manager, middle)) {
        ASSERT_TRUE(FindMovable(EWhich::End, false, rise, manager, middle));
        startOnBar = false;
    }
    ASSERT_FALSE(CZTSegmentMover::Of(rise, EWhich::Segment).MayMove()) << "not across";
    ASSERT_TRUE(Select(rise, middle));
    const CDPoint onBar = startOnBar ? rise->GetStart() : rise->GetEnd();
    const CDPoint other = startOnBar ? rise->GetEnd() : rise->GetStart();
    ASSERT_LT(onBar.y, other.y) << "the rise runs down from the bar";
    const SSpacing before = SpacingOf(manager);
    const double barY = BarOf(manager).first;
    const long steps = Steps();
    const QPoint farEnd = ToPixels(other) + QPoint(0, -1);
    ASSERT_TRUE(handles::trackedDrag(*view, farEnd, farEnd + QPoint(0, -8)));
    QApplication::processEvents();
    EXPECT_EQ(Steps(), steps) << "the end at the subordinate";
    EXPECT_EQ(SpacingOf(manager).bottom, before.bottom);
    EXPECT_FALSE(CZTSegmentMover::Of(rise, startOnBar ? EWhich::End : EWhich::Start).MayMove());
    EXPECT_NEAR(CZTSegmentMover::Of(rise, startOnBar ? EWhich::Start : EWhich::End).BarLevel(),
                barY, 1e-9);
}

TEST_F(HandleEditSegment, ABarDraggedPastTheSubordinatesStopsAtThemAndTheStemMovesNothing)
{
    CZTConnectorSegment *bar = nullptr;
    XChPosition *manager = nullptr;
    QPoint from;
    ASSERT_TRUE(FindMovable(EWhich::Segment, true, bar, manager, from));
    ASSERT_TRUE(Select(bar, from));
    const SSpacing before = SpacingOf(manager);
    const double lowY = BarOf(manager).second;
    const long steps = Steps();
    // Far past the subordinates' tops: the rise's spacing never goes below 0.
    const QPoint to = ToPixels({bar->GetStart().x, lowY}) + QPoint(0, 60);
    const QPoint target(from.x(), std::min(to.y(), view->viewport()->height() - 5));
    ASSERT_TRUE(handles::trackedDrag(*view, from, target));
    QApplication::processEvents();
    ASSERT_EQ(Steps(), steps + 1);
    const SSpacing after = SpacingOf(manager);
    EXPECT_EQ(after.bottom, 0.0) << "held at the subordinates";
    EXPECT_NEAR(after.top, before.top + before.bottom, 1e-9);
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    // The stem from the manager's box to the bar: the spacing does not place it across.
    CZTConnectorSegment *stem = nullptr;
    QPoint at;
    EachSegment([&](CZTGroupBox *node, CZTConnectorSegment *segment) {
        if (stem || node->GetXPosition() != manager || !segment->IsVertical() ||
            segment->IsHorizontal() ||
            std::max(segment->GetStart().y, segment->GetEnd().y) != BarOf(manager).first)
            return;
        const QPoint point = HitPoint(segment, 5);
        if (point.x() >= 0) {
            stem = segment;
            at = point;
        }
    });
    if (!stem)
        GTEST_SKIP() << "the stem is too short to press between the box and the bar at this zoom";
    ASSERT_TRUE(Select(stem, at));
    ASSERT_TRUE(selectTool(*view)->UpdateHoverCursor(at, Qt::NoModifier));
    EXPECT_NE(view->viewport()->cursor().shape(), Qt::SizeHorCursor) << "no resize across";
    ASSERT_TRUE(handles::trackedDrag(*view, at, at + QPoint(20, 0)));
    QApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 0) << "the Undo above took the first step back; none new";
    EXPECT_EQ(SpacingOf(manager).top, before.top);
}

} // namespace kvx::test::HandleEditSegmentTest
