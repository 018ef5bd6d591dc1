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

QSize CTreeCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_view)
        size.setHeight(m_view->DataRowHeight());
    return size;
}

void CTreeCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The column's field style (a link column italic, underlined and blue) and alignment.
    QFont font;
    QColor colour;
    if (!m_view)
        return;
    option->displayAlignment = m_view->ColumnAlignment(index.column(), false);
    if (!m_view->ColumnLook(index.column(), font, colour))
        return;
    option->font = font;
    option->fontMetrics = QFontMetrics(font);
    option->palette.setColor(QPalette::Text, colour);
}

} // namespace kvx
