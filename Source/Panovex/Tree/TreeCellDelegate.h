#pragma once
// CTreeCellDelegate: how the tree panel's cells look and end an entry. A link field's column
// is italic, underlined and blue, each cell aligned as its field's style says and every row
// as high as the view measured; a typed text goes to the tree view, which hands it to the
// application: the cell is never written directly, the outline shows the stored value when
// it is rebuilt after the step, and a refused text leaves the cell as it was.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx {

class CTreeView;

class CTreeCellDelegate : public QStyledItemDelegate
{
public:
    explicit CTreeCellDelegate(CTreeView *view);

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    /// Every row as high as the tree view measured its styles' fonts.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    CTreeView *m_view;
};

} // namespace kvx
