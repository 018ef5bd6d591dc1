#include "Panovex/DialogParts/FontFaceItemDelegate.h"

#include "Panovex/DialogParts/FontFaceNameHelper.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

namespace kvx::nmZTUI {

CFontFaceItemDelegate::CFontFaceItemDelegate(QListWidget *list)
    : QStyledItemDelegate(list)
    , m_list(list)
{
    list->setItemDelegate(this);
}

CFontFaceItemDelegate::CFontFaceItemDelegate(QComboBox *combo)
    : QStyledItemDelegate(combo)
    , m_combo(combo)
{
    combo->setItemDelegate(this);
}

QSize CFontFaceItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QSize size;
    const bool measured = m_list ? CFontFaceNameHelper::MeasureItemListBox(m_list, index.row(), size)
                                 : CFontFaceNameHelper::MeasureItemComboBox(m_combo, index.row(), size);
    return measured ? size : QStyledItemDelegate::sizeHint(option, index);
}

void CFontFaceItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool drawn =
        m_list ? CFontFaceNameHelper::DrawItemListBox(m_list, *painter, option.rect, index.row(),
                                                      selected)
               : CFontFaceNameHelper::DrawItemComboBox(m_combo, *painter, option.rect,
                                                       index.row(), selected);
    if (!drawn)
        QStyledItemDelegate::paint(painter, option, index);
}

} // namespace kvx::nmZTUI
