#include "Panovex/Grid/GridCellDelegate.h"

#include "Panovex/Grid/GridModel.h"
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

void CGridCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(CZTGridModel::WordWrapRole).toBool())
        option->features |= QStyleOptionViewItem::WrapText;
    const auto colour = [](const QVariant &colorRef) {
        const unsigned value = colorRef.toUInt();
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    };
    const QVariant text = index.data(CZTGridModel::SelectedTextColorRole);
    if (text.isValid())
        option->palette.setColor(QPalette::HighlightedText, colour(text));
    const QVariant background = index.data(CZTGridModel::SelectedBackgroundColorRole);
    const bool selected = option->state & QStyle::State_Selected;
    if (background.isValid()) {
        option->palette.setColor(QPalette::Highlight, colour(background));
    } else if (selected) {
        const std::uint32_t asked = m_grid.OnGbwQueryBackColor(index.column(), index.row(), 0);
        if (asked != 0xFFFFFFFF)
            option->palette.setColor(QPalette::Highlight, colour(asked));
    }
    if (!selected && !index.data(Qt::BackgroundRole).isValid()) {
        const std::uint32_t asked = m_grid.OnGbwQueryBackColor(index.column(), index.row(), 0);
        if (asked != 0xFFFFFFFF)
            option->backgroundBrush = colour(asked);
    }
}

} // namespace kvx
