#pragma once

// CFltrComboDelegate: the drawing of the address-source box's drop-down list. An entry is its
// text's height high, twice that for a chart (its name above, "Entire Chart" indented below,
// only the lower half shown selected); every entry is shifted 2 pixels right and a sub-chart's
// indented 10 more. A selected entry is drawn in the highlight colours, another over the
// list's background.

#include <QtWidgets/QStyledItemDelegate>

namespace kvx::MailAddress {

class CFltrComboDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace kvx::MailAddress
