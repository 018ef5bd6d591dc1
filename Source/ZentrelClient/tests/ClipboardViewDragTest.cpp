// A box dragged with the mouse out of one document's chart view into another document's chart
// view, as the select tool starts the drag (a press on the box, a move past the drag
// distance): dropped on a box there it is copied below that box in one step "Paste" of the
// target's document, and the source document keeps its box and makes no step; dropped on
// empty space it is refused and nothing changes on either side. The toolkit's drag is stood
// in for by a runner that hands the data to the target's drawing area as the toolkit does. A
// floating text let go over another window of the same chart moves there (with Ctrl, a copy).

#include "EditingToolsSupport.h"
#include "HandleEditSupport.h"
#include "ModelChangeSupport.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Clipboard/DragOutline.h"
#include "ZentrelClient/Clipboard/ObjTrace.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/View/ChartDropHandler.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ClipboardViewDragTest {

/// The centre of the box of `position` in `view`'s drawing area, scrolled into sight first;
/// (-1, -1) when the view does not show it.
QPoint centreInSight(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    if (!box)
        return {-1, -1};
    view.SetActiveElement(box, true, true, true, false);
    view.ClearSelection(false, true, false);
    QApplication::processEvents();
    box = CControllerChart::FindBox(&view, position);
    return box ? selectDeviceRect(view, box).center() : QPoint(-1, -1);
}

/// A point of `view`'s drawing area over no element; with a `cover` (inches), the rectangle
/// of that size above and left of the point lies in the area over no element too (its corner
/// and its middle); (-1, -1) when there is none.
QPoint emptySpot(CZentrelView &view, CDSize cover = {})
{
    const QRect area = view.viewport()->rect();
    for (int y = area.bottom() - 4; y > 4; y -= 6)
        for (int x = area.right() - 4; x > 4; x -= 6) {
            if (selectHitAt(view, {x, y}).element)
                continue;
            if (cover.cx <= 0.0 && cover.cy <= 0.0)
                return {x, y};
            CDPoint at(x, y);
            view.DPtoABS(at);
            CDPoint topLeft(at.x - cover.cx, at.y - cover.cy);
            CDPoint middle(at.x - cover.cx / 2, at.y - cover.cy / 2);
            view.ABStoDP(topLeft);
            view.ABStoDP(middle);
            const QPoint a(int(topLeft.x), int(topLeft.y)), b(int(middle.x), int(middle.y));
            if (area.contains(a) && !selectHitAt(view, a).element && !selectHitAt(view, b).element)
                return {x, y};
        }
    return {-1, -1};
}

/// `left` and `right` side by side on the screen, each about half its width.
void sideBySide(CZentrelView &left, CZentrelView &right)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize half(screen.width() / 2 - 20, std::min(screen.height() - 40, 480));
    left.resize(half);
    right.resize(half);
    left.move(screen.topLeft());
    right.move(screen.left() + screen.width() / 2 + 10, screen.top());
    QApplication::processEvents();
}

/// The size of the free text `insertFreeText` makes (inches).
constexpr CDSize kFreeTextSize(1.2, 0.4);

/// A free text "Quarterly targets" of kFreeTextSize whose bottom right corner stands at `spot`
/// of `view`, put into `doc`'s first sub-chart through the model: a floating object of the
/// free-text kind inserted, then its contents changed; false when the model refused either.
bool insertFreeText(CDesignedOrg &doc, CZentrelView &view, QPoint spot)
{
    CDPoint corner(spot.x(), spot.y());
    view.DPtoABS(corner);
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeFreeText;
    style.m_rect =
        CDRect(corner.x - kFreeTextSize.cx, corner.y - kFreeTextSize.cy, corner.x, corner.y);
    CXPropList defaults;
    defaults.AddTail(&style);
    if (!doc.Model().InsertFloatingObject(&defaults, doc.FirstSubChart().Get(), nullptr, 0))
        return false;
    XVariant text;
    text.SetText(QStringLiteral("Quarterly targets"));
    const bool filled = doc.Model().ChangeContents(
        text, static_cast<XObj *>(doc.Model().GetLastFloatingObject()), 0, nullptr);
    QApplication::processEvents();
    return filled;
}

/// `data` entering `view`'s drawing area and dropped at `point` (no source the toolkit
/// names); the action the drop took, Qt::IgnoreAction when refused.
Qt::DropAction dropInto(CZentrelView &view, const QMimeData *data, QPoint point)
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    return enter.isAccepted() && drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

class ClipboardViewDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(other.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        otherView = openToolView(other.Model(), other.FirstSubChart().Get());
        previous = CSelectController::SetDragRunner(
            [this](QWidget *, std::unique_ptr<QMimeData> data, QPoint offset) {
                ++drags;
                grabbed = offset;
                return data && drop ? drop(data.get()) : Qt::IgnoreAction;
            });
    }
    void TearDown() override { CSelectController::SetDragRunner(std::move(previous)); }

    CModelTestApp app;
    CDesignedOrg org{app, 20};
    CDesignedOrg other{app, 12};
    std::unique_ptr<CZentrelView> view, otherView;
    int drags = 0;
    QPoint grabbed; ///< the press less the dragged box's corner
    std::function<Qt::DropAction(const QMimeData *)> drop;
    CSelectController::DragRunner previous;
};

TEST_F(ClipboardViewDrag, ABoxDraggedIntoAnotherDocumentsViewIsCopiedThereAndStaysAtHome)
{
    CPosition *dragged = other.Box(3);
    CPosition *target = org.Box(2);
    const std::size_t children = XChPosition::ChildrenOf(target).size();
    const long steps = org.UndoCount(), otherSteps = other.UndoCount();
    struct Case
    {
        const char *name;
        bool ontoBox;
        Qt::DropAction action;
    };
    const Case cases[] = {
        {"onto empty space: refused", false, Qt::IgnoreAction},
        {"onto a box: a copy below it", true, Qt::CopyAction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Qt::DropAction done = Qt::IgnoreAction;
        drop = [&](const QMimeData *data) {
            const QPoint at = c.ontoBox ? centreInSight(*view, target) : emptySpot(*view);
            EXPECT_GE(at.x(), 0);
            done = dropInto(*view, data, at);
            return done;
        };
        const int before = drags;
        const QPoint from = centreInSight(*otherView, dragged);
        ASSERT_TRUE(otherView->viewport()->rect().contains(from));
        ASSERT_TRUE(handles::elementDrag(*otherView, from, from + QPoint(0, 40)));
        ASSERT_EQ(drags, before + 1) << "the press and the move started one drag";
        EXPECT_EQ(done, c.action);
        EXPECT_FALSE(dragged->IsDeleted()) << "the source keeps its box";
        EXPECT_EQ(other.UndoCount(), otherSteps) << "and makes no step";
        if (!c.ontoBox) {
            EXPECT_EQ(org.UndoCount(), steps);
            EXPECT_EQ(XChPosition::ChildrenOf(target).size(), children);
            continue;
        }
        EXPECT_EQ(org.UndoCount(), steps + 1);
        EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Paste"));
        EXPECT_EQ(XChPosition::ChildrenOf(target).size(), children + 1) << "a copy below it";
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(XChPosition::ChildrenOf(target).size(), children) << "one step";
    }
}

/// The drag of `data` entering `view`'s drawing area and moving to `point`; whether the view
/// offered a drop there.
bool dragOver(CZentrelView &view, const QMimeData *data, QPoint point, bool enter)
{
    if (enter) {
        QDragEnterEvent entered(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                                Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &entered);
        return entered.isAccepted();
    }
    QDragMoveEvent moved(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &moved);
    return moved.isAccepted();
}

TEST_F(ClipboardViewDrag, TheDraggedBoxesOutlineFollowsThePointerWhereTheViewTakesThemAndGoesAfter)
{
    CPosition *dragged = other.Box(3);
    CPosition *target = org.Box(2);
    ASSERT_NE(view->DropHandler(), nullptr);
    const CDragOutline &outline = view->DropHandler()->Outline();
    struct Case
    {
        const char *name;
        bool dropped; ///< ended by a drop, else by leaving the view
    };
    for (const Case c : {Case{"left", false}, Case{"dropped", true}}) {
        SCOPED_TRACE(c.name);
        bool shownOverBox = false, hiddenOverSpace = true;
        QRect bounds;
        QPoint over;
        drop = [&](const QMimeData *data) {
            over = centreInSight(*view, target);
            const QPoint space = emptySpot(*view);
            EXPECT_GE(space.x(), 0);
            // Coming in over empty space it is let in, so that the view hears the moves that
            // follow, but offered no drop there.
            EXPECT_TRUE(dragOver(*view, data, space, true)) << "let in";
            hiddenOverSpace = !outline.IsShown() && outline.HasOutline();
            EXPECT_TRUE(dragOver(*view, data, over, false));
            shownOverBox = outline.IsShown();
            bounds = outline.ShownBounds();
            EXPECT_FALSE(dragOver(*view, data, space, false)) << "no drop on empty space";
            hiddenOverSpace = hiddenOverSpace && !outline.IsShown() && outline.HasOutline();
            EXPECT_TRUE(dragOver(*view, data, over, false));
            EXPECT_TRUE(outline.IsShown()) << "shown again over the box";
            if (!c.dropped) {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(view->viewport(), &leave);
                return Qt::IgnoreAction;
            }
            QDropEvent dropped(QPointF(over), Qt::CopyAction | Qt::MoveAction, data,
                               Qt::LeftButton, Qt::NoModifier);
            dropped.setAccepted(false);
            QCoreApplication::sendEvent(view->viewport(), &dropped);
            return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
        };
        const QPoint from = centreInSight(*otherView, dragged);
        ASSERT_TRUE(handles::elementDrag(*otherView, from, from + QPoint(0, 40)));
        EXPECT_TRUE(shownOverBox);
        EXPECT_TRUE(hiddenOverSpace) << "hidden where nothing can be dropped";
        // The outline's corner stands where the pointer holds the dragged box.
        EXPECT_NEAR(bounds.left(), over.x() - grabbed.x(), 3);
        EXPECT_NEAR(bounds.top(), over.y() - grabbed.y(), 3);
        EXPECT_GT(bounds.width(), 10);
        EXPECT_FALSE(outline.IsShown());
        EXPECT_FALSE(outline.HasOutline()) << "gone once the drag ended";
    }
    // Text of another program carries no outline.
    QMimeData text;
    text.setText(QStringLiteral("words"));
    dragOver(*view, &text, centreInSight(*view, target), true);
    EXPECT_FALSE(outline.HasOutline());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view->viewport(), &leave);
}

/// The floating objects `view`'s chart shows.
std::vector<CZTFreeObj *> floatingOf(CZentrelView &view)
{
    std::vector<CZTFreeObj *> objects;
    CZTFreeObjList &list = view.GetEditChart()->Items().GetFreeObjList();
    for (auto at = list.GetHeadPosition(); at;)
        if (CZTFreeObj *object = list.GetNext(at))
            objects.push_back(object);
    return objects;
}

TEST_F(ClipboardViewDrag, AFloatingTextLetGoOverAnotherDocumentsViewIsCopiedWhereItIsLetGo)
{
    // The two windows side by side on the screen; a free text inserted through the model on
    // empty chart space of the other document.
    sideBySide(*otherView, *view);
    const QPoint space = emptySpot(*otherView, kFreeTextSize);
    ASSERT_GE(space.x(), 0) << "no empty space for the text";
    ASSERT_TRUE(insertFreeText(other, *otherView, space));
    ASSERT_EQ(floatingOf(*otherView).size(), 1u);
    const CDRect home = CObjTrace(floatingOf(*otherView).front()).Rect();
    const std::size_t before = floatingOf(*view).size();
    const long steps = org.UndoCount(), otherSteps = other.UndoCount();

    // The user clicks the text, then drags it.
    const QPoint from = selectDeviceRect(*otherView, floatingOf(*otherView).front()).center();
    ASSERT_TRUE(otherView->viewport()->rect().contains(from));
    ASSERT_EQ(selectHitAt(*otherView, from).element, floatingOf(*otherView).front());
    selectClick(*otherView, from);
    const QPoint onto = view->viewport()->rect().center();
    const QPoint global = view->viewport()->mapToGlobal(onto);
    const QPoint outside = otherView->viewport()->mapFromGlobal(global);
    const QPoint start = from + QPoint(QApplication::startDragDistance() + 2, 0);
    QCursor::setPos(otherView->viewport()->mapToGlobal(start));
    CSelectScript script({[&] {
                              QCursor::setPos(global);
                              selectMouse(*otherView, QEvent::MouseMove, outside);
                          },
                          [&] { selectMouse(*otherView, QEvent::MouseMove, outside); },
                          [&] { selectMouse(*otherView, QEvent::MouseButtonRelease, outside); }});
    selectMouse(*otherView, QEvent::MouseButtonPress, from);
    selectMouse(*otherView, QEvent::MouseMove, start);
    for (int turn = 0; turn < 100 && !script.Finished(); ++turn)
        QTest::qWait(5);
    QApplication::processEvents();
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(drags, 0) << "no drag of boxes";

    ASSERT_EQ(floatingOf(*view).size(), before + 1) << "a copy in the other document";
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Paste floating object(s)"));
    // The copy's corner stands where the pointer holds it: the press's place on the object.
    const CDRect copied = CObjTrace(floatingOf(*view).back()).Rect();
    CDPoint dropped(onto.x(), onto.y()), pressed(from.x(), from.y());
    view->DPtoABS(dropped);
    otherView->DPtoABS(pressed);
    EXPECT_NEAR(copied.left - dropped.x, home.left - pressed.x, 0.05);
    EXPECT_NEAR(copied.top - dropped.y, home.top - pressed.y, 0.05);
    EXPECT_NEAR(copied.Width(), home.Width(), 0.05);
    // The source keeps its object where it was and makes no step.
    ASSERT_EQ(floatingOf(*otherView).size(), 1u);
    EXPECT_EQ(CObjTrace(floatingOf(*otherView).front()).Rect(), home);
    EXPECT_EQ(other.UndoCount(), otherSteps);
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(floatingOf(*view).size(), before) << "one step";
}

TEST_F(ClipboardViewDrag, AFloatingTextLetGoOverAnotherViewOfTheSameChartMovesThereOrWithCtrlIsCopied)
{
    // A second window on the same chart of the same document, beside the first.
    std::unique_ptr<CZentrelView> second = openToolView(org.Model(), org.FirstSubChart().Get());
    sideBySide(*view, *second);
    // A free text inserted through the model on empty chart space of the first window: a
    // spot whose text would cover no element.
    const QPoint space = emptySpot(*view, kFreeTextSize);
    ASSERT_GE(space.x(), 0) << "no empty space for the text";
    ASSERT_TRUE(insertFreeText(org, *view, space));
    ASSERT_EQ(floatingOf(*view).size(), 1u);
    const CDRect home = CObjTrace(floatingOf(*view).front()).Rect();

    struct Row
    {
        const char *name;
        Qt::KeyboardModifiers held;
        std::size_t objects; ///< after the drop
        const char *step;
    };
    const Row rows[] = {
        {"let go without Ctrl: moved", Qt::NoModifier, 1, "Move floating object(s)"},
        {"let go with Ctrl: copied", Qt::ControlModifier, 2, "Paste floating object(s)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const long steps = org.UndoCount();
        const QPoint from = selectDeviceRect(*view, floatingOf(*view).front()).center();
        ASSERT_EQ(selectHitAt(*view, from).element, floatingOf(*view).front());
        selectClick(*view, from);
        const QPoint onto = second->viewport()->rect().center();
        const QPoint global = second->viewport()->mapToGlobal(onto);
        const QPoint outside = view->viewport()->mapFromGlobal(global);
        const QPoint start = from + QPoint(QApplication::startDragDistance() + 2, 0);
        // Where the pointer was pressed and let go, in chart units, as the windows stand.
        CDPoint dropped(onto.x(), onto.y()), pressed(from.x(), from.y());
        second->DPtoABS(dropped);
        view->DPtoABS(pressed);
        QCursor::setPos(view->viewport()->mapToGlobal(start));
        CSelectScript script(
            {[&] {
                 QCursor::setPos(global);
                 selectMouse(*view, QEvent::MouseMove, outside, row.held);
             },
             [&] { selectMouse(*view, QEvent::MouseMove, outside, row.held); },
             [&] { selectMouse(*view, QEvent::MouseButtonRelease, outside, row.held); }});
        selectMouse(*view, QEvent::MouseButtonPress, from);
        selectMouse(*view, QEvent::MouseMove, start);
        for (int turn = 0; turn < 100 && !script.Finished(); ++turn)
            QTest::qWait(5);
        QApplication::processEvents();
        ASSERT_TRUE(script.Finished());
        ASSERT_EQ(floatingOf(*view).size(), row.objects);
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QString::fromLatin1(row.step));
        // The object (or its copy) stands where the pointer holds it in the second window.
        const CDRect placed = CObjTrace(floatingOf(*view).back()).Rect();
        EXPECT_NEAR(placed.left - dropped.x, home.left - pressed.x, 0.05);
        EXPECT_NEAR(placed.top - dropped.y, home.top - pressed.y, 0.05);
        EXPECT_NEAR(placed.Width(), home.Width(), 0.05);
        if (row.objects == 2) {
            EXPECT_EQ(CObjTrace(floatingOf(*view).front()).Rect(), home) << "the source stays";
        }
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        ASSERT_EQ(floatingOf(*view).size(), 1u) << "one Undo";
        EXPECT_EQ(CObjTrace(floatingOf(*view).front()).Rect(), home) << "back where it was";
    }
}

} // namespace kvx::test::ClipboardViewDragTest
