#pragma once
// What the editable-tree tests share: a small tree, its shape as text, and the mouse input a
// user gives it.

#include "Panovex/Lists/EditTreeCtrl.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace kvx::test::EditTreeSupport {

/// The tree as text: "A(A1,A2),B,C(C1)"; a "+" after an expanded item with children.
inline QString shape(QTreeWidgetItem *parent)
{
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *item = parent->child(i);
        QString part = item->text(0);
        if (item->childCount())
            part += (item->isExpanded() ? QStringLiteral("+(") : QStringLiteral("(")) +
                    shape(item) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

inline QString shape(QTreeWidget &tree) { return shape(tree.invisibleRootItem()); }

inline QTreeWidgetItem *find(QTreeWidget &tree, const QString &text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

/// A(A1,A2),B,C(C1), everything expanded but C; A1 has data 7 and an icon.
template <class Tree>
void fill(Tree &tree)
{
    auto *a = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("A")));
    auto *a1 = new QTreeWidgetItem(a, QStringList(QStringLiteral("A1")));
    new QTreeWidgetItem(a, QStringList(QStringLiteral("A2")));
    new QTreeWidgetItem(&tree, QStringList(QStringLiteral("B")));
    auto *c = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("C")));
    new QTreeWidgetItem(c, QStringList(QStringLiteral("C1")));
    CEditTreeCtrl::SetItemData(a1, 7);
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    a1->setIcon(0, QIcon(icon));
    a->setExpanded(true);
    tree.resize(300, 300);
    tree.show();
}

inline void mouse(CEditTreeCtrl &tree, QEvent::Type type, QPoint point, Qt::MouseButton button,
           Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *viewport = tree.viewport();
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), button, buttons,
                      modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

inline QPoint onLabel(CEditTreeCtrl &tree, const QString &text, int dy = 0)
{
    const QRect rect = tree.LabelRect(find(tree, text));
    return QPoint(rect.left() + rect.width() / 2, rect.center().y() + dy);
}

inline QPoint rightOf(CEditTreeCtrl &tree, const QString &text)
{
    const QRect rect = tree.LabelRect(find(tree, text));
    return QPoint(rect.right() + 30, rect.center().y());
}

inline QPoint below(CEditTreeCtrl &tree)
{
    return QPoint(40, tree.viewport()->height() - 10);
}

/// Presses on `from`, moves past the drag distance, then `moves` times onto `to`; releases
/// there with the modifiers unless `release` is false.
inline void drag(CEditTreeCtrl &tree, QPoint from, QPoint to, Qt::MouseButton button,
          Qt::KeyboardModifiers atRelease = Qt::NoModifier, int moves = 3, bool release = true)
{
    mouse(tree, QEvent::MouseButtonPress, from, button, button);
    mouse(tree, QEvent::MouseMove, from + QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton,
          button);
    for (int i = 0; i < moves; ++i)
        mouse(tree, QEvent::MouseMove, to, Qt::NoButton, button, atRelease);
    if (release)
        mouse(tree, QEvent::MouseButtonRelease, to, button, Qt::NoButton, atRelease);
}

inline QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction *inner = entry(action->menu(), text))
                return inner;
    }
    return nullptr;
}

} // namespace kvx::test::EditTreeSupport
