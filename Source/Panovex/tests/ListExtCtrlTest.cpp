// The list over the grid: styles as view settings, check boxes and their notifications, item
// records, deleting items, column widths, Space, label editing, the selected state read per
// row, and the sort a header click makes under the sort styles.

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Lists/ExtListCtrl.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ListExtCtrlTest {

using namespace nsListView;

void fill(CZTExtListCtrl &list, int rows)
{
    list.InsertColumn(0, QStringLiteral("Name"));
    for (int row = 0; row < rows; ++row)
        list.InsertItem(row, QStringLiteral("item %1").arg(row));
}

TEST(ListExtCtrl, StylesBecomeViewSettings)
{
    struct Case
    {
        unsigned styles;
        QAbstractItemView::SelectionMode selection;
        Qt::ScrollBarPolicy bars;
        bool editable;
        bool sortable;
        bool headerRow;
        const char *why;
    };
    const Case cases[] = {
        {0, QAbstractItemView::ExtendedSelection, Qt::ScrollBarAsNeeded, false, false, false,
         "no style: several areas, scroll bars"},
        {kSingleSelection, QAbstractItemView::SingleSelection, Qt::ScrollBarAsNeeded, false, false,
         false, "single selection"},
        {kNoScroll, QAbstractItemView::ExtendedSelection, Qt::ScrollBarAlwaysOff, false, false,
         false, "no scroll bars"},
        {kEditLabels | kSortDescending, QAbstractItemView::ExtendedSelection, Qt::ScrollBarAsNeeded,
         true, true, false, "editing and sorting"},
        {kNoColumnHeader, QAbstractItemView::ExtendedSelection, Qt::ScrollBarAsNeeded, false, false,
         true, "no column header: a header row of no height"},
    };
    for (const Case &c : cases) {
        CZTExtListCtrl list;
        list.PostSubclassWindow(c.styles);
        EXPECT_EQ(list.selectionMode(), c.selection) << c.why;
        EXPECT_EQ(list.verticalScrollBarPolicy(), c.bars) << c.why;
        EXPECT_EQ((list.editTriggers() & QAbstractItemView::DoubleClicked) != 0, c.editable)
            << c.why;
        EXPECT_EQ(list.horizontalHeader()->isSortIndicatorShown(), c.sortable) << c.why;
        EXPECT_EQ(list.Model().HasHeaderRow(), c.headerRow) << c.why;
        EXPECT_EQ(list.Model().HeaderRowHeight(), 0) << c.why;
        EXPECT_TRUE(list.GetStyle() & kNoColumnHeader) << c.why;
    }
}

TEST(ListExtCtrl, NoHeaderStyleShowsNoHeaderRow)
{
    CZTExtListCtrl list;
    list.PostSubclassWindow(kNoColumnHeader);
    fill(list, 2);
    list.show();
    EXPECT_TRUE(list.Model().HasHeaderRow());
    EXPECT_EQ(list.Model().HeaderRowHeight(), 0);
    EXPECT_FALSE(list.horizontalHeader()->isVisible());
    EXPECT_TRUE(list.GetStyle() & kNoColumnHeader);
}

TEST(ListExtCtrl, CheckBoxesAndTheirNotifications)
{
    CZTExtListCtrl list;
    fill(list, 3);
    QSignalSpy spy(&list, &CZTExtListCtrl::notify);
    list.SetExtendedStyle(kExCheckBoxes);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.Model().index(row, 0).data(Qt::CheckStateRole), QVariant(Qt::Unchecked))
            << row;
    EXPECT_EQ(list.InsertItem(3, QStringLiteral("later")), 3);
    EXPECT_TRUE(list.Model().index(3, 0).data(Qt::CheckStateRole).isValid())
        << "a row inserted later follows the mode";
    spy.clear();

    EXPECT_TRUE(list.SetCheck(1, true));
    ASSERT_EQ(spy.count(), 1);
    const auto notice = spy.at(0).at(0).value<CListNotify>();
    EXPECT_EQ(notice.code, kItemChanged);
    EXPECT_EQ(notice.iItem, 1);
    EXPECT_EQ(notice.iSubItem, -1);
    EXPECT_EQ(notice.uChanged, kItemState);
    EXPECT_EQ(notice.uNewState, kStateCheckBits);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));

    EXPECT_FALSE(list.SetCheck(1, true)) << "the same state again";
    EXPECT_EQ(spy.count(), 1);

    list.SetExtendedStyle(0);
    EXPECT_FALSE(list.Model().index(1, 0).data(Qt::CheckStateRole).isValid());
}

TEST(ListExtCtrl, AClickOnACheckBoxTellsTheOwnerBeforeItToggles)
{
    CZTExtListCtrl list;
    fill(list, 2);
    list.SetExtendedStyle(kExCheckBoxes);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    std::vector<bool> checkedWhenTold;
    QObject::connect(&list, &CZTExtListCtrl::notify, &list, [&](const CListNotify &notice, bool *) {
        if (notice.code == kItemChanged && notice.uNewState == kStateCheckBits)
            checkedWhenTold.push_back(list.GetCheck(notice.iItem));
    });
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualRect(list.Model().index(1, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
    ASSERT_EQ(checkedWhenTold.size(), 1u);
    EXPECT_FALSE(checkedWhenTold[0]) << "told before the toggle";
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
}

TEST(ListExtCtrl, GetItemCutsTheTextToTheBuffer)
{
    CZTExtListCtrl list;
    fill(list, 1);
    list.SetItemText(0, 0, QStringLiteral("abcde"));
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    CListItem item;
    item.mask = kItemText;
    item.pszText = buffer;
    item.cchTextMax = 4;
    EXPECT_TRUE(list.GetItem(&item));
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"abc\0", 4));
    EXPECT_FALSE(list.GetItem(nullptr));
}

TEST(ListExtCtrl, DeleteItemTellsTheOwnerWhileTheRowIsThere)
{
    CZTExtListCtrl list;
    fill(list, 3);
    list.SetItemData(1, 4711);
    struct Seen
    {
        int item;
        long data;
        int rows;
        QString text;
    };
    std::vector<Seen> seen;
    QObject::connect(&list, &CZTExtListCtrl::notify, &list, [&](const CListNotify &notice, bool *) {
        if (notice.code == kDeleteItem)
            seen.push_back({notice.iItem, notice.lParam, list.GetItemCount(),
                            list.GetItemText(notice.iItem, 0)});
    });
    EXPECT_TRUE(list.DeleteItem(1));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].item, 1);
    EXPECT_EQ(seen[0].data, 4711);
    EXPECT_EQ(seen[0].rows, 3) << "sent before the row goes";
    EXPECT_EQ(seen[0].text, QStringLiteral("item 1"));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("item 2"));
    EXPECT_FALSE(list.DeleteItem(5));
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ListExtCtrl, ColumnWidths)
{
    struct Case
    {
        int column;
        int width;
        bool answer;
        const char *why;
    };
    const Case cases[] = {
        {5, kAutoSizeUseHeader, false, "best fit of a column that is not there"},
        {1, kAutoSizeUseHeader, true, "best fit of a column that is there"},
        {2, 80, true, "a width"},
    };
    for (const Case &c : cases) {
        CZTExtListCtrl list;
        list.InsertColumn(0, QStringLiteral("A"));
        list.InsertColumn(1, QStringLiteral("B"));
        list.InsertColumn(2, QStringLiteral("C"));
        ASSERT_EQ(list.GetColumnCount(), 3);
        EXPECT_EQ(list.SetColumnWidth(c.column, c.width), c.answer) << c.why;
    }
    CZTExtListCtrl list;
    EXPECT_EQ(list.InsertColumn(0, QString()), -1) << "a null heading";
    EXPECT_EQ(list.InsertColumn(0, QStringLiteral("B")), 0);
    EXPECT_EQ(list.InsertColumn(0, QStringLiteral("A")), 0);
    QString heading;
    list.GetHeaderText(1, heading);
    EXPECT_EQ(heading, QStringLiteral("B")) << "inserted before the first";
    EXPECT_EQ(list.GetHeaderCtrl()->GetColumnCount(), 2);
}

TEST(ListExtCtrl, SpaceChangesNothing)
{
    CZTExtListCtrl list;
    fill(list, 3);
    list.SetExtendedStyle(kExCheckBoxes);
    list.show();
    list.setFocus();
    list.SetCurrentCell(1, 0, 0);
    const std::vector<QRect> before = list.SelectionAreas();
    QSignalSpy spy(&list, &CZTExtListCtrl::notify);
    QTest::keyClick(&list, Qt::Key_Space);
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_EQ(list.SelectionAreas(), before);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ListExtCtrl, TheOwnerCanStopLabelEditing)
{
    for (const bool stop : {true, false}) {
        CZTExtListCtrl list;
        list.PostSubclassWindow(kEditLabels);
        fill(list, 2);
        list.show();
        int begins = 0;
        QObject::connect(&list, &CZTExtListCtrl::notify, &list,
                         [&](const CListNotify &notice, bool *answer) {
                             if (notice.code == kBeginLabelEdit) {
                                 ++begins;
                                 EXPECT_EQ(notice.iItem, 1);
                                 *answer = stop;
                             }
                         });
        QWidget *editor = list.EditLabel(1);
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(editor == nullptr, stop) << "stopped: " << stop;
        EXPECT_EQ(list.viewport()->findChild<QLineEdit *>() != nullptr, !stop);
        EXPECT_EQ(list.GetEditControl(), editor);
    }
}

TEST(ListExtCtrl, RowsInsideASelectedAreaReadAsSelected)
{
    CZTExtListCtrl list;
    fill(list, 8);
    list.selectionModel()->select(
        QItemSelection(list.Model().index(2, 0), list.Model().index(4, 0)),
        QItemSelectionModel::Select);
    EXPECT_TRUE(list.SetItemState(6, kStateSelected, kStateSelected));
    struct Case
    {
        int row;
        unsigned state;
    };
    for (const Case &c : {Case{1, 0}, Case{2, kStateSelected}, Case{3, kStateSelected},
                          Case{4, kStateSelected}, Case{5, 0}, Case{6, kStateSelected}})
        EXPECT_EQ(list.GetItemState(c.row, kStateSelected), c.state) << "row " << c.row;
    EXPECT_EQ(list.GetSelectedCount(), 4) << "rows, not areas";
    std::vector<int> walk;
    for (int at = list.GetNextItem(-1, kNextSelected); at >= 0;
         at = list.GetNextItem(at, kNextSelected))
        walk.push_back(at);
    EXPECT_EQ(walk, (std::vector<int>{2, 3, 4, 6}));
    EXPECT_EQ(list.GetNextItem(-1, 0), -1) << "other flags";

    EXPECT_TRUE(list.SetItemState(3, 0, kStateSelected));
    EXPECT_EQ(list.GetItemState(3, kStateSelected), 0u);
    EXPECT_EQ(list.GetItemState(4, kStateSelected), kStateSelected);
    EXPECT_EQ(list.GetSelectedCount(), 3);
}

TEST(ListExtCtrl, CutMarkAndItemRecords)
{
    CZTExtListCtrl list;
    fill(list, 2);
    std::u16string text = u"new";
    CListItem item;
    item.mask = kItemText | kItemData | kItemState;
    item.iItem = 1;
    item.pszText = text.data();
    item.cchTextMax = 4;
    item.lParam = 99;
    item.state = kStateCut;
    item.stateMask = kStateCut;
    EXPECT_TRUE(list.InsertItem(&item));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("new"));
    EXPECT_EQ(list.GetItemData(1), 99);
    EXPECT_EQ(list.GetItemState(1, kStateCut), kStateCut);
    EXPECT_EQ(list.GetItemState(2, kStateCut), 0u);
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("item 1"));
}


namespace {

/// A shown list of the given styles with a name and a count column and three items, each with
/// its own item data.
struct CSortedList
{
    CZTExtListCtrl list;
    explicit CSortedList(unsigned styles)
    {
        list.PostSubclassWindow(styles, kExFullRowSelect);
        list.InsertColumn(0, QStringLiteral("Name"), 0, 90);
        list.InsertColumn(1, QStringLiteral("Count"));
        const struct
        {
            const char *name;
            const char *count;
            long data;
        } items[] = {{"carl", "3", 30}, {"Anna", "10", 10}, {"bert", "2", 20}};
        for (int row = 0; row < 3; ++row) {
            list.InsertItem(row, QLatin1String(items[row].name));
            list.SetItemText(row, 1, QLatin1String(items[row].count));
            list.SetItemData(row, items[row].data);
        }
        list.resize(300, 200);
        list.show();
    }

    void clickHeader(int column)
    {
        QHeaderView *header = list.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    /// Each row as "name/count/data".
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back((list.GetItemText(row, 0) + u'/' + list.GetItemText(row, 1) + u'/' +
                           QString::number(list.GetItemData(row)))
                              .toStdString());
        return out;
    }
};

} // namespace

// A header click sorts the items by that column's text (numbers as numbers, without regard to
// case), each item with its sub-items and data; a second click on the same column reverses the
// order. The arrow shows the order the items are in.
TEST(ListExtCtrl, AHeaderClickSortsTheItems)
{
    using Rows = std::vector<std::string>;
    struct Case
    {
        unsigned style;
        std::vector<int> clicks;
        Rows rows;
        Qt::SortOrder arrow;
        const char *why;
    };
    const Case cases[] = {
        {kSortAscending, {0}, {"Anna/10/10", "bert/2/20", "carl/3/30"}, Qt::AscendingOrder,
         "by name"},
        {kSortAscending, {0, 0}, {"carl/3/30", "bert/2/20", "Anna/10/10"}, Qt::DescendingOrder,
         "the same column again"},
        {kSortAscending, {0, 1}, {"bert/2/20", "carl/3/30", "Anna/10/10"}, Qt::AscendingOrder,
         "by count, as numbers"},
        {kSortDescending, {1}, {"Anna/10/10", "carl/3/30", "bert/2/20"}, Qt::DescendingOrder,
         "the descending style's first click"},
        {kSortDescending, {1, 1}, {"bert/2/20", "carl/3/30", "Anna/10/10"}, Qt::AscendingOrder,
         "and its second"},
    };
    for (const Case &c : cases) {
        CSortedList sorted(c.style);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sorted.list)) << c.why;
        ASSERT_TRUE(sorted.list.horizontalHeader()->isVisible()) << c.why;
        EXPECT_EQ(sorted.list.horizontalHeader()->sortIndicatorSection(), -1)
            << "no arrow before a sort: " << c.why;
        for (int column : c.clicks)
            sorted.clickHeader(column);
        EXPECT_EQ(sorted.rows(), c.rows) << c.why;
        EXPECT_EQ(sorted.list.horizontalHeader()->sortIndicatorSection(), c.clicks.back()) << c.why;
        EXPECT_EQ(sorted.list.horizontalHeader()->sortIndicatorOrder(), c.arrow) << c.why;
    }

    // Without a sort style a header click changes nothing.
    CSortedList plain(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.list));
    plain.clickHeader(0);
    EXPECT_EQ(plain.rows(), (Rows{"carl/3/30", "Anna/10/10", "bert/2/20"}));
}

// The selected item stays selected where the sort takes it, and the owner reads it there.
TEST(ListExtCtrl, TheSelectionTravelsWithItsItems)
{
    CSortedList sorted(kSortAscending);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sorted.list));
    ASSERT_TRUE(sorted.list.SetItemState(0, kStateSelected, kStateSelected)); // carl
    sorted.clickHeader(0);
    ASSERT_EQ(sorted.list.GetItemText(2, 0), QStringLiteral("carl"));
    EXPECT_EQ(sorted.list.GetItemState(2, kStateSelected), kStateSelected);
    EXPECT_EQ(sorted.list.GetItemState(0, kStateSelected), 0u);
    EXPECT_EQ(sorted.list.GetNextItem(-1, kNextSelected), 2);
    EXPECT_EQ(sorted.list.GetNextItem(2, kNextSelected), -1);
    EXPECT_EQ(sorted.list.GetSelectedCount(), 1);
    EXPECT_EQ(sorted.list.SelectionAreas().size(), 1u);
    EXPECT_EQ(sorted.list.SelectionAreas().front().top(), 2);
}

} // namespace kvx::test::ListExtCtrlTest
