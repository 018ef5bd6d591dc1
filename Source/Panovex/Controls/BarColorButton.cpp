#include "Panovex/Controls/BarColorButton.h"

#include <QtGui/QActionEvent>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>

namespace kvx::nmZTUI {

CBarColorButton::CBarColorButton(QWidget *parent)
    : QToolButton(parent)
{}

void CBarColorButton::SetColor(const QColor &color)
{
    const bool changed = color != m_color;
    m_color = color;
    OnSyncIcon();
    if (changed)
        emit ColorChanged(m_color);
}

void CBarColorButton::OnSyncIcon()
{
    const QSize size = iconSize().isValid() && !iconSize().isEmpty() ? iconSize() : QSize(16, 16);
    QImage face(size, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QImage base = m_base;
    if (base.isNull() && defaultAction() && !defaultAction()->icon().isNull())
        base = defaultAction()->icon().pixmap(size).toImage();
    const int stripe = m_color.isValid() ? std::max(1, kStripeHeight * size.height() / 16) : 0;
    {
        QPainter painter(&face);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!base.isNull())
            painter.drawImage(QRect(QPoint(0, 0), QSize(size.width(), size.height() - stripe)),
                              base);
        if (stripe > 0)
            painter.fillRect(QRect(0, size.height() - stripe, size.width(), stripe), m_color);
    }
    m_face = face;
    m_bSynced = true;
    setIcon(QIcon(QPixmap::fromImage(m_face)));
}

void CBarColorButton::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    // The command's changes give the button the command's picture again: the face comes back.
    if (m_bSynced && event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        setIcon(QIcon(QPixmap::fromImage(m_face)));
}

} // namespace kvx::nmZTUI
