#include "TessarinEdit/View/ZTSECPanView.h"

#include "TessarinEdit/View/ZTSECPanWnd.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
/// A zero step becomes a tenth of `whole` (at least 1).
int ztPanViewStep(int step, int whole)
{
    step = std::abs(step);
    return step ? step : std::max(1, whole / 10);
}

/// What a move of the content by (dx, dy) uncovers in a client area of `size`.
QRegion ztPanViewUncovered(QSize size, int dx, int dy)
{
    if (std::abs(dx) >= size.width() || std::abs(dy) >= size.height())
        return QRegion(QRect(QPoint(0, 0), size));
    QRegion region;
    if (dx > 0)
        region += QRect(0, 0, dx, size.height());
    else if (dx < 0)
        region += QRect(size.width() + dx, 0, -dx, size.height());
    if (dy > 0)
        region += QRect(0, 0, size.width(), dy);
    else if (dy < 0)
        region += QRect(0, size.height() + dy, size.width(), -dy);
    return region;
}
} // namespace

ZTSECPanView::ZTSECPanView(QWidget *parent)
    : CZTZoomView(parent)
{}

ZTSECPanView::~ZTSECPanView()
{
    // The overview windows go first: they read the view while they close.
    if (m_overview)
        m_overview->hide();
    m_overview = nullptr;
    m_overviewsMade.clear();
}

// Scroll geometry

void ZTSECPanView::SetScrollSizes(zt::platform::Size total, zt::platform::Size page,
                                  zt::platform::Size line)
{
    StoreScrollSizes(total, page, line);
    ReCalcBars();
    ZoomLevelChanged();
}

void ZTSECPanView::ReCalcBars()
{
    const zt::platform::Size device = GetTotalDeviceSize();
    const zt::platform::Size page = GetPageSize(), line = GetLineSize();
    m_pageDevice = {ztPanViewStep(page.cx, device.cx), ztPanViewStep(page.cy, device.cy)};
    m_lineDevice = {line.cx ? std::abs(line.cx) : std::max(1, m_pageDevice.cx / 10),
                    line.cy ? std::abs(line.cy) : std::max(1, m_pageDevice.cy / 10)};
    UpdateZoomBars();
    viewport()->update();
    WindowMarked();
}

bool ZTSECPanView::HasScrollBar(Qt::Orientation orientation) const
{
    const Qt::ScrollBarPolicy policy = orientation == Qt::Horizontal
                                           ? horizontalScrollBarPolicy()
                                           : verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOff)
        return false;
    const QScrollBar *bar =
        orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    return bar->isEnabled() && (policy == Qt::ScrollBarAlwaysOn || bar->maximum() > 0);
}

bool ZTSECPanView::IsScrollsEnable(Qt::Orientation orientation) const
{
    const QScrollBar *bar =
        orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    return HasScrollBar(orientation) && bar->maximum() > bar->minimum();
}

zt::platform::Point ZTSECPanView::GetScrollLimit() const
{
    return {HasScrollBar(Qt::Horizontal) ? horizontalScrollBar()->maximum() : 0,
            HasScrollBar(Qt::Vertical) ? verticalScrollBar()->maximum() : 0};
}

unsigned ZTSECPanView::DoUpdateScrollBar(Qt::Orientation, int)
{
    return scrollBarSetInfo;
}

void ZTSECPanView::UpdateZoomBars()
{
    if (IsUpdatingBars())
        return;
    SetUpdatingBars(true);
    const zt::platform::Size device = GetTotalDeviceSize();
    // The client area without bars, then which bars the content needs and what they take.
    const QSize whole = maximumViewportSize();
    const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                               horizontalScrollBar());
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                              verticalScrollBar());
    int width = whole.width(), height = whole.height();
    bool needH = device.cx > width, needV = device.cy > height;
    if (needH)
        height -= barHeight;
    if (!needV && device.cy > height)
        needV = true;
    if (needV)
        width -= barWidth;
    if (!needH && device.cx > width) {
        needH = true;
        height -= barHeight;
    }
    const zt::platform::Point before = GetDeviceScrollPosition();
    struct SBar
    {
        Qt::Orientation orientation;
        QScrollBar *bar;
        bool needed;
        int client, device, line;
    };
    const SBar bars[] = {
        {Qt::Horizontal, horizontalScrollBar(), needH, std::max(1, width), device.cx,
         m_lineDevice.cx},
        {Qt::Vertical, verticalScrollBar(), needV, std::max(1, height), device.cy,
         m_lineDevice.cy},
    };
    for (const SBar &bar : bars) {
        const unsigned flags =
            DoUpdateScrollBar(bar.orientation, bar.needed ? scrollBarNeeded : scrollBarNotNeeded);
        if ((flags & 0xF0) == scrollBarSetInfo) {
            bar.bar->setRange(0, bar.needed ? std::max(0, bar.device - bar.client) : 0);
            // A step set again repaints the bar although it stays the same.
            if (bar.bar->pageStep() != bar.client)
                bar.bar->setPageStep(bar.client);
            if (bar.bar->singleStep() != std::max(1, bar.line))
                bar.bar->setSingleStep(std::max(1, bar.line));
        } else {
            bar.bar->setRange(0, 0);
        }
    }
    // The bars clamp the position to their new ranges; keeping it means keeping it where the
    // ranges allow.
    if (m_keepPosition)
        ScrollToDevicePosition(before);
    SetUpdatingBars(false);
}

void ZTSECPanView::UpdateViewport(const zt::platform::Point *logicalCenter)
{
    const zt::platform::Point centre = logicalCenter ? *logicalCenter : GetLogicalCenterPoint();
    ReCalcBars();
    CenterOnLogicalPoint(centre);
    UpdateZoomBars();
    ZoomLevelChanged();
    UpdateGridRulers();
}

// Scrolling

void ZTSECPanView::CenterOnPoint(zt::platform::Point point)
{
    const zt::platform::Rect client = GetClientRect();
    const zt::platform::Point limit = GetScrollLimit();
    const zt::platform::Point target{
        std::clamp(point.x - int(client.right / 2), 0, limit.x),
        std::clamp(point.y - int(client.bottom / 2), 0, limit.y)};
    ScrollToDevicePosition(target);
}

void ZTSECPanView::CenterOnLogicalPoint(zt::platform::Point point)
{
    GetMapping().LPtoDP(point);
    const zt::platform::Point scroll = GetDeviceScrollPosition();
    CenterOnPoint({point.x + scroll.x, point.y + scroll.y});
}

void ZTSECPanView::ScrollToPoint(const zt::platform::Point &point)
{
    const double zoom = GetZoomLevel();
    const zt::platform::Rect client = GetClientRect();
    const zt::platform::Point target{
        CZTViewMapping::Whole(point.x * zoom) - int(client.right / 2),
        CZTViewMapping::Whole(point.y * zoom) - int(client.bottom / 2)};
    ScrollContentTo(target);
    UpdateOverviewRect();
    viewport()->update();
    WindowMarked();
}

zt::platform::Size ZTSECPanView::ScrollContentTo(zt::platform::Point target)
{
    const zt::platform::Point limit = GetScrollLimit();
    const zt::platform::Point old = GetDeviceScrollPosition();
    const zt::platform::Point now{std::clamp(target.x, 0, limit.x),
                                  std::clamp(target.y, 0, limit.y)};
    ScrollToDevicePosition(now);
    RepaintUncovered();
    return {old.x - now.x, old.y - now.y};
}

bool ZTSECPanView::DoScroll(zt::platform::Size delta, bool scroll)
{
    if (!IsScrollsEnable(Qt::Vertical))
        delta.cy = 0;
    if (!IsScrollsEnable(Qt::Horizontal))
        delta.cx = 0;
    const zt::platform::Point limit = GetScrollLimit();
    const zt::platform::Point old = GetDeviceScrollPosition();
    const zt::platform::Point now{std::clamp(old.x + delta.cx, 0, limit.x),
                                  std::clamp(old.y + delta.cy, 0, limit.y)};
    if (now == old)
        return false;
    if (!scroll)
        return true;
    ScrollContentAndRulersTo(now);
    return true;
}

void ZTSECPanView::ScrollContentAndRulersTo(zt::platform::Point target)
{
    const zt::platform::Size moved = ScrollContentTo(target);
    OnPanScrollGridRulers(moved.cx, moved.cy);
}

bool ZTSECPanView::OnScroll(unsigned code, bool scroll)
{
    const auto step = [](unsigned part, int line, int page) {
        switch (part) {
        case 0: return -line;
        case 1: return line;
        case 2: return -page;
        case 3: return page;
        default: return 0;
        }
    };
    const zt::platform::Size delta{step(code & 0xFF, m_lineDevice.cx, m_pageDevice.cx),
                                   step((code >> 8) & 0xFF, m_lineDevice.cy, m_pageDevice.cy)};
    return OnScrollBy(delta, scroll);
}

bool ZTSECPanView::OnScrollBy(zt::platform::Size size, bool scroll)
{
    if (!IsScrollsEnable(Qt::Horizontal))
        size.cx = 0;
    if (!IsScrollsEnable(Qt::Vertical))
        size.cy = 0;
    const bool moved = DoScroll(size, scroll);
    if (moved && scroll)
        UpdateOverviewRect();
    return moved;
}

bool ZTSECPanView::ScrollWheel(int delta)
{
    if (!IsScrollsEnable(Qt::Vertical))
        return false;
    const int lines = QApplication::wheelScrollLines();
    int displacement = int(std::lround(-double(delta) * lines / 120.0)) * m_lineDevice.cy;
    displacement = std::clamp(displacement, -m_pageDevice.cy, m_pageDevice.cy);
    return OnScrollBy({0, displacement}, true);
}

void ZTSECPanView::scrollContentsBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The pixels still right move; only the strips they leave are painted again. When the
    // whole window is painted again anyway, nothing moves (a child window would, so then the
    // pixels move as well).
    if (m_scrollRepaintsWhole &&
        !viewport()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        viewport()->update();
    else
        viewport()->scroll(dx, dy);
    WindowMarked();
    m_uncovered.translate(dx, dy);
    m_uncovered += ztPanViewUncovered(viewport()->size(), dx, dy);
}

void ZTSECPanView::RepaintUncovered()
{
    if (m_uncovered.isEmpty())
        return;
    const QRegion region = m_uncovered & QRegion(viewport()->rect());
    m_uncovered = QRegion();
    if (!region.isEmpty() && viewport()->isVisible())
        viewport()->repaint(region);
}

void ZTSECPanView::resizeEvent(QResizeEvent *event)
{
    CZTZoomView::resizeEvent(event);
    UpdateOverviewRect();
}

// Panning

zt::platform::Point ZTSECPanView::ClientToLogical(const QPoint &clientPoint) const
{
    zt::platform::Point point{clientPoint.x(), clientPoint.y()};
    GetMapping().DPtoLP(point);
    return point;
}

QCursor ZTSECPanView::LoadPanCursor(unsigned)
{
    return QCursor(Qt::ClosedHandCursor);
}

void ZTSECPanView::StartPan(const zt::platform::Point *point, unsigned cursorId)
{
    m_panning = true;
    m_panCursorId = cursorId;
    if (!m_savedCursor)
        m_savedCursor = viewport()->cursor();
    viewport()->setCursor(LoadPanCursor(cursorId));
    if (point)
        m_panAnchor = *point;
    viewport()->grabMouse();
}

void ZTSECPanView::ContinuePan(const zt::platform::Point *point)
{
    if (m_panMode != panInstant)
        return;
    PerformPan(point, 0);
    UpdateOverviewRect();
    UpdateGridRulers();
}

void ZTSECPanView::EndPan(const zt::platform::Point *point)
{
    viewport()->releaseMouse();
    m_panning = false;
    if (m_savedCursor) {
        viewport()->setCursor(*m_savedCursor);
        m_savedCursor.reset();
    }
    PerformPan(point, 0);
    UpdateOverviewRect();
}

void ZTSECPanView::PerformPan(const zt::platform::Point *point, int inverse)
{
    if (!point)
        return;
    zt::platform::Size offset = inverse ? zt::platform::Size{point->x - m_panAnchor.x,
                                                             point->y - m_panAnchor.y}
                                        : zt::platform::Size{m_panAnchor.x - point->x,
                                                             m_panAnchor.y - point->y};
    GetMapping().LPtoDP(offset);
    DoScroll(offset, true);
}

void ZTSECPanView::UpdatePanViewport(const zt::platform::Point *point)
{
    PerformPan(point, 1);
}

bool ZTSECPanView::HandleMButtonDown(const QPoint &clientPoint)
{
    if (!IsScrollsEnable(Qt::Horizontal) && !IsScrollsEnable(Qt::Vertical))
        return false;
    const zt::platform::Point point = ClientToLogical(clientPoint);
    m_middlePan = true;
    StartPan(&point, 0);
    return true;
}

void ZTSECPanView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !m_panning) {
        if (HandleMButtonDown(event->position().toPoint()))
            event->accept();
        else
            event->ignore();
        return;
    }
    CZTZoomView::mousePressEvent(event);
}

void ZTSECPanView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_panning && m_middlePan) {
        const zt::platform::Point point = ClientToLogical(event->position().toPoint());
        ContinuePan(&point);
        event->accept();
        return;
    }
    CZTZoomView::mouseMoveEvent(event);
}

void ZTSECPanView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && m_panning && m_middlePan) {
        m_middlePan = false;
        const zt::platform::Point point = ClientToLogical(event->position().toPoint());
        EndPan(&point);
        event->accept();
        return;
    }
    CZTZoomView::mouseReleaseEvent(event);
}

// The overview window

zt::platform::Size ZTSECPanView::PersistRatio(zt::platform::Size total, zt::platform::Size size,
                                              zt::platform::Point &offset)
{
    offset = {0, 0};
    if (total.cx <= 0 || total.cy <= 0 || size.cx <= 0 || size.cy <= 0)
        return size;
    const float ratio = float(total.cx) / float(total.cy);
    if (float(size.cx) / float(size.cy) > ratio) {
        const int width = int(float(size.cy) * ratio);
        offset.x = size.cx - width;
        size.cx = width;
    } else {
        const int height = int(float(size.cx) / ratio);
        offset.y = size.cy - height;
        size.cy = height;
    }
    return size;
}

void ZTSECPanView::ZoomLevelChanged()
{
    UpdateOverviewRect();
}

bool ZTSECPanView::ShowOverviewWnd(QRect screenRect, double aspect)
{
    if (m_overview) {
        m_overview->setGeometry(screenRect);
        UpdateOverviewWnd();
    } else {
        auto made = std::make_unique<ZTSECPanWnd>(this);
        m_overview = made.get();
        m_overviewsMade.push_back(std::move(made));
        m_overview->Create(screenRect);
        if (std::fabs(aspect) > 1e-6 && std::fabs(aspect - 1.0) > 1e-6)
            m_overview->FitToAspect(aspect);
    }
    UpdateOverviewRect();
    m_overview->show();
    // Painted at once: the window system's answer to the showing (the window exposed) is
    // taken first, no user input among it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_overview)
        m_overview->repaint();
    return m_overview != nullptr;
}

int ZTSECPanView::HideOverviewWnd()
{
    if (ZTSECPanWnd *overview = m_overview) {
        m_overview = nullptr;
        overview->StopDragging();
        overview->hide();
    }
    return 1;
}

void ZTSECPanView::OverviewDestroyed(ZTSECPanWnd *window)
{
    if (window == m_overview)
        m_overview = nullptr;
}

void ZTSECPanView::UpdateOverviewWnd()
{
    if (m_overview)
        m_overview->InvalidatePicture();
}

void ZTSECPanView::UpdateOverviewRect()
{
    if (!m_overview)
        return;
    // What the window shows, in logical units.
    zt::platform::Rect shown = GetClientRect();
    GetMapping().DPtoLP(shown);
    PreOverview();
    zt::platform::Rect device = shown;
    GetMapping().LPtoDP(device);
    const QSize client = m_overview->size();
    // A frame wider (taller) than the overview holds the whole width (height).
    if (device.width() > client.width())
        shown = {0, shown.top, int(shown.right - shown.left), shown.bottom};
    if (device.height() > client.height())
        shown = {shown.left, 0, shown.right, int(shown.bottom - shown.top)};
    PostOverview();
    m_overview->SetViewRect(shown);
}

void ZTSECPanView::PreOverview()
{
    if (!m_overview)
        return;
    if (m_overviewDepth++ > 0)
        return;
    m_savedZoom = SSavedZoom{IsCentering(), GetZoomMode()};
    SetCentering(false);
    SetZoomMode(zmPan);
    const QSize client = m_overview->size();
    const zt::platform::Size fitted = PersistRatio(
        GetTotalSize(), {std::max(1, client.width()), std::max(1, client.height())},
        m_overviewOffset);
    SetTotalDeviceOverride(fitted);
    m_overviewZoom = double(fitted.cx) / double(std::max(1, GetTotalSize().cx));
}

void ZTSECPanView::PostOverview()
{
    if (!m_savedZoom || --m_overviewDepth > 0)
        return;
    SetTotalDeviceOverride(std::nullopt);
    SetCentering(m_savedZoom->centering);
    SetZoomMode(m_savedZoom->zoomMode);
    m_savedZoom.reset();
    m_overviewZoom = 1.0;
}

void ZTSECPanView::DrawOverview(QPainter &) {}

void ZTSECPanView::OverviewWheel(int, Qt::KeyboardModifiers, zt::platform::Point) {}

QRect ZTSECPanView::OverviewSquare(const QRect &screen)
{
    // A quarter of the screen wide, a square, at its top-right corner.
    const int left = screen.left() + screen.width() / 4 * 3;
    const int side = screen.right() + 1 - left;
    return QRect(left, screen.top(), side, side);
}

void ZTSECPanView::DoOverviewWindow()
{
    if (IsOverviewShown()) {
        HideOverviewWnd();
        return;
    }
    const QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect square = OverviewSquare(on ? on->availableGeometry() : QRect(0, 0, 1024, 768));
    DoOverviewWindow(square.topRight());
}

void ZTSECPanView::DoOverviewWindow(QPoint topRight)
{
    if (IsOverviewShown()) {
        HideOverviewWnd();
        return;
    }
    const QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    QRect square = OverviewSquare(on ? on->availableGeometry() : QRect(0, 0, 1024, 768));
    square.moveTopRight(topRight);
    ShowOverviewWnd(square, GetOverviewAspect());
}

void ZTSECPanView::ReOverView()
{
    if (!IsOverviewShown())
        return;
    UpdateOverviewRect();
    UpdateOverviewWnd();
}

} // namespace kvx
