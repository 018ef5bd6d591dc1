// The multi-selection tree: the selection by clicks, keys and the rubber band, drags and the
// picture of several items.

#include "EditTreeTestSupport.h"

#include "Panovex/Lists/EditTreeCtrlEx.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::EditTreeExTest {

using namespace EditTreeSupport;

/// The selected items in walking order, then "|" and the caret.
QString selection(CEditTreeCtrlEx &tree)
{
    QStringList names;
    for (QTreeWidgetItem *item = tree.GetFirstSelectedItem(); item;
         item = tree.GetNextSelectedItem(item))
        names << item->text(0);
    return names.join(QLatin1Char(',')) + QLatin1Char('|') +
           (tree.currentItem() ? tree.currentItem()->text(0) : QString());
}

void click(CEditTreeCtrlEx &tree, const char *text, Qt::KeyboardModifiers modifiers = {})
{
    const QPoint at = onLabel(tree, QString::fromUtf8(text));
    mouse(tree, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    mouse(tree, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

TEST(EditTreeEx, SelectsAndDragsAsTheUserMakesIt)
{
    const struct
    {
        const char *what;
        std::function<void(CEditTreeCtrlEx &)> act;
        const char *selected;
        const char *after;
    } cases[] = {
        {"Ctrl+click adds", [](CEditTreeCtrlEx &t) { click(t, "A1"); click(t, "B", Qt::ControlModifier); },
         "A1,B|B", "A+(A1,A2),B,C(C1)"},
        {"Ctrl+click on a selected item removes it, the caret stays",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             click(t, "B", Qt::ControlModifier);
             click(t, "A1", Qt::ControlModifier);
         },
         "B|B", "A+(A1,A2),B,C(C1)"},
        {"Shift+click over the visible items, a collapsed branch between left out",
         [](CEditTreeCtrlEx &t) {
             find(t, "A")->setExpanded(false);
             click(t, "A");
             click(t, "C", Qt::ShiftModifier);
             EXPECT_FALSE(t.IsItemSelected(find(t, "A1")));
         },
         "A,B,C|C", "A(A1,A2),B,C(C1)"},
        {"Shift+click keeps what was selected before",
         [](CEditTreeCtrlEx &t) {
             find(t, "C")->setExpanded(true);
             click(t, "C1");
             click(t, "A2", Qt::ControlModifier);
             click(t, "B", Qt::ShiftModifier);
         },
         "A2,B,C1|B", "A+(A1,A2),B,C+(C1)"},
        {"a plain click on the caret leaves it alone selected",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             click(t, "B", Qt::ControlModifier);
             click(t, "B");
         },
         "B|B", "A+(A1,A2),B,C(C1)"},
        {"Ctrl+A selects the visible items; a collapse deselects below",
         [](CEditTreeCtrlEx &t) {
             click(t, "B");
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_A, Qt::ControlModifier));
             EXPECT_EQ(t.GetSelectedCount(), 5);
             find(t, "A")->setExpanded(false);
             EXPECT_FALSE(t.IsItemSelected(find(t, "A1")));
         },
         "A,B,C|B", "A(A1,A2),B,C(C1)"},
        {"Shift+Down extends the selection",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
             QCoreApplication::sendEvent(&t, &down);
             QCoreApplication::sendEvent(&t, &down);
         },
         "A1,A2,B|B", "A+(A1,A2),B,C(C1)"},
        {"a range with one end only selects that end",
         [](CEditTreeCtrlEx &t) {
             t.SelectItems(nullptr, find(t, "A2"));
             t.SelectItems(find(t, "C"), find(t, "C"));
         },
         "A2,C|", "A+(A1,A2),B,C(C1)"},
        {"a still band keeps the selection",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             click(t, "B", Qt::ControlModifier);
             const QPoint at = rightOf(t, "A2");
             mouse(t, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
             EXPECT_TRUE(t.IsTrackingBand());
             mouse(t, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
             EXPECT_FALSE(t.IsTrackingBand());
         },
         "A1,B|B", "A+(A1,A2),B,C(C1)"},
        {"a band from empty space selects what it touches",
         [](CEditTreeCtrlEx &t) {
             click(t, "A");
             const QPoint from(1, t.viewport()->height() - 5);
             const QPoint to(250, onLabel(t, "A1").y());
             mouse(t, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
             mouse(t, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
             mouse(t, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
         },
         "A1,A2,B,C|A1", "A+(A1,A2),B,C(C1)"},
        {"a parent and its child move once",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             click(t, "A", Qt::ControlModifier);
             drag(t, onLabel(t, "A"), below(t), Qt::LeftButton);
         },
         "A|A", "B,C(C1),A(A1,A2)"},
        {"dropped after an item they arrive in reverse",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             click(t, "A2", Qt::ControlModifier);
             drag(t, onLabel(t, "A2"), onLabel(t, "B", 4), Qt::LeftButton);
         },
         "A2|A2", "A,B,A2,A1,C(C1)"},
        {"dropped inside an item they keep their order",
         [](CEditTreeCtrlEx &t) {
             click(t, "A1");
             click(t, "A2", Qt::ControlModifier);
             drag(t, onLabel(t, "A2"), rightOf(t, "B"), Qt::LeftButton);
         },
         "A2|A2", "A,B+(A1,A2),C(C1)"},
        {"Delete takes every selected item",
         [](CEditTreeCtrlEx &t) {
             click(t, "A2");
             click(t, "C", Qt::ControlModifier);
             EXPECT_FALSE(t.CanEditLabel(find(t, "C")));
             EXPECT_FALSE(t.HandleKeyDown(Qt::Key_Insert, Qt::NoModifier)) << "no insertion";
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_Delete, Qt::NoModifier));
         },
         "", "A+(A1),B"},
    };
    for (const auto &c : cases) {
        CEditTreeCtrlEx tree;
        fill(tree);
        c.act(tree);
        QString seen = selection(tree);
        if (QString::fromUtf8(c.selected).isEmpty())
            seen = QString();
        EXPECT_EQ(seen.toStdString(), c.selected) << c.what;
        EXPECT_EQ(shape(tree).toStdString(), c.after) << c.what;
    }
}

TEST(EditTreeEx, ThePictureOfSeveralItemsIsOneLineEachOnWhite)
{
    CEditTreeCtrlEx tree;
    fill(tree);
    click(tree, "A1");
    const QPixmap one = tree.CreateDragImageEx();
    EXPECT_EQ(one.size(), tree.CreateDragImage(find(tree, "A1")).size()) << "one: its own picture";
    click(tree, "B", Qt::ControlModifier);
    const QImage two = tree.CreateDragImageEx().toImage();
    const QFontMetrics metrics(tree.font());
    EXPECT_EQ(two.height(), 2 * (metrics.height() + 2));
    EXPECT_EQ(two.width(), std::max(metrics.horizontalAdvance(QStringLiteral("A1")),
                                    metrics.horizontalAdvance(QStringLiteral("B"))) + 16 + 2);
    EXPECT_EQ(two.pixelColor(0, 0), QColor(Qt::white));
    const int line = metrics.height() + 2;
    EXPECT_EQ(two.pixelColor(8, 1 + metrics.height() / 2), QColor(Qt::blue)) << "A1's icon";
    EXPECT_NE(two.pixelColor(8, line + 1 + metrics.height() / 2), QColor(Qt::blue)) << "B has none";

    tree.DisplayContextMenu(tree.viewport()->mapToGlobal(onLabel(tree, "B")));
    ASSERT_NE(tree.OpenMenu(), nullptr);
    QAction *none = entry(tree.OpenMenu(), QStringLiteral("Select None"));
    ASSERT_NE(none, nullptr);
    ASSERT_NE(entry(tree.OpenMenu(), QStringLiteral("Select All")), nullptr);
    none->trigger();
    EXPECT_EQ(tree.GetSelectedCount(), 0);
}

} // namespace kvx::test::EditTreeExTest
