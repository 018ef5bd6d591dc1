// Charts dropped into a chart view, as the toolkit hands a drag's events to the view's drawing
// area (offscreen there is no real drag: the events are made with prepared data): a chart of
// another document dropped on a box is pasted below it as a copy; boxes dragged from a view of
// the same chart move below the box ("Move boxes"), with Ctrl held they are copied ("Paste");
// a drop onto a dragged box, onto empty space or of damaged data is refused and changes
// nothing, so that the drag's source keeps what it offered.

#include "EditingToolsSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "ModelChangeSupport.h"

#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/View/ChartDropHandler.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ClipboardDropTest {

using modelchanges::NewestUndoName;

CZTBox *boxOf(CZentrelView &view, CPosition *position)
{
    auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
    return box && !dynamic_cast<CZTMRBInnerBox *>(box) ? box : nullptr;
}

/// The centre of the box in the view's drawing area; (-1,-1) when the view does not show it.
QPoint centreOf(CZentrelView &view, CPosition *position)
{
    CZTBox *box = boxOf(view, position);
    if (!box)
        return {-1, -1};
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
    return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

void selectOnly(CZentrelView &view, const std::vector<CPosition *> &positions)
{
    CZTElementList list;
    for (CPosition *position : positions)
        if (CZTBox *box = boxOf(view, position))
            list.AddTail(box);
    view.SelectElements(list, true);
}

std::set<CPosition *> childrenOf(CPosition *box)
{
    std::set<CPosition *> children;
    for (const XPtr<CPosition> &child : box->Children())
        if (child && !child->IsDeleted())
            children.insert(child.Get());
    return children;
}

/// What the view's drawing area did with a drag of `data` from `source` entering and dropped
/// at `point`: the drop's action, Qt::IgnoreAction when refused.
struct SDragResult
{
    Qt::DropAction offered;
    Qt::DropAction dropped;
};

/// A drag the toolkit hands to the view's drawing area (its source, which the toolkit knows
/// only for a drag it runs, none); without `source`, through the handler of a view of its own
/// that hears the drag's source, as the view's handler does for a real drag.
SDragResult dragInto(CZentrelView &view, CZTModel &model, const QMimeData *data,
                     const QPoint &point, Qt::KeyboardModifiers held, QObject *source)
{
    SDragResult result{Qt::IgnoreAction, Qt::IgnoreAction};
    if (source) {
        CChartDropHandler handler(view, &model);
        result.offered = handler.Effect(data, point, held, source);
        const CChartDropHandler::EDrop done = handler.Drop(data, point, held, source);
        result.dropped = done == CChartDropHandler::EDrop::Moved    ? Qt::MoveAction
                         : done == CChartDropHandler::EDrop::Copied ? Qt::CopyAction
                                                                     : Qt::IgnoreAction;
        return result;
    }
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    if (enter.isAccepted())
        result.offered = enter.dropAction();
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    if (drop.isAccepted())
        result.dropped = drop.dropAction();
    return result;
}

class ClipboardDrop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(other.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        second = openToolView(org.Model(), org.FirstSubChart().Get());
        otherView = openToolView(other.Model(), other.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
    }
    /// The chart of the boxes copied in `from`, as a drag carries it.
    std::unique_ptr<QMimeData> chartOf(CZentrelView &from, COrgModel &model,
                                       const std::vector<CPosition *> &boxes)
    {
        selectOnly(from, boxes);
        if (CSelectEditCommands(&from, &model.Model()).Copy(false) !=
            CSelectEditCommands::ECopyResult::Chart)
            return nullptr;
        auto data = std::make_unique<QMimeData>();
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        for (const QString &format : copied->formats())
            data->setData(format, copied->data(format));
        return data;
    }

    CModelTestApp app;
    CDesignedOrg org{app, 20};
    CDesignedOrg other{app, 12};
    std::unique_ptr<CZentrelView> view, second, otherView;
};

TEST_F(ClipboardDrop, DropsOntoABoxCopyOrMoveAsTheirSourceAndKeysSay)
{
    struct Case
    {
        const char *name;
        bool fromSameChart;
        Qt::KeyboardModifiers held;
        Qt::DropAction action;
        const char *step;
    };
    const Case cases[] = {
        {"another document's chart", false, Qt::NoModifier, Qt::CopyAction, "Paste"},
        {"another document's chart, Ctrl held", false, Qt::ControlModifier, Qt::CopyAction,
         "Paste"},
        {"a view of the same chart", true, Qt::NoModifier, Qt::MoveAction, "Move boxes"},
        {"a view of the same chart, Ctrl held", true, Qt::ControlModifier, Qt::CopyAction,
         "Paste"},
    };
    for (const Case &c : cases) {
        CPosition *dragged = org.Box(7);
        CPosition *target = org.Box(2);
        ASSERT_NE(dragged->ParentBox(), target) << c.name;
        std::unique_ptr<QMimeData> data =
            c.fromSameChart ? chartOf(*second, org, {dragged})
                            : chartOf(*otherView, other, {other.Box(3)});
        ASSERT_NE(data, nullptr) << c.name;
        QApplication::processEvents();
        const QPoint at = centreOf(*view, target);
        ASSERT_GE(at.x(), 0) << c.name;
        const std::set<CPosition *> before = childrenOf(target);
        const long undoBefore = org.UndoCount();
        const SDragResult result =
            dragInto(*view, org.Model(), data.get(), at, c.held,
                     c.fromSameChart ? second.get() : nullptr);
        EXPECT_EQ(result.offered, c.action) << c.name;
        EXPECT_EQ(result.dropped, c.action) << c.name;
        EXPECT_EQ(org.UndoCount(), undoBefore + 1) << c.name;
        EXPECT_EQ(NewestUndoName(*org.project), QString::fromLatin1(c.step)) << c.name;
        const std::set<CPosition *> after = childrenOf(target);
        EXPECT_EQ(after.size(), before.size() + 1) << c.name;
        if (c.action == Qt::MoveAction)
            EXPECT_TRUE(after.count(dragged)) << c.name << ": the box itself moved";
        else
            EXPECT_FALSE(dragged->IsDeleted()) << c.name;
        ASSERT_TRUE(org.Model().Undo()) << c.name;
        EXPECT_EQ(childrenOf(target), before) << c.name << ": one step";
        QApplication::processEvents();
    }
}

TEST_F(ClipboardDrop, RefusedDropsChangeNothing)
{
    CPosition *dragged = org.Box(7);
    std::unique_ptr<QMimeData> own = chartOf(*second, org, {dragged});
    ASSERT_NE(own, nullptr);
    auto damaged = std::make_unique<QMimeData>();
    damaged->setData(CZentrelDocBase::m_cfChart,
                     own->data(CZentrelDocBase::m_cfChart).left(200));
    // Data of a kind no chart takes (text dropped onto a box goes into its field).
    auto text = std::make_unique<QMimeData>();
    text->setData(QStringLiteral("application/x-unknown"), QByteArray("bytes"));
    QApplication::processEvents();
    const QPoint onTarget = centreOf(*view, org.Box(2));
    const QPoint onItself = centreOf(*view, dragged);
    ASSERT_GE(onTarget.x(), 0);
    ASSERT_GE(onItself.x(), 0);
    struct Case
    {
        const char *name;
        const QMimeData *data;
        QPoint at;
        QObject *source;
        bool offered;
    };
    const Case cases[] = {
        {"onto the dragged box itself", own.get(), onItself, second.get(), true},
        {"onto empty chart space", own.get(), QPoint(2, 2), second.get(), false},
        {"damaged chart data", damaged.get(), onTarget, nullptr, true},
        {"no chart at all", text.get(), onTarget, nullptr, false},
    };
    for (const Case &c : cases) {
        zt::test::RecordingPrompter prompter;
        const long undoBefore = org.UndoCount();
        const std::set<CPosition *> before = childrenOf(org.Box(2));
        const SDragResult result =
            dragInto(*view, org.Model(), c.data, c.at, Qt::NoModifier, c.source);
        EXPECT_EQ(result.offered != Qt::IgnoreAction, c.offered) << c.name;
        EXPECT_EQ(result.dropped, Qt::IgnoreAction) << c.name << ": the source keeps its boxes";
        EXPECT_EQ(org.UndoCount(), undoBefore) << c.name;
        EXPECT_EQ(childrenOf(org.Box(2)), before) << c.name;
        EXPECT_FALSE(dragged->IsDeleted()) << c.name;
        const std::vector<zt::test::RecordingPrompter::Prompt> told = prompter.Prompts();
        if (c.at == onItself) {
            ASSERT_EQ(told.size(), 1u) << c.name << ": once for the box";
            EXPECT_EQ(told.front().text, QStringLiteral("Can't move position to itself"));
            EXPECT_EQ(told.front().icon, zt::platform::MB_ICONERROR);
        } else {
            EXPECT_TRUE(told.empty()) << c.name;
        }
    }
}

TEST_F(ClipboardDrop, TheBoxesDroppedWithOneOfThemAsTargetMoveButThatOneIsToldOnce)
{
    zt::test::RecordingPrompter prompter;
    CPosition *target = org.Box(2);
    CPosition *moved = org.Box(7);
    ASSERT_NE(moved->ParentBox(), target);
    std::unique_ptr<QMimeData> data = chartOf(*second, org, {moved, target});
    ASSERT_NE(data, nullptr);
    QApplication::processEvents();
    const QPoint at = centreOf(*view, target);
    const long undoBefore = org.UndoCount();
    const SDragResult result =
        dragInto(*view, org.Model(), data.get(), at, Qt::NoModifier, second.get());
    EXPECT_EQ(result.dropped, Qt::MoveAction);
    EXPECT_EQ(org.UndoCount(), undoBefore + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Move boxes"));
    EXPECT_EQ(moved->ParentBox(), target) << "the other box went below it";
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().text, QStringLiteral("Can't move position to itself"));
}

/// The place of `box` among its manager's subordinates; -1 without a manager.
int placeAmongSiblings(CPosition *box)
{
    CPosition *manager = box->ParentBox();
    if (!manager)
        return -1;
    int at = 0;
    for (const XPtr<CPosition> &child : manager->Children()) {
        if (!child || child->IsDeleted())
            continue;
        if (child.Get() == box)
            return at;
        ++at;
    }
    return -1;
}

TEST_F(ClipboardDrop, BoxesDroppedNearAnEdgeOfABoxGoBesideItAndInItsMiddleBelowIt)
{
    struct Case
    {
        const char *name;
        double along;   ///< where along the axis siblings follow each other, 0 to 1
        int placeShift; ///< the dragged box's place next to the target's; 0 for below it
    };
    const Case cases[] = {
        {"its leading edge: before it", 0.1, 0},
        {"its middle: below it", 0.5, 0},
        {"its trailing edge: after it", 0.9, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPosition *dragged = org.Box(7);
        CPosition *target = org.Box(3);
        ASSERT_NE(target->ParentBox(), nullptr);
        ASSERT_NE(dragged->ParentBox(), target);
        std::unique_ptr<QMimeData> data = chartOf(*second, org, {dragged});
        ASSERT_NE(data, nullptr);
        QApplication::processEvents();
        CZTBox *box = boxOf(*view, target);
        ASSERT_NE(box, nullptr);
        const CZTBoxDropRules rules(*box);
        ASSERT_TRUE(rules.IsInsertBeforeEnable() && rules.IsInsertAfterEnable() &&
                    rules.IsInsertAsChildEnable());
        const CDRect rect = box->GetRect(false);
        const bool across = rules.IsHorizontalBeforeAfter();
        const double x = across ? rect.left + rect.Width() * c.along : rect.CenterPoint().x;
        const double y = across ? rect.CenterPoint().y : rect.top + rect.Height() * c.along;
        CDPoint chartPoint(x, y);
        view->ABStoDP(chartPoint);
        const QPoint at(int(chartPoint.x), int(chartPoint.y));
        const long undoBefore = org.UndoCount();
        const SDragResult result =
            dragInto(*view, org.Model(), data.get(), at, Qt::NoModifier, second.get());
        EXPECT_EQ(result.dropped, Qt::MoveAction);
        ASSERT_EQ(org.UndoCount(), undoBefore + 1);
        EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Move boxes"));
        if (c.along == 0.5) {
            EXPECT_EQ(dragged->ParentBox(), target);
        } else {
            EXPECT_EQ(dragged->ParentBox(), target->ParentBox()) << "beside it";
            EXPECT_EQ(placeAmongSiblings(dragged),
                      placeAmongSiblings(target) - 1 + c.placeShift * 2)
                << "next to it on the side dropped on";
        }
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_NE(dragged->ParentBox(), target);
        QApplication::processEvents();
    }
}

} // namespace kvx::test::ClipboardDropTest
