#include "Panovex/Lists/UnicodeComboBox.h"

#include "Panovex/Lists/BoxStringDelegate.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

namespace kvx {

CUnicodeComboBox::CUnicodeComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new CBoxStringDelegate(*this, this));
    // Strings enter through the box's own add and insert, which cannot be intercepted: the
    // model's row signals keep the entries in step instead.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int row = first; row <= last; ++row)
                    InsertStringCP(row, itemText(row));
            });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int row = last; row >= first; --row)
                    RemoveStringCP(row);
            });
}

CUnicodeComboBox::~CUnicodeComboBox()
{
    // The box empties its model after the entries are gone.
    disconnect(model(), nullptr, this, nullptr);
}

void CUnicodeComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (const QFont *font = FontForString(currentIndex()))
        painter.setFont(*font);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace kvx
