#include "Tessarin/Views/ViewInfo.h"

#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ZTViewFace.h"

#include <cmath>
#include <cstdlib>

namespace kvx {

CViewInfo::CViewInfo(double zoom, CZTSelection *selection)
    : m_selection(selection)
    , m_zoom(zoom)
{}

CViewInfo::CViewInfo(IZTViewFace &view)
    : m_selection(view.GetSelection())
    , m_view(view.GetZTView())
    , m_viewFace(&view)
    , m_panMode(view.GetZoomMode() == IZTViewFace::PanZoomMode)
{
    m_zoom = m_panMode ? view.GetPanViewZoom() : view.GetZoomLevel();
    m_masterPageOnly = view.IsMasterPageMode();
    m_bookView = view.GetBookView();
}

int CViewInfo::GetEditExclude() const
{
    return m_viewFace ? m_viewFace->GetEditExclude() : zreNone;
}

bool CViewInfo::IsSmallBox(const CDRect &rect) const
{
    return rect.Width() * m_zoom < 0.1 && rect.Height() * m_zoom < 0.1;
}

bool CViewInfo::IsSmallTextSize(const CDSize &size, double a, double b) const
{
    return a * m_zoom < 0.05 && b * m_zoom < 0.05 &&
           (size.cx * m_zoom < 0.05 || size.cy * m_zoom < 0.05);
}

bool CViewInfo::IsSmallFont(int points) const
{
    return std::abs(points) * m_zoom < 5;
}

bool CViewInfo::IsSmallLine(const CDPoint &from, const CDPoint &to) const
{
    return std::fabs(from.x - to.x) * m_zoom < 0.01 && std::fabs(from.y - to.y) * m_zoom < 0.01;
}

CDSize CViewInfo::GetABSSize(int cx, int cy) const
{
    if (cx == m_lastPixelSize.cx && cy == m_lastPixelSize.cy)
        return m_lastAbsSize;
    if (m_viewFace) {
        m_lastPixelSize = {cx, cy};
        m_lastAbsSize = m_viewFace->DPtoABS(cx, cy);
        return m_lastAbsSize;
    }
    // A pass without a usable zoom converts at 1 rather than dividing by nothing.
    const double zoom = std::isfinite(m_zoom) && m_zoom > 1e-6 ? m_zoom : 1.0;
    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
    m_lastPixelSize = {cx, cy};
    m_lastAbsSize = CDSize(cx / (resolution.cx * zoom), cy / (resolution.cy * zoom));
    return m_lastAbsSize;
}

} // namespace kvx
