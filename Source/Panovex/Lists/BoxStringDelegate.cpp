#include "Panovex/Lists/BoxStringDelegate.h"

#include "Panovex/Lists/BoxStringDataSaver.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace kvx {

CBoxStringDelegate::CBoxStringDelegate(const CBoxStringDataSaver &saver, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_saver(saver)
{}

QStyleOptionViewItem CBoxStringDelegate::OptionFor(const QStyleOptionViewItem &option,
                                                   const QModelIndex &index) const
{
    QStyleOptionViewItem at = option;
    initStyleOption(&at, index);
    if (const QFont *font = m_saver.FontForString(index.row()))
        at.font = *font;
    return at;
}

void CBoxStringDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QStyleOptionViewItem at = OptionFor(option, index);
    painter->save();
    const bool selected = (at.state & QStyle::State_Selected) != 0;
    painter->fillRect(at.rect, selected ? at.palette.highlight() : at.palette.base());
    if (at.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = at.rect;
        focus.palette = at.palette;
        focus.state = QStyle::State_KeyboardFocusChange;
        const QWidget *widget = at.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->setFont(at.font);
    painter->setPen(selected ? at.palette.color(QPalette::HighlightedText)
                             : at.palette.color(QPalette::Text));
    painter->drawText(at.rect.adjusted(2, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace kvx
