#include "Panovex/Links/XBasePadWnd.h"

#include <QtGui/QPainter>
#include <QtGui/QPalette>

namespace kvx {

CXBasePadWnd::CXBasePadWnd(bool buttonFaceBackground, QWidget *parent)
    : CPaletteBaseFrame(parent), m_buttonFaceBackground(buttonFaceBackground)
{
    // Painted in one pass, never erased first, so the pad does not flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CXBasePadWnd::~CXBasePadWnd() = default;

QColor CXBasePadWnd::getBackgroundColor() const
{
    return palette().color(m_buttonFaceBackground ? QPalette::Button : QPalette::Base);
}

void CXBasePadWnd::clearSurface(QPainter &painter)
{
    painter.fillRect(rect(), getBackgroundColor());
}

void CXBasePadWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    clearSurface(painter);
}

void CXBasePadWnd::changeEvent(QEvent *event)
{
    CPaletteBaseFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

} // namespace kvx
