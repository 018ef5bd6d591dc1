#include "Panovex/Tree/TreeHeaderView.h"

#include "Panovex/Tree/TreeView.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <QtWidgets/QStyleOptionHeader>

namespace kvx {

CTreeHeaderView::CTreeHeaderView(CTreeView *view)
    : QHeaderView(Qt::Horizontal, view)
    , m_view(view)
{
    setObjectName(QStringLiteral("TreeHeader"));
}

void CTreeHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QFont font;
    QColor colour;
    painter->save();
    if (m_view && m_view->HeaderLook(logicalIndex, font, colour))
        painter->setFont(font);
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}

QSize CTreeHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    QFont font;
    QColor colour;
    if (m_view && m_view->HeaderLook(logicalIndex, font, colour))
        size.setWidth(std::max(size.width(), QFontMetrics(font).horizontalAdvance(
                                                 model() ? model()->headerData(logicalIndex,
                                                                               orientation())
                                                               .toString()
                                                         : QString()) +
                                                 12));
    if (m_view)
        size.setHeight(std::max(size.height(), m_view->HeaderRowHeight()));
    return size;
}

void CTreeHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    QFont font;
    QColor colour;
    if (!m_view || !m_view->HeaderLook(logicalIndex, font, colour))
        return;
    option->fontMetrics = QFontMetrics(font);
    option->palette.setColor(QPalette::ButtonText, colour);
    option->textAlignment = m_view->ColumnAlignment(logicalIndex, true);
}

} // namespace kvx
