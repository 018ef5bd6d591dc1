#include "Panovex/Search/SearchRowHeader.h"

#include "Panovex/Persons/IdxRowHeader.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace kvx {

CSearchRowHeader::CSearchRowHeader(CSearchGrid &grid)
    : QHeaderView(Qt::Vertical, &grid)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("SearchRowHeader"));
    setSectionsClickable(false);
}

QPixmap CSearchRowHeader::StateIcon(int state, int size)
{
    // The cards of the directory: grey in the chart, red an orphan, yellow one with a manager.
    return CIdxRowHeader::Card(state, size);
}

QPixmap CSearchRowHeader::SelectIcon(int size)
{
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = size / 16.0;
    painter.setPen(QPen(QColor(0x2F, 0x5F, 0xA8), 1.4 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(8 * unit, 8 * unit), 5 * unit, 5 * unit);
    painter.setBrush(QColor(0x2F, 0x5F, 0xA8));
    painter.drawEllipse(QPointF(8 * unit, 8 * unit), 1.8 * unit, 1.8 * unit);
    return icon;
}

void CSearchRowHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    const std::uint32_t colour = m_grid.GetHeaderBkgndColor();
    painter->fillRect(rect, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    painter->setPen(QColor(0xC0, 0xCA, 0xCF));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const int state = m_grid.RowState(logicalIndex);
    const int half = CSearchGrid::kIconColumnWidth;
    const int top = rect.center().y() - 8 + 1;
    if (state == CSearchGrid::rsChart)
        painter->drawPixmap(rect.left() + (half - 16) / 2 + 1, top, SelectIcon());
    if (state != CSearchGrid::rsNone)
        painter->drawPixmap(rect.left() + half + (half - 16) / 2 + 1, top, StateIcon(state));
    painter->restore();
}

void CSearchRowHeader::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    m_pressRow = -1;
    const int row = logicalIndexAt(m_pressAt);
    if (event->button() == Qt::RightButton) {
        m_grid.Owner().OnRButtonDown(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || row < 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    if (m_pressAt.x() < CSearchGrid::kIconColumnWidth) {
        // The select icon: the person's box in the chart; the press is taken in any case.
        m_grid.SelectBoxOfRow(row);
        event->accept();
        return;
    }
    if (m_grid.CanStartDrag(row, m_pressAt.x()))
        m_pressRow = row;
    m_grid.SelectRow(row, false);
    event->accept();
}

void CSearchRowHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >=
            QApplication::startDragDistance()) {
        const int row = m_pressRow;
        m_pressRow = -1;
        m_grid.DoDrag(row);
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void CSearchRowHeader::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressRow = -1;
    QHeaderView::mouseReleaseEvent(event);
}

} // namespace kvx
