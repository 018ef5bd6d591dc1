// How a chart view zooms: one step in or out around a point, into a rectangle, to fit the
// window in the fit mode; the limits and the scales a zoom dialog reads. The commands built on
// these are CZTViewZoomCommands'.

#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kvx {

void CZTNavigateView::ZoomByFactor(const zt::platform::Point *point, float factor)
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        return;
    SetZoomLevel(CZTZoomView::GetZoomLevel() * factor);
    UpdateViewport(point);
}

void CZTNavigateView::ZoomIn(const zt::platform::Point *point)
{
    const double zoom = CZTZoomView::GetZoomLevel();
    const float step = float(View().ZoomCommands().GetNextZoom(true) / zoom);
    if (std::fabs(step - 1.0f) >= CZTViewZoomCommands::kZoomEpsilon) {
        CScrollUpdateLock lock(&View());
        ZoomByFactor(point, step);
    }
}

void CZTNavigateView::ZoomOut(const zt::platform::Point *point)
{
    const double zoom = CZTZoomView::GetZoomLevel();
    const float step = float(View().ZoomCommands().GetNextZoom(false) / zoom);
    if (std::fabs(step - 1.0f) >= CZTViewZoomCommands::kZoomEpsilon) {
        CScrollUpdateLock lock(&View());
        ZoomByFactor(point, step);
    }
}

void CZTNavigateView::ZoomIn(zt::platform::Rect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    // A rectangle without width or height asks for no zoom at all: nothing changes.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    CScrollUpdateLock lock(&View());
    SetZoomMode(zmNormal);
    const zt::platform::Point centre{int((int64_t(rect.left) + rect.right) / 2),
                                     int((int64_t(rect.top) + rect.bottom) / 2)};
    const zt::platform::Rect client = GetClientRect();
    const float fx = float(client.right + 1) / float(rect.width());
    const float fy = float(client.bottom + 1) / float(rect.height());
    float factor = std::min(fx, fy);
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    if (factor > maximum)
        factor = maximum;
    SetZoomLevel(factor);
    UpdateViewport(&centre);
}

void CZTNavigateView::ZoomFit()
{
    if (CZTZoomView::GetZoomMode() != zmFit)
        return;
    const zt::platform::Rect client = GetClientRect();
    if (client.isEmpty())
        return;
    zt::platform::Point unused;
    const zt::platform::Size fitted =
        PersistRatio(GetTotalSize(), {int(client.right), int(client.bottom)}, unused);
    const float fit = float(fitted.cx) / float(GetTotalSize().cx);
    SetZoomLevel(fit);
    zt::platform::Point centre{GetTotalSize().cx / 2, GetTotalSize().cy / 2};
    // Below the least zoom the page does not fit: the window shows where the boxes are (the
    // page of a wide chart, grown to the paper's shape, is empty in its middle).
    CTessarin *chart = View().GetTessarin();
    if (CZTZoomView::GetZoomLevel() > fit + CZTViewZoomCommands::kZoomEpsilon && chart) {
        const CDRect boxes = chart->GetBoxSizes(true, true, nullptr);
        if (boxes.Width() > 0.0 && boxes.Height() > 0.0) {
            const CDRect logical = chart->ABStoLP(boxes);
            centre = {CZTViewMapping::Whole((logical.left + logical.right) / 2.0),
                      CZTViewMapping::Whole((logical.top + logical.bottom) / 2.0)};
        }
    }
    UpdateViewport(&centre);
    View().Invalidate(true);
}

float CZTNavigateView::GetFitPageScale()
{
    return float(View().ZoomCommands().GetFitToPageZoom());
}

float CZTNavigateView::GetFitWidthScale()
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return 0.0f;
    const CDRect rect = chart->ABStoLP(
        CDRect(chart->Geometry().GetOrigin(), chart->Geometry().GetSizeWithMargins()));
    const int width = CZTViewMapping::Whole(rect.right) - CZTViewMapping::Whole(rect.left);
    return width > 0 ? float(GetClientRect().right + 1) / float(width) : 0.0f;
}

float CZTNavigateView::GetMinScale()
{
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    return minimum;
}

float CZTNavigateView::GetMaxScale()
{
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    return maximum;
}

float CZTNavigateView::GetCurrentScale()
{
    return CZTZoomView::GetZoomLevel();
}

void CZTNavigateView::resizeEvent(QResizeEvent *event)
{
    {
        CScrollUpdateLock lock(&View());
        ZTSECPanView::resizeEvent(event);
        if (CZTZoomView::GetZoomMode() == zmFit)
            ZoomFit();
    }
    View().UpdateWindowOffscreen();
}

CZTViewZoomCommands &CZTView::ZoomCommands()
{
    return *m_zoomCommands;
}

} // namespace kvx
