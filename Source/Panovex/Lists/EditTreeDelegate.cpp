#include "Panovex/Lists/EditTreeDelegate.h"

#include "Panovex/Lists/EditTreeCtrl.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>

namespace kvx {

CEditTreeDelegate::CEditTreeDelegate(CEditTreeCtrl &tree)
    : QStyledItemDelegate(&tree)
    , m_tree(tree)
{}

void CEditTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem marked(option);
    QTreeWidgetItem *item = m_tree.itemFromIndex(index);
    const bool selected = m_tree.IsItemSelected(item);
    const QTreeWidgetItem *hilite = m_tree.GetDropHilightItem();
    marked.state &= ~QStyle::State_Selected;
    if (m_tree.IsDragging() && hilite && item != hilite && selected) {
        painter->fillRect(option.rect, m_tree.palette().color(QPalette::Button));
    } else if (selected || item == hilite) {
        marked.state |= QStyle::State_Selected;
    }
    QStyledItemDelegate::paint(painter, marked, index);
}

void CEditTreeDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                     const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    QTreeWidgetItem *item = m_tree.itemFromIndex(index);
    if (line && item)
        m_tree.OnEndLabelEdit(item, line->text());
}

} // namespace kvx
