#include "Panovex/Panels/ZTPanelToolBar.h"

#include "Panovex/Panels/PanelColors.h"

#include <QtGui/QPainter>

namespace kvx {

namespace {

QColor panelToolBarColour(std::uint32_t colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

} // namespace

CZTPanelToolBar::CZTPanelToolBar(QWidget *parent)
    : CZTStaticToolBar(parent)
    , m_background(ZT::Panel::color::alternatingRowBkgnd)
    , m_stroke(ZT::Panel::color::insideStroke)
{}

CZTPanelToolBar::~CZTPanelToolBar() = default;

void CZTPanelToolBar::paintEvent(QPaintEvent *)
{
    if (rect().isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), panelToolBarColour(m_background));
    painter.setPen(QPen(panelToolBarColour(m_stroke), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kvx
