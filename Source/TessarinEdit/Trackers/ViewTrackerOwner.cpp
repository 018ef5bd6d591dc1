#include "TessarinEdit/Trackers/ViewTrackerOwner.h"

#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/Trackers/ChartArea.h"
#include "TessarinEdit/Trackers/ZTTracker.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QWidget>

namespace kvx {

IElementHost *CViewTrackerOwner::GetChartHost()
{
    return m_view ? m_view->GetTessarin() : nullptr;
}

double CViewTrackerOwner::GetFooterHeight()
{
    CTessarin *chart = m_view ? m_view->GetTessarin() : nullptr;
    return chart ? chart->LayoutSteps().TitleLayout().GetFooterHeight(false) : 0.0;
}

const CPageSettings *CViewTrackerOwner::GetPageSettings()
{
    CTessarin *chart = m_view ? m_view->GetTessarin() : nullptr;
    return chart ? chart->GetPageSettings(false, nullptr) : nullptr;
}

void CViewTrackerOwner::ABStoDP(CDRect &rect)
{
    if (m_view)
        m_view->ABStoDP(rect);
}

void CViewTrackerOwner::ABStoDP(CDPoint &point)
{
    if (m_view)
        m_view->ABStoDP(point);
}

void CViewTrackerOwner::ABStoDP(CDSize &size)
{
    if (m_view)
        m_view->ABStoDP(size);
}

void CViewTrackerOwner::DPtoABS(CDRect &rect)
{
    if (m_view)
        m_view->DPtoABS(rect);
}

void CViewTrackerOwner::DPtoABS(CDPoint &point)
{
    if (m_view)
        m_view->DPtoABS(point);
}

void CViewTrackerOwner::DPtoABS(CDSize &size)
{
    if (m_view)
        m_view->DPtoABS(size);
}

bool CViewTrackerOwner::GetChartDeviceRect(zt::platform::Rect &out, bool toScreen,
                                           bool withMargins)
{
    CTessarin *chart = m_view ? m_view->GetTessarin() : nullptr;
    if (!chart)
        return false;
    CDRect area;
    if (withMargins) {
        const CDPoint origin = chart->Geometry().GetOrigin();
        const CDSize size = chart->Geometry().GetSizeWithMargins();
        const CDSize margin = chart->Geometry().GetViewMargin();
        area = {origin.x + margin.cx, origin.y + margin.cy, origin.x + size.cx - margin.cx,
                origin.y + size.cy - margin.cy};
    } else {
        const CDSize size = chart->Geometry().GetSize();
        area = {0, 0, size.cx, size.cy};
    }
    m_view->ABStoDP(area);
    out = CChartArea::ToPixels(area);
    if (toScreen) {
        const QPoint shift = m_view->viewport()->mapToGlobal(QPoint(0, 0));
        out.left += shift.x(), out.right += shift.x();
        out.top += shift.y(), out.bottom += shift.y();
    }
    return true;
}

bool CViewTrackerOwner::ClampRectToChart(zt::platform::Rect &rect, bool withMargins)
{
    zt::platform::Rect area;
    if (!GetChartDeviceRect(area, false, withMargins))
        return false;
    CChartArea::ClampRect(area, rect);
    return true;
}

bool CViewTrackerOwner::ClampLineToChart(zt::platform::Rect &line, bool withMargins)
{
    zt::platform::Rect area;
    if (!GetChartDeviceRect(area, false, withMargins))
        return false;
    CChartArea::ClampLine(area, line);
    return true;
}

void CViewTrackerOwner::SnapRectToGrid(int handle, zt::platform::Rect &rect)
{
    (void)handle;
    if (!m_snap || !m_view)
        return;
    CDRect chartRect(rect.left, rect.top, rect.right, rect.bottom);
    m_view->DPtoABS(chartRect);
    CTessarin *chart = m_view->GetTessarin();
    CChartArea::SnapToGridNode(chart ? chart->Geometry().GetBackgroundOrigin(false) : CDPoint{},
                               chartRect, m_view->GetGridNode(), false);
    m_view->ABStoDP(chartRect);
    rect = CChartArea::ToPixels(chartRect);
}

bool CViewTrackerOwner::HitTest(zt::platform::Point point, CHitTestInfo &info)
{
    CTessarin *chart = m_view ? m_view->GetTessarin() : nullptr;
    if (!chart)
        return false;
    CDPoint at(point.x, point.y);
    m_view->DPtoABS(at);
    CViewInfo viewInfo(*m_view);
    chart->HitTest(at, info, &viewInfo, nullptr);
    return info.GetHitElement() != nullptr;
}

void CViewTrackerOwner::ShowTrackInfo(const zt::platform::Rect *rect, CZTTracker *tracker)
{
    if (!rect || !tracker || !m_view || !m_trackInfo)
        return;
    CDRect chartRect(rect->left, rect->top, rect->right, rect->bottom);
    m_view->DPtoABS(chartRect);
    m_trackInfo(chartRect, *tracker);
}

} // namespace kvx
