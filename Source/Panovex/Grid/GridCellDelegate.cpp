#include "Panovex/Grid/GridCellDelegate.h"

#include "Panovex/Grid/GridWnd.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaProperty>
#include <QtCore/QVariant>

namespace kvx {

CGridCellDelegate::CGridCellDelegate(CZTGridWnd &grid)
    : QStyledItemDelegate(&grid)
    , m_grid(grid)
{}

void CGridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QString entered = editor->property(property.isEmpty() ? "text" : property.constData())
                                .toString();
    m_grid.OnInplaceTextVerify(index.data(Qt::EditRole).toString(), entered, index.column(),
                               index.row());
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace kvx
