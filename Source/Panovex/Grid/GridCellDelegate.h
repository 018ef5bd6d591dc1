#pragma once
// The grid's cell delegate: it draws a cell with its own word wrap and selected colours, and
// as an in-place edit ends it tells the grid the cell's text before and after (the grid's
// end-of-edit notice), then applies the text to the cell as usual.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CZTGridWnd;

class CGridCellDelegate : public QStyledItemDelegate
{
public:
    explicit CGridCellDelegate(CZTGridWnd &grid);

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    CZTGridWnd &m_grid;
};

} // namespace kvx
