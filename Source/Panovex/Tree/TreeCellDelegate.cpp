#include "Panovex/Tree/TreeCellDelegate.h"

#include "Panovex/Tree/TreeView.h"

#include <QtWidgets/QLineEdit>

namespace kvx {

CTreeCellDelegate::CTreeCellDelegate(CTreeView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{}

void CTreeCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    (void)model;
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && m_view)
        m_view->CommitCellText(index, line->text());
}

void CTreeCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_view || !m_view->IsLinkColumn(index.column()))
        return;
    option->font.setItalic(true);
    option->font.setUnderline(true);
    option->palette.setColor(QPalette::Text, QColor(0, 0, 0xFF));
}

} // namespace kvx
