#include "Widgora/Misc/PreviewPad.h"

#include "Widgora/Misc/XPreviewCB.h"

#include <QtGui/QPainter>
#include <QtGui/QPalette>

namespace kvx {

CPreviewPad::CPreviewPad(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
}

CPreviewPad::~CPreviewPad() = default;

void CPreviewPad::setPreviewCallBack(IXPreviewCB *callBack)
{
    m_pCallBack = callBack;
    update();
}

void CPreviewPad::setSquare(bool square)
{
    m_bSquare = square;
    update();
}

void CPreviewPad::setBorder(bool border)
{
    m_bBorder = border;
    update();
}

QRect CPreviewPad::getSquareRect() const
{
    QRect square = rect();
    const int w = square.width();
    const int h = square.height();
    if (h < w) {
        square.setWidth(h);
        square.moveLeft(square.left() + (w - h) / 2);
    } else if (w < h) {
        square.setHeight(w);
    }
    return square;
}

void CPreviewPad::paintEvent(QPaintEvent *)
{
    QRect area = m_bSquare ? getSquareRect() : rect();
    QPainter painter(this);
    if (m_bBorder) {
        // A sunken outer edge: shadow on the top and left, light on the bottom and right.
        const QPalette &colours = palette();
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
        area.adjust(2, 2, -2, -2);
    }
    if (m_pCallBack && area.isValid())
        m_pCallBack->drawPreview(painter, area);
}

} // namespace kvx
