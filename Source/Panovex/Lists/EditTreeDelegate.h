#pragma once
// CEditTreeDelegate: draws the rows of an editable tree from the tree's own marks (selected,
// drop highlight; while a drag runs the other selected items on the button face colour, so
// that the dragged selection stays visible beside the drop target) and ends its label edits
// through the tree's hooks.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CEditTreeCtrl;

class CEditTreeDelegate : public QStyledItemDelegate
{
public:
    explicit CEditTreeDelegate(CEditTreeCtrl &tree);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    CEditTreeCtrl &m_tree;
};

} // namespace kvx
