#include "Panovex/Mail/FltrComboDelegate.h"

#include "Panovex/Mail/FltrComboBox.h"
#include "Smorvale/Model/IMailSelector.h"

#include <QtGui/QPainter>

namespace kvx::MailAddress {

QSize CFltrComboDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int line = option.fontMetrics.height();
    const bool doubled = index.data(CFltrComboBox::kDoubleHeightRole).toBool();
    const int width = option.fontMetrics.horizontalAdvance(index.data().toString()) +
                      CFltrComboBox::kShift + CFltrComboBox::kIndent * 2;
    return {width, doubled ? line * 2 : line};
}

void CFltrComboDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QPalette &colours = option.palette;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const int kind = index.data(CFltrComboBox::kKindRole).toInt();
    const QString text = index.data().toString();
    QRect area = option.rect;
    painter->save();
    painter->setFont(option.font);
    if (!selected)
        painter->fillRect(area, colours.brush(QPalette::Base));
    area.translate(CFltrComboBox::kShift, 0);
    if (kind == IMailSelector::skChart) {
        QRect upper = area;
        upper.setHeight(area.height() / 2);
        QRect lower = area;
        lower.setTop(upper.bottom() + 1);
        painter->setPen(colours.color(QPalette::Text));
        painter->drawText(upper, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (selected)
            painter->fillRect(QRect(option.rect.left(), lower.top(), option.rect.width(),
                                    lower.height()),
                              colours.brush(QPalette::Highlight));
        painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(lower.adjusted(CFltrComboBox::kIndent, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, CFltrComboBox::EntireChartText());
    } else {
        if (selected)
            painter->fillRect(option.rect, colours.brush(QPalette::Highlight));
        if (kind == IMailSelector::skSubChart)
            area.adjust(CFltrComboBox::kIndent, 0, 0, 0);
        painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
}

} // namespace kvx::MailAddress
