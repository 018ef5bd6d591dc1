#include "TessarinEdit/View/ZTZoomView.h"

#include "TessarinEdit/View/ZTViewScrollBar.h"

#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kvx {

CZTZoomView::CZTZoomView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // Bars that repaint only when their look changes (a chart laid out again sets their
    // range and value each time).
    setHorizontalScrollBar(new CZTViewScrollBar(Qt::Horizontal));
    setVerticalScrollBar(new CZTViewScrollBar(Qt::Vertical));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CZTZoomView::~CZTZoomView() = default;

void CZTZoomView::SetZoomLevel(float level)
{
    // A zoom that is not a finite factor above 0 would leave the content without a size.
    if (!std::isfinite(level) || level <= 0.0f)
        return;
    if (m_zoomMin == -1.0f && m_zoomMax == -1.0f) {
        m_zoomLevel = level;
        return;
    }
    if (m_zoomMin <= level && level <= m_zoomMax) {
        m_zoomLevel = level;
        return;
    }
    const bool below = level < m_zoomMin;
    ZoomOutOfRange(below ? 1 : 0, level);
    if (m_zoomMode == zmFit)
        m_zoomLevel = below ? m_zoomMin : m_zoomMax;
}

void CZTZoomView::ZoomOutOfRange(int, float) {}

void CZTZoomView::SetZoomMinMax(float minimum, float maximum)
{
    m_zoomMin = minimum;
    m_zoomMax = maximum;
}

void CZTZoomView::SetZoomMinMaxPercent(int minimum, int maximum)
{
    SetZoomMinMax(float(minimum) / 100.0f, float(maximum) / 100.0f);
}

void CZTZoomView::SetScrollSizes(zt::platform::Size total, zt::platform::Size page,
                                 zt::platform::Size line)
{
    m_totalLogical = {total.cx == 0 ? 1 : total.cx, total.cy == 0 ? 1 : total.cy};
    m_pageSize = {page.cx ? page.cx : m_totalLogical.cx / 10,
                  page.cy ? page.cy : m_totalLogical.cy / 10};
    m_lineSize = {line.cx ? line.cx : m_pageSize.cx / 10, line.cy ? line.cy : m_pageSize.cy / 10};
    UpdateZoomBars();
    ZoomLevelChanged();
}

void CZTZoomView::StoreScrollSizes(zt::platform::Size total, zt::platform::Size page,
                                   zt::platform::Size line)
{
    m_totalLogical = {total.cx == 0 ? 1 : total.cx, total.cy == 0 ? 1 : total.cy};
    m_pageSize = page;
    m_lineSize = line;
}

zt::platform::Size CZTZoomView::GetTotalDeviceSize() const
{
    if (m_deviceOverride)
        return *m_deviceOverride;
    return {CZTViewMapping::Whole(double(m_totalLogical.cx) * m_zoomLevel),
            CZTViewMapping::Whole(double(m_totalLogical.cy) * m_zoomLevel)};
}

zt::platform::Point CZTZoomView::GetDeviceScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CZTZoomView::ScrollToDevicePosition(zt::platform::Point position)
{
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

zt::platform::Rect CZTZoomView::GetClientRect() const
{
    const QSize size = viewport()->size();
    return {0, 0, size.width(), size.height()};
}

CZTViewMapping CZTZoomView::GetMapping() const
{
    const zt::platform::Size device = GetTotalDeviceSize();
    const zt::platform::Rect client = GetClientRect();
    if (m_zoomMode == zmPan)
        return CZTViewMapping(m_totalLogical, device, {0, 0});
    const zt::platform::Point scroll = GetDeviceScrollPosition();
    // Content smaller than the window is centred in it.
    const int x = m_centering && device.cx < client.right ? int((client.right - device.cx) / 2)
                                                           : -scroll.x;
    const int y = m_centering && device.cy < client.bottom
                      ? int((client.bottom - device.cy) / 2)
                      : -scroll.y;
    return CZTViewMapping(m_totalLogical, device, {x, y});
}

zt::platform::Point CZTZoomView::GetLogicalCenterPoint() const
{
    const zt::platform::Rect client = GetClientRect();
    zt::platform::Point centre{int(client.right / 2), int(client.bottom / 2)};
    GetMapping().DPtoLP(centre);
    return centre;
}

void CZTZoomView::CenterOnLogicalPoint(zt::platform::Point point)
{
    const zt::platform::Rect client = GetClientRect();
    const double zoom = m_zoomLevel;
    ScrollToDevicePosition({CZTViewMapping::Whole(point.x * zoom) - int(client.right / 2),
                            CZTViewMapping::Whole(point.y * zoom) - int(client.bottom / 2)});
}

void CZTZoomView::UpdateViewport(const zt::platform::Point *logicalCenter)
{
    const zt::platform::Point centre = logicalCenter ? *logicalCenter : GetLogicalCenterPoint();
    UpdateZoomBars();
    CenterOnLogicalPoint(centre);
    viewport()->update();
    WindowMarked();
    ZoomLevelChanged();
}

void CZTZoomView::UpdateZoomBars()
{
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    const zt::platform::Size device = GetTotalDeviceSize();
    const zt::platform::Rect client = GetClientRect();
    const double zoom = m_zoomLevel;
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    horizontal->setRange(0, std::max(0, int(device.cx - client.right)));
    vertical->setRange(0, std::max(0, int(device.cy - client.bottom)));
    horizontal->setPageStep(std::max(1, int(client.right)));
    vertical->setPageStep(std::max(1, int(client.bottom)));
    horizontal->setSingleStep(std::max(1, CZTViewMapping::Whole(m_lineSize.cx * zoom)));
    vertical->setSingleStep(std::max(1, CZTViewMapping::Whole(m_lineSize.cy * zoom)));
    m_updatingBars = false;
}

void CZTZoomView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateZoomBars();
}

void CZTZoomView::scrollContentsBy(int, int)
{
    viewport()->update();
    WindowMarked();
}

void CZTZoomView::DPtoLP(zt::platform::Size &size) const
{
    GetMapping().DPtoLP(size);
}

void CZTZoomView::DPtoLP(zt::platform::Rect &rect) const
{
    GetMapping().DPtoLP(rect);
}

void CZTZoomView::DPtoLP(zt::platform::Point &point) const
{
    GetMapping().DPtoLP(point);
}

void CZTZoomView::LPtoDP(zt::platform::Size &size) const
{
    GetMapping().LPtoDP(size);
}

void CZTZoomView::LPtoDP(zt::platform::Rect &rect) const
{
    GetMapping().LPtoDP(rect);
}

void CZTZoomView::LPtoDP(zt::platform::Point &point) const
{
    GetMapping().LPtoDP(point);
}

} // namespace kvx
