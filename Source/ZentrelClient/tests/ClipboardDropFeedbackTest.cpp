// While the select tool drags boxes over a chart view (a press on a box and a move past the
// drag distance, the toolkit's drag stood in for by a runner that hands the data to the view as
// the toolkit does), the box under the pointer that can take them is highlighted and the
// pointer names the place the drop takes there: a move's or a copy's picture for each drop
// action of the box. Over the dragged box itself (a move) and over empty paper nothing is
// highlighted and the drag keeps its plain picture; leaving the view takes the highlight away.
// Offscreen the toolkit names no source for the events a test sends, so those are copies; the
// move is checked where the events hand the real drag's effect and source on.

#include "EditingToolsSupport.h"
#include "HandleEditSupport.h"
#include "SelectToolTestSupport.h"

#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "ZentrelClient/Clipboard/BoxDragSource.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/View/BoxDropFeedback.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kvx::test::ClipboardDropFeedbackTest {

namespace {

/// The centre of `position`'s box in `view`'s drawing area as it is scrolled now; with
/// `scroll`, scrolled into sight first (the box is made active, then nothing is selected).
QPoint feedbackCentre(CZentrelView &view, CPosition *position, CZTGroupBox **box = nullptr,
                      bool scroll = false)
{
    CZTGroupBox *shown = CControllerChart::FindBox(&view, position);
    if (shown && scroll) {
        view.SetActiveElement(shown, true, true, true, false);
        view.ClearSelection(false, true, false);
        QApplication::processEvents();
        shown = CControllerChart::FindBox(&view, position);
    }
    if (box)
        *box = shown;
    return shown ? selectDeviceRect(view, shown).center() : QPoint(-1, -1);
}

/// A point of `view`'s drawing area over no element; (-1, -1) for none.
QPoint feedbackEmpty(CZentrelView &view)
{
    const QRect area = view.viewport()->rect();
    for (int y = area.bottom() - 4; y > 4; y -= 6)
        for (int x = area.right() - 4; x > 4; x -= 6)
            if (!selectHitAt(view, {x, y}).element)
                return {x, y};
    return {-1, -1};
}

/// The drag of `data` moving over `view` at `point` with `held`; whether the view offered a drop.
bool feedbackMove(CZentrelView &view, const QMimeData *data, QPoint point,
                  Qt::KeyboardModifiers held = Qt::NoModifier, bool enter = false)
{
    if (enter) {
        QDragEnterEvent entered(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                                held);
        QCoreApplication::sendEvent(view.viewport(), &entered);
        return entered.isAccepted();
    }
    QDragMoveEvent moved(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &moved);
    return moved.isAccepted();
}

CDRect feedbackHighlight(CZentrelView &view)
{
    return view.GetTessarin() ? view.GetTessarin()->ViewLink().GetHighlightRect() : CDRect();
}

} // namespace

TEST(BoxDropFeedback, EachDropActionHasItsMoveAndCopyCursorAndNoneTakesNothing)
{
    struct Case
    {
        int action;
        unsigned copy, move;
    };
    for (const Case c : {Case{CZTBoxDropRules::daChild, 1056, 1057},
                         Case{CZTBoxDropRules::daBeforeLeft, 1054, 1055},
                         Case{CZTBoxDropRules::daAfterRight, 1052, 1053},
                         Case{CZTBoxDropRules::daBeforeAbove, 1051, 1050},
                         Case{CZTBoxDropRules::daAfterBelow, 1049, 1048},
                         Case{CZTBoxDropRules::daNewRecord, 774, 775},
                         Case{CZTBoxDropRules::daNone, 0, 0}}) {
        EXPECT_EQ(CBoxDropFeedback::CursorFor(c.action, true), c.copy) << c.action;
        EXPECT_EQ(CBoxDropFeedback::CursorFor(c.action, false), c.move) << c.action;
        if (c.copy) {
            EXPECT_EQ(CZTOleDropSource::AppCursor(c.copy).pixmap().size(), QSize(32, 32));
            EXPECT_EQ(CZTOleDropSource::AppCursor(c.move).pixmap().size(), QSize(32, 32));
        }
    }
}

class BoxDropFeedbackView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        view->resize(1000, 700);
        QApplication::processEvents();
        previous = CSelectController::SetDragRunner(
            [this](QWidget *, std::unique_ptr<QMimeData> data, QPoint) {
                return data && over ? over(data.get()) : Qt::IgnoreAction;
            });
    }
    void TearDown() override { CSelectController::SetDragRunner(std::move(previous)); }

    CModelTestApp app;
    CDesignedOrg org{app, 12};
    std::unique_ptr<CZentrelView> view;
    std::function<Qt::DropAction(const QMimeData *)> over;
    CSelectController::DragRunner previous;
};

TEST_F(BoxDropFeedbackView, TheBoxUnderTheDraggedBoxesIsHighlightedAndThePointerNamesThePlace)
{
    CPosition *dragged = org.Box(3);
    const QPoint from = feedbackCentre(*view, dragged, nullptr, true);
    ASSERT_TRUE(view->viewport()->rect().contains(from));
    // A box wholly in sight beside the dragged one.
    CPosition *target = nullptr;
    for (CPosition *each : org.generator->Boxes()) {
        CZTGroupBox *box = CControllerChart::FindBox(view.get(), each);
        if (!target && each != dragged && box && box->AsBox() &&
            view->viewport()->rect().contains(selectDeviceRect(*view, box)))
            target = each;
    }
    ASSERT_NE(target, nullptr) << "no other box in sight";
    bool ran = false;
    over = [&](const QMimeData *data) {
        ran = true;
        CBoxDragSource *drag = CBoxDragSource::Current();
        EXPECT_NE(drag, nullptr) << "the select tool's drag of boxes is the current one";
        if (!drag)
            return Qt::IgnoreAction;
        CZTGroupBox *box = nullptr;
        const QPoint centre = feedbackCentre(*view, target, &box);
        EXPECT_NE(box, nullptr);
        if (!box)
            return Qt::IgnoreAction;
        const CDRect boxHighlight = CZTBoxRects(*box->AsBox()).GetHighlightRect();
        // Through the view's drag events (a drag the toolkit names no source for is a copy):
        // over the middle of the box a subordinate, a copy's picture, the box highlighted.
        EXPECT_TRUE(feedbackMove(*view, data, centre, Qt::NoModifier, true));
        EXPECT_TRUE(feedbackMove(*view, data, centre));
        EXPECT_EQ(drag->Shown(), 1056u);
        EXPECT_EQ(feedbackHighlight(*view), boxHighlight);
        // Across the box from edge to edge: a copy lands below the box wherever it is let
        // go over it, so its picture says so everywhere and the box stays highlighted; a move
        // goes where the point says, each place its own picture, the edges beside the box.
        const QRect pixels = selectDeviceRect(*view, box);
        std::set<unsigned> moves;
        for (int step = 0; step <= 10; ++step) {
            const QPoint across(pixels.left() + 1 + (pixels.width() - 3) * step / 10,
                                pixels.center().y());
            const QPoint down(pixels.center().x(),
                              pixels.top() + 1 + (pixels.height() - 3) * step / 10);
            for (const QPoint at : {across, down}) {
                feedbackMove(*view, data, at);
                CDPoint chart(at.x(), at.y());
                view->DPtoABS(chart);
                const int action = CZTBoxDropRules(*box->AsBox()).GetDropAction(chart, false);
                // Wherever the box takes the drop at all, the copy's picture is "below".
                EXPECT_EQ(drag->Shown(), action ? 1056u : 0u) << at.x() << "," << at.y();
                if (drag->Shown()) {
                    EXPECT_EQ(feedbackHighlight(*view), boxHighlight);
                }
                const unsigned move =
                    CBoxDropFeedback::Show(*view, at, Qt::MoveAction, view->viewport());
                EXPECT_EQ(move, CBoxDropFeedback::CursorFor(action, false))
                    << at.x() << "," << at.y();
                if (move)
                    moves.insert(move);
            }
        }
        EXPECT_TRUE(moves.count(1057u));
        EXPECT_GE(moves.size(), 2u) << "a move names a place beside the box at its edges";
        // Over empty paper: no drop, no highlight, the plain picture.
        const QPoint space = feedbackEmpty(*view);
        EXPECT_GE(space.x(), 0);
        EXPECT_FALSE(feedbackMove(*view, data, space));
        EXPECT_TRUE(feedbackHighlight(*view).IsEmpty());
        EXPECT_EQ(drag->Shown(), 0u);
        // Over the box once more, and the drag leaves the view: the highlight goes.
        feedbackMove(*view, data, centre);
        EXPECT_FALSE(feedbackHighlight(*view).IsEmpty());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(view->viewport(), &leave);
        EXPECT_TRUE(feedbackHighlight(*view).IsEmpty());

        // A move, as the view's events hand it on for the toolkit's drag out of this view: a
        // move's picture over the box; over the dragged box itself nothing (a copy goes there).
        QWidget *source = view->viewport();
        EXPECT_EQ(CBoxDropFeedback::Show(*view, centre, Qt::MoveAction, source), 1057u);
        EXPECT_EQ(drag->Shown(), 1057u);
        EXPECT_EQ(feedbackHighlight(*view), boxHighlight);
        CZTGroupBox *own = nullptr;
        const QPoint home = feedbackCentre(*view, dragged, &own);
        EXPECT_NE(own, nullptr);
        if (!own)
            return Qt::IgnoreAction;
        EXPECT_EQ(CBoxDropFeedback::Show(*view, home, Qt::MoveAction, source), 0u);
        EXPECT_EQ(drag->Shown(), 0u);
        EXPECT_TRUE(feedbackHighlight(*view).IsEmpty());
        EXPECT_EQ(CBoxDropFeedback::Show(*view, home, Qt::CopyAction, source), 1056u);
        EXPECT_EQ(CBoxDropFeedback::Show(*view, centre, Qt::IgnoreAction, source), 0u);
        EXPECT_TRUE(feedbackHighlight(*view).IsEmpty());
        return Qt::IgnoreAction;
    };
    ASSERT_TRUE(handles::elementDrag(*view, from, from + QPoint(0, 40)));
    EXPECT_TRUE(ran) << "the press and the move started a drag";
    EXPECT_EQ(CBoxDragSource::Current(), nullptr) << "no drag once it ended";
}

} // namespace kvx::test::ClipboardDropFeedbackTest
