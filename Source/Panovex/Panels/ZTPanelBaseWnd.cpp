#include "Panovex/Panels/ZTPanelBaseWnd.h"

#include "Smorvale/SysData/SysData.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace kvx {

namespace {

QColor panelBaseColour(std::uint32_t colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

} // namespace

CZTPanelBaseWnd::CZTPanelBaseWnd(bool useButtonFace, std::uint32_t colour, QWidget *parent)
    : CPaletteBaseFrame(parent)
    , m_bIsNT(sm::TSysData::GetSigletonSysData().IsNT())
    , m_bUseButtonFace(useButtonFace)
    , m_background(colour)
{}

CZTPanelBaseWnd::~CZTPanelBaseWnd() = default;

std::uint32_t CZTPanelBaseWnd::getBackgroundColor() const
{
    if (m_background != 0xFFFFFFFF)
        return m_background;
    const sm::TSysData &facts = sm::TSysData::GetSigletonSysData();
    return m_bUseButtonFace ? facts.m_clrBtnFace : facts.m_clrWindow;
}

std::uint32_t CZTPanelBaseWnd::setBackgroundColor(std::uint32_t colour)
{
    m_background = colour;
    return getBackgroundColor();
}

void CZTPanelBaseWnd::clearBackground(QPainter &painter)
{
    painter.fillRect(rect(), panelBaseColour(getBackgroundColor()));
}

void CZTPanelBaseWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    clearBackground(painter);
}

void CZTPanelBaseWnd::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange
        || event->type() == QEvent::ApplicationPaletteChange) {
        sm::TSysData::GetSigletonSysData().UpdateSysColors();
        update();
    }
    CPaletteBaseFrame::changeEvent(event);
}

} // namespace kvx
