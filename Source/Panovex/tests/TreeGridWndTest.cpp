// The tree grid window: its invisible root, columns, item data, relations and that the user
// cannot edit its cells.

#include "Panovex/Lists/TreeGridWnd.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::TreeGridWndTest {

TEST(TreeGridWnd, TheFirstInsertMakesAColumnAndBothRootHandlesGiveTheRoot)
{
    CZTTreeGridWnd tree;
    EXPECT_EQ(tree.Model().columnCount(), 0);
    const HTREEITEM first = tree.InsertItem(QStringLiteral("first"), 0);
    EXPECT_EQ(tree.Model().columnCount(), 1);
    const HTREEITEM second = tree.InsertItem(QStringLiteral("second"), CZTTreeGridWnd::TVI_ROOT);
    EXPECT_EQ(tree.Model().columnCount(), 1);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(tree.GetParentItem(first), tree.GetRootItem());
    EXPECT_EQ(tree.GetParentItem(second), tree.GetRootItem());
    EXPECT_EQ(tree.GetChildItem(tree.GetRootItem()), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), second);
    EXPECT_EQ(tree.Model().rowCount(), 2);
    const HTREEITEM child = tree.InsertItem(QStringLiteral("child"), first);
    EXPECT_EQ(tree.GetParentItem(child), first);
    EXPECT_EQ(tree.ItemHasChildren(first), 1);
    EXPECT_EQ(tree.ItemHasChildren(second), 0);
    QString text;
    tree.GetItemText(child, 0, text);
    EXPECT_EQ(text, QStringLiteral("child"));
    EXPECT_EQ(tree.InsertItem(QStringLiteral("orphan"), 12345), 0u) << "an unknown parent";
}

TEST(TreeGridWnd, ItemDataIsZeroUntilSetAndGoesWithItsItem)
{
    CZTTreeGridWnd tree;
    const HTREEITEM parent = tree.InsertItem(QStringLiteral("parent"));
    const HTREEITEM child = tree.InsertItem(QStringLiteral("child"), parent);
    const HTREEITEM other = tree.InsertItem(QStringLiteral("other"));
    EXPECT_EQ(tree.GetItemData(parent), 0u);
    EXPECT_EQ(tree.SetItemData(parent, 7), 1);
    EXPECT_EQ(tree.SetItemData(child, 8), 1);
    EXPECT_EQ(tree.SetItemData(other, 9), 1);
    tree.DeleteItem(parent);
    EXPECT_EQ(tree.GetItemData(parent), 0u);
    EXPECT_EQ(tree.GetItemData(child), 0u) << "descendants go too";
    EXPECT_EQ(tree.GetItemData(other), 9u);
    EXPECT_EQ(tree.Model().rowCount(), 1);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetItemData(other), 0u);
    EXPECT_EQ(tree.Model().rowCount(), 0);
}

TEST(TreeGridWnd, NextItemCodes)
{
    CZTTreeGridWnd tree;
    const HTREEITEM a = tree.InsertItem(QStringLiteral("a"));
    const HTREEITEM b = tree.InsertItem(QStringLiteral("b"));
    const HTREEITEM c = tree.InsertItem(QStringLiteral("c"), b);
    struct Case
    {
        HTREEITEM item;
        unsigned code;
        HTREEITEM expected;
        const char *why;
    };
    const Case cases[] = {
        {b, 0, CZTTreeGridWnd::TVI_ROOT, "the invisible root, not the first item"},
        {c, 0, CZTTreeGridWnd::TVI_ROOT, "the root from anywhere"},
        {a, 1, b, "next sibling"},
        {b, 1, 0, "no next sibling"},
        {b, 2, a, "previous sibling"},
        {c, 3, b, "parent"},
        {b, 4, c, "first child"},
        {a, 4, 0, "no child"},
        {a, 9, 0, "an unknown code"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(tree.GetNextItem(k.item, k.code), k.expected) << k.why;
}

TEST(TreeGridWnd, InsertColumnAppendsUpToThePositionAt200Pixels)
{
    CZTTreeGridWnd tree;
    tree.InsertItem(QStringLiteral("a"));
    ASSERT_EQ(tree.Model().columnCount(), 1);
    EXPECT_EQ(tree.InsertColumn(3, QStringLiteral("Fourth")), 1);
    EXPECT_EQ(tree.Model().columnCount(), 4);
    EXPECT_EQ(tree.columnWidth(3), CZTTreeGridWnd::kColumnWidth);
    EXPECT_EQ(tree.Model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Fourth"));
}

TEST(TreeGridWnd, DoubleClickingAWrittenCellOpensNoEditor)
{
    CZTTreeGridWnd tree;
    const HTREEITEM item = tree.InsertItem(QStringLiteral("a"));
    tree.InsertColumn(1, QStringLiteral("Second"));
    EXPECT_EQ(tree.SetItemText(item, 1, QStringLiteral("b")), 1);
    tree.resize(500, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    for (int column : {0, 1}) {
        const QRect cell = tree.visualRect(tree.Model().IndexOf(item, column));
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(tree.viewport()->findChild<QLineEdit *>(), nullptr) << column;
    }
    tree.SelectItem(item);
    EXPECT_EQ(tree.GetSelectedItem(), item);
    QRect rect;
    EXPECT_EQ(tree.GetItemRect(item, &rect, 0), 1);
    EXPECT_GT(rect.width(), CZTTreeGridWnd::kColumnWidth);
    EXPECT_EQ(tree.GetItemRect(item, nullptr, 0), 0);
    EXPECT_EQ(tree.lineWidth(), 1);
}

} // namespace kvx::test::TreeGridWndTest
