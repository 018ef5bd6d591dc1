#include "Panovex/Controls/ZTListBox.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>

namespace kvx {

CZTListBox::CZTListBox(QWidget *parent) : QListView(parent)
{
    setMouseTracking(true);
}

CZTListBox::~CZTListBox() = default;

void CZTListBox::itemUnderMouse(const QPoint &pos)
{
    if (!viewport()->rect().contains(pos)) {
        m_lastItem = -2;
        return;
    }
    const QModelIndex index = indexAt(pos);
    const int row = index.isValid() ? index.row() : -1;
    if (row == m_lastItem)
        return;
    m_lastItem = row;
    if (!index.isValid()) {
        m_tipText.clear();
        return;
    }
    // The item as far as the list shows it (a list view makes an item as wide as its text).
    const QRect item = visualRect(index).intersected(viewport()->rect());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (item.left() + fontMetrics().horizontalAdvance(text) > item.left() + item.width())
        m_tipText = text;
    else if (!m_tipText.isEmpty()) {
        m_tipText.clear();
        QToolTip::hideText();
    }
}

void CZTListBox::mouseMoveEvent(QMouseEvent *event)
{
    itemUnderMouse(event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

bool CZTListBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        m_lastItem = -2;
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (!m_tipText.isEmpty() && index.isValid() && index.row() == m_lastItem)
            QToolTip::showText(help->globalPos(), m_tipText, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

} // namespace kvx
