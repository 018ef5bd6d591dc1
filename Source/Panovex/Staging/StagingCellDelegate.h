#pragma once
// CStagingCellDelegate: how the staging area's cells end an entry and show the marks of a
// drag: a typed text goes to the view, which hands it to the application (the cell is never
// written directly); a cell of a dragged entry has a light grey background, and the row a drop
// would insert before has a magenta line along its top with a small square at its ends.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CStagingAreaView;

class CStagingCellDelegate : public QStyledItemDelegate
{
public:
    explicit CStagingCellDelegate(CStagingAreaView *view);

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    CStagingAreaView *m_view;
};

} // namespace kvx
