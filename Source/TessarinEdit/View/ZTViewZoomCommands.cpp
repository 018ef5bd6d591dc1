// The zoom commands of a chart view: one step through the table of zoom levels, zoom to the
// chart's boxes, to fit the window, to the page width, to a scale, and whether a step in or
// out is possible.

#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewMapping.h"

#include <iterator>

namespace kvx {

namespace {
constexpr double ztZoomCommandSteps[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5,
                                         2.0, 4.0, 8.0, 10.0, 16.0, 20.0};
} // namespace

bool CZTViewZoomCommands::m_bZoomWheel = true;

double CZTViewZoomCommands::GetNextZoom(bool up) const
{
    const double zoom = m_view.CZTZoomView::GetZoomLevel();
    if (up) {
        for (double step : ztZoomCommandSteps)
            if (step - kZoomEpsilon > zoom)
                return step;
        return ztZoomCommandSteps[std::size(ztZoomCommandSteps) - 1];
    }
    for (auto at = std::rbegin(ztZoomCommandSteps); at != std::rend(ztZoomCommandSteps); ++at)
        if (*at + kZoomEpsilon < zoom)
            return *at;
    return ztZoomCommandSteps[0];
}

bool CZTViewZoomCommands::IsCorrectZoomLevel(float level) const
{
    float minimum = 0.0f, maximum = 0.0f;
    m_view.GetZoomMinMax(minimum, maximum);
    return minimum <= level && level <= maximum;
}

void CZTViewZoomCommands::DoZoomIn()
{
    if (m_view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
        m_view.SetZoomMode(CZTZoomView::zmNormal);
    m_view.ZoomIn(nullptr);
}

void CZTViewZoomCommands::DoZoomOut()
{
    if (m_view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
        m_view.SetZoomMode(CZTZoomView::zmNormal);
    m_view.ZoomOut(nullptr);
}

void CZTViewZoomCommands::DoZoomToFit()
{
    if (m_view.CZTZoomView::GetZoomMode() == CZTZoomView::zmFit)
        return;
    m_view.SetZoomMode(CZTZoomView::zmFit);
    m_view.ZoomFit();
    m_view.Invalidate(true);
}

double CZTViewZoomCommands::GetFitToPageZoom() const
{
    const zt::platform::Rect client = m_view.GetClientRect();
    zt::platform::Point unused;
    const zt::platform::Size fitted = CZTView::PersistRatio(
        m_view.GetTotalSize(), {int(client.right), int(client.bottom)}, unused);
    return double(fitted.cx) / double(m_view.GetTotalSize().cx);
}

void CZTViewZoomCommands::DoZoomToChart()
{
    CTessarin *chart = m_view.GetTessarin();
    if (!chart)
        return;
    if (m_view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
        m_view.SetZoomMode(CZTZoomView::zmNormal);
    CDRect rect = chart->GetBoxSizes(true, true, nullptr);
    // The header and the title belong to the chart shown.
    if (chart->Items().GetHeaderHeight(false) + chart->Items().GetTitleHeight(false) > kZoomEpsilon)
        rect.top = 0.0;
    rect = chart->ABStoLP(rect);
    const double dx = rect.Width() * 0.03, dy = rect.Height() * 0.03;
    rect.InflateRect(dx, dy);
    m_view.ZoomIn(zt::platform::Rect{
        CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top),
        CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)});
    m_view.Invalidate(true);
}

void CZTViewZoomCommands::DoZoomToWidth()
{
    CTessarin *chart = m_view.GetTessarin();
    if (!chart)
        return;
    const CDRect rect = chart->ABStoLP(
        CDRect(chart->Geometry().GetOrigin(), chart->Geometry().GetSizeWithMargins()));
    // A height of almost nothing leaves the width to decide the factor.
    m_view.ZoomIn(zt::platform::Rect{CZTViewMapping::Whole(rect.left),
                                     CZTViewMapping::Whole(rect.top),
                                     CZTViewMapping::Whole(rect.right), 5});
}

void CZTViewZoomCommands::DoZoomToScale(float level, const zt::platform::Point *point)
{
    if (!IsCorrectZoomLevel(level))
        return;
    m_view.SetZoomLevel(level);
    m_view.SetZoomMode(CZTZoomView::zmNormal);
    m_view.UpdateViewport(point);
}

void CZTViewZoomCommands::DoSetZoomLevel(double level)
{
    if (m_view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
        m_view.SetZoomMode(CZTZoomView::zmNormal);
    m_view.SetZoomLevel(float(level));
    m_view.UpdateViewport(nullptr);
}

bool CZTViewZoomCommands::CanZoomIn() const
{
    return IsCorrectZoomLevel(m_view.CZTZoomView::GetZoomLevel() * 1.25f);
}

bool CZTViewZoomCommands::CanZoomOut() const
{
    const float zoom = m_view.CZTZoomView::GetZoomLevel();
    return GetFitToPageZoom() + kZoomEpsilon < zoom && IsCorrectZoomLevel(zoom / 1.25f);
}

} // namespace kvx
