#include "Panovex/Persons/IdxRowHeader.h"

#include "Panovex/Persons/IdxCtlNew.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace kvx {

CIdxRowHeader::CIdxRowHeader(CIdxCtlNew &grid)
    : QHeaderView(Qt::Vertical, &grid)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("DirectoryRowHeader"));
    setSectionsClickable(true);
    setHighlightSections(true);
}

QPixmap CIdxRowHeader::Card(int icon, int size)
{
    QPixmap card(size, size);
    card.fill(Qt::transparent);
    if (icon <= 0)
        return card;
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = icon == 1 ? QColor(0xB4, 0xB4, 0xB4)
                        : icon == 2 ? QColor(0xD8, 0x3A, 0x2E)
                                    : QColor(0xF2, 0xC8, 0x1F);
    const QRectF body(1.5, 3.5, size - 3.0, size - 7.0);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 1.5, 1.5);
    // The person on the card: a head and shoulders at the left, two lines of text at the right.
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    const double unit = size / 16.0;
    painter.drawEllipse(QPointF(5.0 * unit, 7.0 * unit), 1.6 * unit, 1.6 * unit);
    painter.drawRect(QRectF(3.0 * unit, 9.0 * unit, 4.0 * unit, 2.0 * unit));
    painter.drawRect(QRectF(8.5 * unit, 6.5 * unit, 5.0 * unit, 1.0 * unit));
    painter.drawRect(QRectF(8.5 * unit, 9.0 * unit, 4.0 * unit, 1.0 * unit));
    return card;
}

void CIdxRowHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    const std::uint32_t colour = m_grid.GetHeaderBkgndColor();
    painter->fillRect(rect, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    painter->setPen(QColor(0xC0, 0xCA, 0xCF));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QPixmap card = Card(m_grid.RowIconOfRow(logicalIndex));
    painter->drawPixmap(rect.center().x() - card.width() / 2 + 1,
                        rect.center().y() - card.height() / 2 + 1, card);
    painter->restore();
}

void CIdxRowHeader::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    m_pressRow = event->button() == Qt::LeftButton ? logicalIndexAt(m_pressAt) : -1;
    QHeaderView::mousePressEvent(event);
}

void CIdxRowHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >=
            QApplication::startDragDistance() &&
        m_grid.CanDragRow(m_pressRow)) {
        const int row = m_pressRow;
        m_pressRow = -1;
        StartDrag(row);
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

bool CIdxRowHeader::StartDrag(int row)
{
    QMimeData *data = m_grid.MakeDragData(row);
    if (!data)
        return false;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(Card(m_grid.RowIconOfRow(row), 24));
    ++m_dragsStarted;
    m_lastDragAction =
        int(drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction));
    return true;
}

void CIdxRowHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int row = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0) {
        m_grid.OnRowHeaderDoubleClick(row);
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

} // namespace kvx
