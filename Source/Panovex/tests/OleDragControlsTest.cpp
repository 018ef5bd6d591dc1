// The drag lists and trees: the record a drag carries, byte for byte; drops as another
// process writes them, handed to the controllers' hooks; blocks whose count lies refused.

#include "Panovex/Lists/ListDragController.h"
#include "Panovex/Lists/TreeDragController.h"
#include "Panovex/Lists/XOleDragListCtrl.h"
#include "Panovex/Lists/XOleDragTreeCtrl.h"
#include "Panovex/Panels/ZTPanelListCtrl.h"
#include "Panovex/Transfer/DragInfoRecord.h"
#include "Panovex/Transfer/XDropTarget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/resource.h>

namespace kvx::test::OleDragControlsTest {

/// A list controller of the kind the program's lists derive: it notes what reaches its hooks.
class NotingListController final : public CDragController
{
public:
    using CDragController::CDragController;
    bool moveItems(CXOleDragListCtrl::CDragInfo *info, QPoint) override
    {
        moved = info;
        return true;
    }
    bool addItems(CXOleDragListCtrl::CDragInfo *info, QPoint) override
    {
        added.push_back(info->data);
        return true;
    }
    CXOleDragListCtrl::CDragInfo *moved = nullptr;
    std::vector<std::vector<std::uint32_t>> added;
};

class NotingTreeController final : public CTreeDragController
{
public:
    using CTreeDragController::CTreeDragController;
    bool addItems(CXOleDragTreeCtrl::CDragInfo *info, QPoint) override
    {
        added.push_back(info->data);
        dropItems.push_back(info->dropItem);
        return true;
    }
    void onDragNone() override { ++nones; }
    std::vector<std::vector<std::uint32_t>> added;
    std::vector<QTreeWidgetItem *> dropItems;
    int nones = 0;
};

void fill(CXOleDragListCtrl &list, int rows)
{
    list.InsertColumn(0, QStringLiteral("Name"), 0, 120);
    for (int row = 0; row < rows; ++row) {
        list.InsertItem(row, QStringLiteral("Row %1").arg(row));
        list.SetItemData(row, 0x11 * (row - 1));
    }
    list.resize(200, 200);
    list.show();
}

QByteArray exampleBlock()
{
    const unsigned char bytes[] = {0x02, 0, 0, 0, 0x11, 0, 0, 0, 0x0A, 0, 0, 0, 0x14, 0, 0, 0,
                                   0x02, 0, 0x11, 0, 0, 0, 0x44, 0, 0, 0};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

/// Enters, moves over and drops on the widget's viewport; answers the drop's action, or
/// IgnoreAction when the drop was refused.
struct DragAnswers
{
    bool enterTaken = false;
    Qt::DropAction over = Qt::IgnoreAction;
    bool overTaken = false;
    Qt::DropAction drop = Qt::IgnoreAction;
    bool dropTaken = false;
};

DragAnswers dragOnto(QWidget &viewport, const QMimeData &data, QPoint point)
{
    DragAnswers answers;
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &enter);
    answers.enterTaken = enter.isAccepted();
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &move);
    answers.overTaken = move.isAccepted();
    answers.over = move.dropAction();
    QDropEvent drop(QPointF(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &drop);
    answers.dropTaken = drop.isAccepted();
    answers.drop = drop.dropAction();
    return answers;
}

TEST(OleDragList, TheRecordOfADragIsTheListFormatByteForByte)
{
    CXOleDragListCtrl list;
    fill(list, 6);
    list.SetItemData(2, 0x11);
    list.SetItemData(5, 0x44);
    list.SelectItem(2);
    list.SelectItem(5);
    CXOleDragListCtrl::CDragInfo info(list, 2, QPoint(10, 20));
    EXPECT_TRUE(list.isMyDrag());
    EXPECT_EQ(info.Serialize(), exampleBlock());
    EXPECT_FALSE(info.single);
    CXOleDragListCtrl::CDragInfo read;
    ASSERT_TRUE(read.Load(exampleBlock() + QByteArray("trailing")));
    EXPECT_EQ(read.startRow, 2);
    EXPECT_EQ(read.start, QPoint(10, 20));
    EXPECT_EQ(read.data, (std::vector<std::uint32_t>{0x11, 0x44}));
    EXPECT_EQ(CXOleDragListCtrl::getClipboardFormat(),
              QStringLiteral("application/x-cxoledraglistctrl-format"));
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(OleDragList, ACountTheBlockCannotHoldReservesNothingForIt)
{
    // The block says 268 million values (a gigabyte) follow and holds two of them.
    const QByteArray block =
        exampleBlock().left(16) + QByteArray::fromHex("ffff00000010") + QByteArray(8, '\0');
    const long before = peakKilobytes();
    CDragInfoRecord record;
    EXPECT_EQ(CDragInfoRecord::Read(block, record), CDragInfoRecord::ERead::CutShort);
    EXPECT_TRUE(record.data.empty());
    EXPECT_LT(peakKilobytes() - before, 128 * 1024) << "nothing reserved for the count";
}

TEST(OleDragList, OwnRowsMoveAndAnotherListsRowsCopy)
{
    CXOleDragListCtrl source;
    CXOleDragListCtrl other;
    fill(source, 4);
    fill(other, 3);
    auto *own = new NotingListController(&source, false);
    auto *theirs = new NotingListController(&other, false);
    source.setDragController(own);
    other.setDragController(theirs);
    ASSERT_TRUE(source.RegisterDragDrop());
    ASSERT_TRUE(other.RegisterDragDrop());
    EXPECT_TRUE(source.RegisterDragDrop()) << "registered once, remembered";
    source.SelectItem(1);
    source.SelectItem(3);
    CXOleDragListCtrl::CDragInfo info(source, 1, QPoint(5, 5));
    QMimeData data;
    data.setData(CXOleDragListCtrl::getClipboardFormat(), info.Serialize());

    const DragAnswers back = dragOnto(*source.viewport(), data, QPoint(20, 10));
    EXPECT_EQ(back.over, Qt::MoveAction) << "the own rows show a move";
    EXPECT_TRUE(back.dropTaken);
    EXPECT_EQ(back.drop, Qt::CopyAction) << "a drop answers a copy, so no source deletes";
    EXPECT_EQ(own->moved, &info);
    EXPECT_TRUE(own->added.empty());

    const DragAnswers away = dragOnto(*other.viewport(), data, QPoint(20, 10));
    EXPECT_EQ(away.over, Qt::CopyAction);
    EXPECT_TRUE(away.dropTaken);
    ASSERT_EQ(theirs->added.size(), 1u);
    EXPECT_EQ(theirs->added[0], (std::vector<std::uint32_t>{0, 0x22}));
    EXPECT_EQ(theirs->moved, nullptr);
    EXPECT_EQ(other.GetDropHighlightedRow(), -1) << "the highlight goes with the drop";
}

TEST(OleDragList, DropsThatAreNotTakenReachNoHook)
{
    const struct
    {
        const char *what;
        bool onlySource;
        bool ownFormat;
        QByteArray block;
    } cases[] = {
        {"a foreign format", false, false, QByteArray("text")},
        {"a list that is only a source", true, true, exampleBlock()},
        {"a count past the block's end", false, true, exampleBlock().left(22)},
        {"a long count of a billion values", false, true,
         exampleBlock().left(16) + QByteArray::fromHex("ffff00000040") + QByteArray(8, '\0')},
        {"the mark of a 64-bit count", false, true,
         exampleBlock().left(16) + QByteArray::fromHex("ffffffffffff")},
        {"a header cut short", false, true, exampleBlock().left(9)},
    };
    for (const auto &c : cases) {
        CXOleDragListCtrl list;
        fill(list, 3);
        auto *controller = new NotingListController(&list, c.onlySource);
        list.setDragController(controller);
        list.RegisterDragDrop();
        QMimeData data;
        data.setData(c.ownFormat ? CXOleDragListCtrl::getClipboardFormat()
                                 : QStringLiteral("text/plain"),
                     c.block);
        const DragAnswers answers = dragOnto(*list.viewport(), data, QPoint(20, 10));
        EXPECT_FALSE(answers.dropTaken) << c.what;
        EXPECT_TRUE(controller->added.empty()) << c.what;
        EXPECT_EQ(controller->moved, nullptr) << c.what;
    }
}

TEST(OleDragList, TheDropHighlightFollowsTheRowUnderTheCursor)
{
    CXOleDragListCtrl list;
    fill(list, 5);
    list.setDragController(new NotingListController(&list, false));
    list.RegisterDragDrop();
    QMimeData data;
    data.setData(CXOleDragListCtrl::getClipboardFormat(), exampleBlock());
    const int rowHeight = list.visualRect(list.model()->index(1, 0)).top() -
                          list.visualRect(list.model()->index(0, 0)).top();
    ASSERT_GT(rowHeight, 0);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(10, 2), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    for (int row : {0, 2, 4}) {
        const QPoint point(10, list.visualRect(list.model()->index(row, 0)).center().y());
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &move);
        EXPECT_EQ(list.GetDropHighlightedRow(), row);
        EXPECT_EQ(list.getSelectedCount(), 0);
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(list.viewport(), &leave);
    EXPECT_EQ(list.GetDropHighlightedRow(), -1);
}

TEST(OleDragList, RowsGoByTheirData)
{
    CXOleDragListCtrl list;
    fill(list, 5); // data 0xFFFFFFEF, 0, 0x11, 0x22, 0x33
    EXPECT_FALSE(list.SelectItem(7));
    EXPECT_EQ(list.RemoveDragInfoItems(), 0) << "no drag";
    list.SelectItem(3);
    {
        CXOleDragListCtrl::CDragInfo info(list, 3, QPoint());
        EXPECT_EQ(list.RemoveDragInfoItems(), 1);
        EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("Row 4"));
    }
    EXPECT_FALSE(list.isMyDrag()) << "the record leaves the list as it ends";
    EXPECT_EQ(list.RemoveNullDataItems(), 1);
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST(OleDragList, ThePredefinedPictureIsASmallChartOnClear)
{
    CXOleDragListCtrl list;
    fill(list, 1);
    const QImage picture = list.createPreDefinedImage(0).toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << "white is clear";
    EXPECT_EQ(picture.pixelColor(11, 3).rgb(), QColor(0, 51, 153).rgb()) << "the manager's box";
    EXPECT_EQ(picture.pixelColor(1, 21).rgb(), QColor(0, 51, 153).rgb()) << "the first of three";
}

TEST(OleDragList, ThePictureOfSeveralRowsIsTheirRowsOnTheClearMask)
{
    CXOleDragListCtrl list;
    fill(list, 5);
    list.SelectItem(1);
    list.SelectItem(3);
    const QRect first = list.visualRect(list.model()->index(1, 0));
    const QRect last = list.visualRect(list.model()->index(3, 0));
    QPoint hot;
    const QImage picture = list.CreateDragImageEx(&hot).toImage();
    EXPECT_EQ(picture.size(), (first | last).size());
    EXPECT_EQ(hot, list.viewport()->mapFromGlobal(QCursor::pos()) - first.topLeft())
        << "no drag of this list: the cursor's place";
    const int between = (first.bottom() + last.top()) / 2 - first.top();
    EXPECT_EQ(picture.pixelColor(first.width() / 2, between).alpha(), 0) << "row 2 is not in it";
    EXPECT_NE(picture.pixelColor(2, first.height() / 2).alpha(), 0) << "row 1 is";
}

TEST(OleDragList, ThePanelListIsADragListKeepingItsColours)
{
    CZTPanelListCtrl list;
    fill(list, 2);
    list.setDragController(new NotingListController(&list, false));
    EXPECT_TRUE(list.RegisterDragDrop());
    EXPECT_EQ(list.GetListLinesColor(), 0xCFCAC0u);
}

/// A tree as the import pages make them: items with data, three levels.
void fill(CXOleDragTreeCtrl &tree)
{
    for (int top = 0; top < 2; ++top) {
        auto *item = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Top %1").arg(top)));
        CEditTreeCtrl::SetItemData(item, 100 + top);
        for (int child = 0; child < 3; ++child) {
            auto *under = new QTreeWidgetItem(item, QStringList(QStringLiteral("Child %1").arg(child)));
            CEditTreeCtrl::SetItemData(under, 10 * (top + 1) + child);
            CEditTreeCtrl::SetItemData(new QTreeWidgetItem(under, QStringList(QStringLiteral("Leaf"))),
                                       1000 + 10 * top + child);
        }
    }
    tree.expandAll();
    tree.resize(240, 400);
    tree.show();
}

/// A tree that notes the record of each drag it starts, then runs it.
class NotingTree final : public CXOleDragTreeCtrl
{
public:
    std::vector<std::vector<std::uint32_t>> dragged;
    int escapes = 0;
    void onEscapeDrag() override { ++escapes; }

protected:
    DROPEFFECT DoDrag(CDragInfo &info) override
    {
        dragged.push_back(info.data);
        return CXOleDragTreeCtrl::DoDrag(info);
    }
};

TEST(OleDragTree, ADragWithoutCtrlOrShiftCarriesTheItemItBeganOn)
{
    NotingTree tree;
    fill(tree);
    tree.doInitController(new NotingTreeController(&tree, false));
    QTreeWidgetItem *first = tree.topLevelItem(0)->child(0);
    QTreeWidgetItem *second = tree.topLevelItem(0)->child(2);
    tree.SelectItem(first);
    tree.SelectItems(first, second); // a range of five visible items
    ASSERT_EQ(tree.GetSelectedCount(), 5);
    tree.OnBeginDrag(second, false);
    ASSERT_EQ(tree.dragged.size(), 1u);
    EXPECT_EQ(tree.dragged[0], (std::vector<std::uint32_t>{12}));
    EXPECT_FALSE(tree.isMyDrag());
    auto *controller = static_cast<NotingTreeController *>(tree.getDragController());
    EXPECT_EQ(controller->nones, 1) << "a drag that nothing took";
    EXPECT_EQ(tree.escapes, 0) << "not cancelled";
}

TEST(OleDragTree, DropsFromAnotherTreeReachAddItemsWithTheDropItem)
{
    CXOleDragTreeCtrl tree;
    fill(tree);
    auto *controller = new NotingTreeController(&tree, false);
    tree.doInitController(controller);
    EXPECT_TRUE(tree.isRegistered());
    QMimeData data;
    data.setData(CXOleDragTreeCtrl::getClipboardFormat(),
                 QByteArray::fromHex("07000000" "65000000" "01000000" "02000000" "0200"
                                     "0a000000" "0b000000"));
    long stamp = -1;
    EXPECT_TRUE(CXOleDragTreeCtrl::isOleDragTreeInfoAvailable(&data, stamp));
    EXPECT_EQ(stamp, 7);
    QTreeWidgetItem *target = tree.topLevelItem(1);
    const QPoint point = tree.visualItemRect(target).center();
    const DragAnswers answers = dragOnto(*tree.viewport(), data, point);
    EXPECT_EQ(answers.over, Qt::CopyAction);
    EXPECT_TRUE(answers.dropTaken);
    ASSERT_EQ(controller->added.size(), 1u);
    EXPECT_EQ(controller->added[0], (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(controller->dropItems[0], target);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);

    QMimeData foreign;
    foreign.setText(QStringLiteral("10"));
    EXPECT_FALSE(CXOleDragTreeCtrl::isOleDragTreeInfoAvailable(&foreign, stamp));
    EXPECT_EQ(stamp, 0);
    EXPECT_FALSE(dragOnto(*tree.viewport(), foreign, point).dropTaken);
    EXPECT_EQ(controller->added.size(), 1u);
}

TEST(OleDragTree, FindDataLooksBelowTheFirstTopItemAndLevelsCount)
{
    CXOleDragTreeCtrl tree;
    fill(tree);
    const struct
    {
        std::uint32_t data;
        QTreeWidgetItem *parent;
        QTreeWidgetItem *found;
    } cases[] = {
        {100, nullptr, nullptr}, // the first top item itself is not compared
        {11, nullptr, tree.topLevelItem(0)->child(1)},
        {1001, nullptr, tree.topLevelItem(0)->child(1)->child(0)},
        {21, nullptr, nullptr}, // under the second top item
        {21, tree.topLevelItem(1), tree.topLevelItem(1)->child(1)},
        {101, tree.topLevelItem(1), nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tree.FindData(c.data, c.parent), c.found) << c.data;
    EXPECT_EQ(tree.GetMaxLevel(nullptr, 0), 3);
    EXPECT_FALSE(tree.CanEditLabel(tree.topLevelItem(0)));
    tree.HandleKeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(tree.topLevelItemCount(), 2) << "editing is off";
}

TEST(OleDragTree, TheRightDragInsideStaysAndTheControllerScrolls)
{
    CXOleDragTreeCtrl tree;
    fill(tree);
    tree.doInitController(nullptr);
    QTreeWidgetItem *leaf = tree.topLevelItem(0)->child(0)->child(0);
    QTreeWidgetItem *target = tree.topLevelItem(1);
    QWidget *viewport = tree.viewport();
    auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    const QPoint from = tree.LabelRect(leaf).center();
    const QPoint to(tree.LabelRect(target).right() + 30, tree.LabelRect(target).center().y());
    send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, from + QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton,
         Qt::RightButton);
    for (int i = 0; i < 3; ++i)
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    ASSERT_NE(tree.OpenMenu(), nullptr) << "the drop menu of a right drag";
    QAction *move = tree.OpenMenu()->actions().value(1);
    ASSERT_NE(move, nullptr);
    move->trigger();
    EXPECT_EQ(tree.FindData(1000, tree.topLevelItem(0)), nullptr) << "gone from its place";
    ASSERT_EQ(target->childCount(), 4);
    EXPECT_EQ(CEditTreeCtrl::GetItemData(target->child(3)), 1000u) << "moved inside";

    for (int i = 0; i < 200; ++i)
        new QTreeWidgetItem(&tree, QStringList(QStringLiteral("More %1").arg(i)));
    tree.resize(240, 120);
    QCoreApplication::processEvents();
    QScrollBar *bar = tree.verticalScrollBar();
    const int before = bar->value();
    IDragController *controller = tree.getDragController();
    EXPECT_EQ(controller->doDragScroll(CDragKeys(), QPoint(5, 5)), nsDropEffect::kCopy)
        << "no scrolling during a drag";
    EXPECT_FALSE(controller->onScroll((1u << 8) | 0xFFu, 0, false));
    EXPECT_EQ(bar->value(), before);
    controller->onScroll((1u << 8) | 0xFFu, 0, true);
    EXPECT_GT(bar->value(), before) << "a step down";
}

} // namespace kvx::test::OleDragControlsTest
