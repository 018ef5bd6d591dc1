#pragma once
// The grid's in-place editor: as an edit ends, the grid is told the cell's text before and
// after (its end-of-edit notice), then the text is applied to the cell as usual.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CZTGridWnd;

class CGridCellDelegate : public QStyledItemDelegate
{
public:
    explicit CGridCellDelegate(CZTGridWnd &grid);

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    CZTGridWnd &m_grid;
};

} // namespace kvx
