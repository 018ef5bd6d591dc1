// The list whose rows are reordered by dragging, driven with the mouse as a user drags: where
// a dropped row lands (on itself, down, up, below the rows, outside the list), that every
// column, the image, the item data and the check box go with it, the picture that follows the
// cursor, that the owner hears no selection change while the drag runs, a list made without
// dragging, and the check-box clicks told to the owner after the box changed.

#include "Panovex/Grid/GridCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Lists/DragList.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::DragListTest {

using namespace nsListView;

constexpr int dragListId = 12229;

/// Five rows of three columns: row n has data 100 + n, image n % 2, texts "name n", "title n",
/// "place n", and a ticked box on row 0 and row 3.
void fillRows(CDragList &list)
{
    list.setObjectName(QString::number(dragListId));
    list.PostSubclassWindow(kShowSelectionAlways, kExFullRowSelect | kExCheckBoxes);
    list.InsertColumn(0, QStringLiteral("Name"), 0, 80);
    list.InsertColumn(1, QStringLiteral("Title"), 0, 80);
    list.InsertColumn(2, QStringLiteral("Place"), 0, 80);
    QPixmap red(12, 12), blue(12, 12);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    list.SetImageList({QIcon(red), QIcon(blue)}, 0);
    for (int row = 0; row < 5; ++row) {
        list.InsertItem(row, QStringLiteral("name %1").arg(row));
        list.SetItemText(row, 1, QStringLiteral("title %1").arg(row));
        list.SetItemText(row, 2, QStringLiteral("place %1").arg(row));
        list.SetItemData(row, 100 + row);
        list.SetCellIcon(row, 0, row % 2);
        list.SetCheck(row, row == 0 || row == 3);
    }
    list.resize(320, 260);
    list.show();
}

/// The rows' data less 100, in order.
std::vector<long> order(const CDragList &list)
{
    std::vector<long> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemData(row) - 100);
    return rows;
}

QPoint rowPoint(const CDragList &list, int row)
{
    QRect area;
    list.GetItemRect(row, &area, 0);
    return QPoint(area.left() + 60, area.center().y());
}

/// Presses on row `from`, moves in steps to `to` and releases there.
void drag(CDragList &list, int from, const QPoint &to)
{
    QWidget *area = list.viewport();
    const QPoint start = rowPoint(list, from);
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(area, start + (to - start) * step / 4);
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
}

QRect checkBoxOf(const CDragList &list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualRect(list.Model().index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
}

TEST(DragList, ADroppedRowLandsWhereTheUserLetsGo)
{
    enum EDrop { onRow, belowRows, outside };
    struct Case
    {
        int from;
        EDrop where;
        int onto;
        std::vector<long> order;
        const char *why;
    };
    const Case cases[] = {
        {2, onRow, 2, {0, 1, 2, 3, 4}, "a drop on itself changes nothing"},
        {0, onRow, 3, {1, 2, 3, 0, 4}, "downwards: just after the row dropped on"},
        {4, onRow, 1, {0, 4, 1, 2, 3}, "upwards: just before the row dropped on"},
        {1, belowRows, -1, {0, 2, 3, 4, 1}, "below the last row: to the end"},
        {0, outside, -1, {1, 2, 3, 4, 0}, "outside the list: to the end"},
    };
    for (const Case &c : cases) {
        CDragList list(true);
        fillRows(list);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QPoint to;
        if (c.where == onRow)
            to = rowPoint(list, c.onto);
        else if (c.where == belowRows)
            to = QPoint(60, list.viewport()->height() - 5);
        else
            to = QPoint(list.viewport()->width() + 80, -40);
        ASSERT_LT(rowPoint(list, 4).y() + 20, list.viewport()->height() - 5) << "room below";
        drag(list, c.from, to);
        EXPECT_FALSE(list.IsDragging()) << c.why;
        EXPECT_EQ(order(list), c.order) << c.why;
        const int landed = int(std::find(c.order.begin(), c.order.end(), c.from) - c.order.begin());
        EXPECT_EQ(list.SelectedRows(), std::vector<int>{landed}) << c.why;
    }
}

TEST(DragList, EveryColumnTheImageTheDataAndTheCheckBoxMoveWithTheRow)
{
    CDragList list(true);
    fillRows(list);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    int deletions = 0;
    QObject::connect(&list, &CZTExtListCtrl::notify, &list, [&](const CListNotify &notice, bool *) {
        deletions += notice.code == kDeleteItem;
    });
    drag(list, 0, rowPoint(list, 3)); // order 1, 2, 3, 0, 4
    drag(list, 4, rowPoint(list, 1)); // order 1, 4, 2, 3, 0
    ASSERT_EQ(order(list), (std::vector<long>{1, 4, 2, 3, 0}));
    EXPECT_EQ(deletions, 0) << "a moved row is no deleted row for the owner, who keeps its data";
    for (int row = 0; row < 5; ++row) {
        const long was = order(list)[std::size_t(row)];
        EXPECT_EQ(list.GetItemText(row, 0), QStringLiteral("name %1").arg(was));
        EXPECT_EQ(list.GetItemText(row, 1), QStringLiteral("title %1").arg(was));
        EXPECT_EQ(list.GetItemText(row, 2), QStringLiteral("place %1").arg(was));
        EXPECT_EQ(list.GetCheck(row), was == 0 || was == 3) << "row " << row;
        const CZTGridCell *cell = std::as_const(list.Model()).Cell(0, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->iconIndex, int(was % 2)) << "row " << row;
    }
}

TEST(DragList, ThePictureFollowsTheCursorAndTheOwnerHearsNoSelectionWhileDragging)
{
    CDragList list(true);
    fillRows(list);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    int changes = 0;
    QObject::connect(&list, &CZTExtListCtrl::notify, &list, [&](const CListNotify &notice, bool *) {
        if (notice.code == kItemChanged)
            ++changes;
    });
    QWidget *area = list.viewport();
    const QPoint start = rowPoint(list, 0);
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    changes = 0;
    QTest::mouseMove(area, start + QPoint(0, 4));
    QTest::mouseMove(area, rowPoint(list, 2));
    ASSERT_TRUE(list.IsDragging());
    EXPECT_FALSE(list.Dragger().IsShown()) << "hidden until the list has been repainted";
    QCoreApplication::processEvents();
    ASSERT_TRUE(list.Dragger().IsShown());
    const QLabel *picture = list.Dragger().Overlay();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->parentWidget(), area) << "laid over the rows, no window of its own";
    EXPECT_TRUE(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
    QRect first;
    list.GetItemRect(0, &first, 0);
    EXPECT_EQ(picture->pos(), rowPoint(list, 2) - (start - first.topLeft()))
        << "the point pressed stays under the cursor";
    EXPECT_EQ(area->findChildren<QLabel *>(QString::fromLatin1(CDragger::kImageName)).size(), 1)
        << "one picture, however often the cursor moved";
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{2}) << "the row under the cursor";
    QTest::mouseMove(area, rowPoint(list, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(changes, 0) << "no selection change told during the drag";
    QTest::mouseRelease(area, Qt::LeftButton, {}, rowPoint(list, 3));
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.Dragger().HasImage());
    EXPECT_EQ(list.Dragger().Overlay(), nullptr);
    EXPECT_TRUE(area->findChildren<QLabel *>(QString::fromLatin1(CDragger::kImageName)).isEmpty())
        << "the drop leaves no picture over the rows";
    EXPECT_GT(changes, 0) << "the moved row's selection is told";
    EXPECT_EQ(order(list), (std::vector<long>{1, 2, 3, 0, 4}));
}

TEST(DragList, ListWithoutDraggingNeverDragsAndCheckClicksAreToldAfterTheBoxChanged)
{
    struct Case
    {
        bool dragging;
        bool onBox;
        bool told;
        const char *why;
    };
    const Case cases[] = {
        {false, true, true, "no dragging: check clicks told all the same"},
        {true, true, true, "a dragging list tells them too"},
        {false, false, false, "a click beside the box tells nothing"},
        {true, false, false, "nor in a dragging list"},
    };
    for (const Case &c : cases) {
        CDragList list(c.dragging);
        fillRows(list);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        std::vector<std::pair<int, bool>> told;
        QObject::connect(&list, &CDragList::checkClicked, &list,
                         [&](int id) { told.emplace_back(id, list.GetCheck(1)); });
        const QPoint at = c.onBox ? checkBoxOf(list, 1).center() : rowPoint(list, 1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(told.empty()) << c.why << ": posted, not sent";
        QCoreApplication::processEvents();
        ASSERT_EQ(told.size(), c.told ? 1u : 0u) << c.why;
        if (c.told) {
            EXPECT_EQ(told[0].first, dragListId) << c.why;
            EXPECT_TRUE(told[0].second) << c.why << ": the box had changed";
        }
        if (!c.dragging) {
            drag(list, 0, rowPoint(list, 3));
            EXPECT_FALSE(list.IsDragging()) << c.why;
            EXPECT_EQ(list.Dragger().Overlay(), nullptr) << c.why;
            EXPECT_EQ(order(list), (std::vector<long>{0, 1, 2, 3, 4})) << c.why;
        }
    }
}

} // namespace kvx::test::DragListTest
