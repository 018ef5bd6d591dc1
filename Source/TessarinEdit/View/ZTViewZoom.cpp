// The zoom commands of a chart view: one step through the table of zoom levels, zoom to a
// rectangle, to the chart's boxes, to fit the window, to the page width, to a scale; the
// limits and the scales a zoom dialog reads.

#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kvx {

namespace {
constexpr double ztViewZoomSteps[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5,
                                      2.0, 4.0, 8.0, 10.0, 16.0, 20.0};
constexpr double ztViewZoomEps = 1e-6;

/// `size` shrunk to the aspect ratio of `total` (the ratios compared as floats).
zt::platform::Size ztViewZoomPersistRatio(zt::platform::Size total, zt::platform::Size size)
{
    if (total.cx <= 0 || total.cy <= 0 || size.cx <= 0 || size.cy <= 0)
        return size;
    const float ratio = float(total.cx) / float(total.cy);
    if (float(size.cx) / float(size.cy) > ratio)
        size.cx = int(float(size.cy) * ratio);
    else
        size.cy = int(float(size.cx) / ratio);
    return size;
}
} // namespace

double CZTView::GetNextZoom(bool up) const
{
    const double zoom = CZTZoomView::GetZoomLevel();
    if (up) {
        for (double step : ztViewZoomSteps)
            if (step - ztViewZoomEps > zoom)
                return step;
        return ztViewZoomSteps[std::size(ztViewZoomSteps) - 1];
    }
    for (auto at = std::rbegin(ztViewZoomSteps); at != std::rend(ztViewZoomSteps); ++at)
        if (*at + ztViewZoomEps < zoom)
            return *at;
    return ztViewZoomSteps[0];
}

bool CZTView::IsCorrectZoomLevel(float level)
{
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    return minimum <= level && level <= maximum;
}

void CZTView::ZoomByFactor(const zt::platform::Point *point, float factor)
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        return;
    SetZoomLevel(CZTZoomView::GetZoomLevel() * factor);
    UpdateViewport(point);
}

void CZTView::ZoomIn(const zt::platform::Point *point)
{
    const double zoom = CZTZoomView::GetZoomLevel();
    const float step = float(GetNextZoom(true) / zoom);
    if (std::fabs(step - 1.0f) >= ztViewZoomEps) {
        CScrollUpdateLock lock(this);
        ZoomByFactor(point, step);
    }
}

void CZTView::ZoomOut(const zt::platform::Point *point)
{
    const double zoom = CZTZoomView::GetZoomLevel();
    const float step = float(GetNextZoom(false) / zoom);
    if (std::fabs(step - 1.0f) >= ztViewZoomEps) {
        CScrollUpdateLock lock(this);
        ZoomByFactor(point, step);
    }
}

void CZTView::ZoomIn(zt::platform::Rect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    // A rectangle without width or height asks for no zoom at all: nothing changes.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    CScrollUpdateLock lock(this);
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

void CZTView::DoZoomIn()
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    ZoomIn(nullptr);
}

void CZTView::DoZoomOut()
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    ZoomOut(nullptr);
}

void CZTView::DoZoomToFit()
{
    if (CZTZoomView::GetZoomMode() == zmFit)
        return;
    SetZoomMode(zmFit);
    ZoomFit();
    Invalidate(true);
}

void CZTView::ZoomFit()
{
    if (CZTZoomView::GetZoomMode() != zmFit)
        return;
    const zt::platform::Rect client = GetClientRect();
    if (client.isEmpty())
        return;
    const zt::platform::Size fitted = ztViewZoomPersistRatio(
        GetTotalSize(), {int(client.right), int(client.bottom)});
    SetZoomLevel(float(fitted.cx) / float(GetTotalSize().cx));
    const zt::platform::Point centre{GetTotalSize().cx / 2, GetTotalSize().cy / 2};
    UpdateViewport(&centre);
    Invalidate(true);
}

double CZTView::GetFitToPageZoom() const
{
    const zt::platform::Rect client = GetClientRect();
    const zt::platform::Size fitted = ztViewZoomPersistRatio(
        GetTotalSize(), {int(client.right), int(client.bottom)});
    return double(fitted.cx) / double(GetTotalSize().cx);
}

void CZTView::DoZoomToChart()
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return;
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    CDRect rect = chart->GetBoxSizes(true, true, nullptr);
    // The header and the title belong to the chart shown.
    if (chart->GetHeaderHeight(false) + chart->GetTitleHeight(false) > ztViewZoomEps)
        rect.top = 0.0;
    rect = chart->ABStoLP(rect);
    const double dx = rect.Width() * 0.03, dy = rect.Height() * 0.03;
    rect.InflateRect(dx, dy);
    ZoomIn(zt::platform::Rect{CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top),
                              CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)});
    Invalidate(true);
}

void CZTView::DoZoomToWidth()
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return;
    const CDRect rect = chart->ABStoLP(CDRect(chart->GetOrigin(), chart->GetSizeWithMargins()));
    // A height of almost nothing leaves the width to decide the factor.
    ZoomIn(zt::platform::Rect{CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top),
                              CZTViewMapping::Whole(rect.right), 5});
}

void CZTView::DoZoomToScale(float level, const zt::platform::Point *point)
{
    if (!IsCorrectZoomLevel(level))
        return;
    SetZoomLevel(level);
    SetZoomMode(zmNormal);
    UpdateViewport(point);
}

void CZTView::DoSetZoomLevel(double level)
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    SetZoomLevel(float(level));
    UpdateViewport(nullptr);
}

bool CZTView::CanZoomIn()
{
    return IsCorrectZoomLevel(CZTZoomView::GetZoomLevel() * 1.25f);
}

bool CZTView::CanZoomOut()
{
    const float zoom = CZTZoomView::GetZoomLevel();
    return GetFitToPageZoom() + ztViewZoomEps < zoom && IsCorrectZoomLevel(zoom / 1.25f);
}

float CZTView::GetFitPageScale()
{
    return float(GetFitToPageZoom());
}

float CZTView::GetFitWidthScale()
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return 0.0f;
    const CDRect rect = chart->ABStoLP(CDRect(chart->GetOrigin(), chart->GetSizeWithMargins()));
    const int width = CZTViewMapping::Whole(rect.right) - CZTViewMapping::Whole(rect.left);
    return width > 0 ? float(GetClientRect().right + 1) / float(width) : 0.0f;
}

float CZTView::GetMinScale()
{
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    return minimum;
}

float CZTView::GetMaxScale()
{
    float minimum = 0.0f, maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    return maximum;
}

float CZTView::GetCurrentScale()
{
    return CZTZoomView::GetZoomLevel();
}

void CZTView::resizeEvent(QResizeEvent *event)
{
    {
        CScrollUpdateLock lock(this);
        ZTSECPanView::resizeEvent(event);
        if (CZTZoomView::GetZoomMode() == zmFit)
            ZoomFit();
    }
    UpdateWindowOffscreen();
}

} // namespace kvx
