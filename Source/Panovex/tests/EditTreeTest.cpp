// The editable tree and its multi-selection kind, driven by the mouse and keys as a user
// drives them: drags inside the tree, the drop menu, the context menu, the selection rules.

#include "EditTreeTestSupport.h"

#include "Panovex/Lists/DragData.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>

#include <functional>

namespace kvx::test::EditTreeTest {

using namespace EditTreeSupport;

/// A tree that keeps every label as it is.
class KeepingTree final : public CEditTreeCtrl
{
public:
    bool CanSetLabelText(HTREEITEM, const QString &) override { return false; }
};

/// Renames B by F2, typing and Enter; answers the label B's item has then.
QString renameB(CEditTreeCtrl &tree)
{
    fill(tree);
    QTreeWidgetItem *b = find(tree, QStringLiteral("B"));
    tree.SelectItem(b);
    if (!tree.HandleKeyDown(Qt::Key_F2, Qt::NoModifier))
        return QStringLiteral("no editor");
    auto *editor = tree.viewport()->findChild<QLineEdit *>();
    if (!editor)
        return QStringLiteral("no editor");
    editor->setText(QStringLiteral("Beatrice"));
    EXPECT_TRUE(tree.HandleKeyDown(Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::processEvents(); // the edit box ends its edit on its next turn
    EXPECT_FALSE(tree.IsEditing());
    return b->text(0);
}

TEST(EditTree, ARenameSetsTheLabelUnlessTheHookKeepsIt)
{
    CEditTreeCtrl tree;
    EXPECT_EQ(renameB(tree).toStdString(), "Beatrice");
    KeepingTree keeping;
    EXPECT_EQ(renameB(keeping).toStdString(), "B");
}

/// A tree whose hooks all refuse.
class RefusingTree final : public CEditTreeCtrl
{
public:
    bool CanInsertItem(HTREEITEM) override { return false; }
};

TEST(EditTree, EditsAndDragsAsTheUserMakesThem)
{
    const struct
    {
        const char *what;
        std::function<void(CEditTreeCtrl &)> act;
        const char *after;
    } cases[] = {
        {"onto itself, with the no-drop cursor",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A"), onLabel(t, "A"), Qt::LeftButton, {}, 3, false);
             const QCursor none = CEditTreeCtrl::DragCursor(CEditTreeCtrl::DropNone, false);
             EXPECT_EQ(t.viewport()->cursor().bitmap().toImage(), none.bitmap().toImage());
             EXPECT_EQ(t.viewport()->cursor().hotSpot(), QPoint(4, 2));
             mouse(t, QEvent::MouseButtonRelease, onLabel(t, "A"), Qt::LeftButton, Qt::NoButton);
         },
         "A+(A1,A2),B,C(C1)"},
        {"after an item, with the move cursor",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "C"), onLabel(t, "A2", 4), Qt::LeftButton, {}, 3, false);
             const QCursor after = CEditTreeCtrl::DragCursor(CEditTreeCtrl::DropAfter, false);
             EXPECT_EQ(t.viewport()->cursor().bitmap().toImage(), after.bitmap().toImage());
             EXPECT_EQ(t.viewport()->cursor().hotSpot(), QPoint(4, 29));
             mouse(t, QEvent::MouseButtonRelease, onLabel(t, "A2", 4), Qt::LeftButton, Qt::NoButton);
         },
         "A+(A1,A2,C(C1)),B"},
        {"onto a descendant",
         [](CEditTreeCtrl &t) { drag(t, onLabel(t, "A"), rightOf(t, "A2"), Qt::LeftButton); },
         "A+(A1,A2),B,C(C1)"},
        {"the empty area appends",
         [](CEditTreeCtrl &t) { drag(t, onLabel(t, "A1"), below(t), Qt::LeftButton); },
         "A+(A2),B,C(C1),A1"},
        {"Ctrl copies inside",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A1"), rightOf(t, "B"), Qt::LeftButton, Qt::ControlModifier);
         },
         "A+(A1,A2),B+(A1),C(C1)"},
        {"a move keeps the subtree, collapsed",
         [](CEditTreeCtrl &t) { drag(t, onLabel(t, "A"), below(t), Qt::LeftButton); },
         "B,C(C1),A(A1,A2)"},
        {"before an item",
         [](CEditTreeCtrl &t) { drag(t, onLabel(t, "C"), onLabel(t, "B", -4), Qt::LeftButton); },
         "A+(A1,A2),C(C1),B"},
        {"15 moves expand",
         [](CEditTreeCtrl &t) { drag(t, onLabel(t, "B"), onLabel(t, "C"), Qt::LeftButton, {}, 16, false); t.DragStop(); },
         "A+(A1,A2),B,C+(C1)"},
        {"14 moves do not",
         [](CEditTreeCtrl &t) { drag(t, onLabel(t, "B"), onLabel(t, "C"), Qt::LeftButton, {}, 14, false); t.DragStop(); },
         "A+(A1,A2),B,C(C1)"},
        {"the right drag's menu moves",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A2"), rightOf(t, "B"), Qt::RightButton);
             ASSERT_NE(t.OpenMenu(), nullptr);
             EXPECT_EQ(t.OpenMenu()->defaultAction()->text(), QStringLiteral("Move Here"));
             entry(t.OpenMenu(), QStringLiteral("Move Here"))->trigger();
             EXPECT_FALSE(t.IsDragging());
         },
         "A+(A1),B+(A2),C(C1)"},
        {"the right drag's menu with Ctrl, cancelled",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A2"), rightOf(t, "B"), Qt::RightButton, Qt::ControlModifier);
             ASSERT_NE(t.OpenMenu(), nullptr);
             EXPECT_EQ(t.OpenMenu()->defaultAction()->text(), QStringLiteral("Copy Here"));
             entry(t.OpenMenu(), QStringLiteral("Cancel"))->trigger();
             EXPECT_FALSE(t.IsDragging());
         },
         "A+(A1,A2),B,C(C1)"},
        {"the drop menu closed without a command ends the drag",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A2"), rightOf(t, "B"), Qt::RightButton);
             ASSERT_NE(t.OpenMenu(), nullptr);
             t.OpenMenu()->hide();
             QCoreApplication::processEvents();
             EXPECT_FALSE(t.IsDragging());
         },
         "A+(A1,A2),B,C(C1)"},
        {"a right click cancels a left drag",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A1"), below(t), Qt::LeftButton, {}, 2, false);
             ASSERT_TRUE(t.IsDragging());
             mouse(t, QEvent::MouseButtonRelease, below(t), Qt::RightButton, Qt::LeftButton);
             EXPECT_FALSE(t.IsDragging());
             mouse(t, QEvent::MouseButtonRelease, below(t), Qt::LeftButton, Qt::NoButton);
         },
         "A+(A1,A2),B,C(C1)"},
        {"Escape cancels",
         [](CEditTreeCtrl &t) {
             drag(t, onLabel(t, "A1"), below(t), Qt::LeftButton, {}, 2, false);
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_Escape, Qt::NoModifier));
             EXPECT_FALSE(t.IsDragging());
         },
         "A+(A1,A2),B,C(C1)"},
        {"F2 with the editor open",
         [](CEditTreeCtrl &t) {
             t.SelectItem(find(t, "B"));
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_F2, Qt::NoModifier));
             EXPECT_TRUE(t.IsEditing());
             EXPECT_FALSE(t.HandleKeyDown(Qt::Key_Insert, Qt::NoModifier)) << "no shortcut";
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_Escape, Qt::NoModifier));
         },
         "A+(A1,A2),B,C(C1)"},
        {"Insert and Ctrl+Insert",
         [](CEditTreeCtrl &t) {
             t.SelectItem(find(t, "B"));
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_Insert, Qt::ControlModifier));
             t.closePersistentEditor(t.currentItem());
         },
         "A+(A1,A2),B+(New Item),C(C1)"},
        {"Ctrl+Shift+S sorts the level and below",
         [](CEditTreeCtrl &t) {
             find(t, "A")->setText(0, QStringLiteral("Z"));
             find(t, "A1")->setText(0, QStringLiteral("Y"));
             t.SelectItem(find(t, "B"));
             EXPECT_TRUE(t.HandleKeyDown(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier));
         },
         "B,C(C1),Z+(A2,Y)"},
        {"the empty space's menu",
         [](CEditTreeCtrl &t) {
             mouse(t, QEvent::MouseButtonPress, below(t), Qt::RightButton, Qt::RightButton);
             mouse(t, QEvent::MouseButtonRelease, below(t), Qt::RightButton, Qt::NoButton);
             ASSERT_NE(t.OpenMenu(), nullptr);
             ASSERT_EQ(t.OpenMenu()->actions().size(), 1);
             EXPECT_EQ(t.OpenMenu()->actions()[0]->text(), QStringLiteral("Add"));
             const auto inside = t.OpenMenu()->actions()[0]->menu()->actions();
             ASSERT_EQ(inside.size(), 1);
             EXPECT_EQ(inside[0]->text(), QStringLiteral("New Root Item\tShift+INS"));
             t.OpenMenu()->hide();
         },
         "A+(A1,A2),B,C(C1)"},
    };
    for (const auto &c : cases) {
        CEditTreeCtrl tree;
        fill(tree);
        c.act(tree);
        EXPECT_EQ(shape(tree).toStdString(), c.after) << c.what;
        EXPECT_FALSE(tree.IsDragging()) << c.what;
        tree.DragStop();
    }
}

TEST(EditTree, AMovedItemKeepsItsDataAndIconAndEveryHookRefusedShowsNoMenu)
{
    CEditTreeCtrl tree;
    fill(tree);
    drag(tree, onLabel(tree, "A1"), rightOf(tree, "B"), Qt::LeftButton);
    QTreeWidgetItem *moved = find(tree, "A1");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parent(), find(tree, "B"));
    EXPECT_EQ(CEditTreeCtrl::GetItemData(moved), 7u);
    EXPECT_FALSE(moved->icon(0).isNull());
    EXPECT_EQ(tree.currentItem(), moved) << "the moved item is selected";

    RefusingTree refusing;
    fill(refusing);
    refusing.DisplayContextMenu(refusing.viewport()->mapToGlobal(below(refusing)));
    EXPECT_EQ(refusing.OpenMenu(), nullptr);
}

} // namespace kvx::test::EditTreeTest
