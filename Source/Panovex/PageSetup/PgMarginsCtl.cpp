#include "Panovex/PageSetup/PgMarginsCtl.h"

#include "Panovex/PageSetup/MarginsCtrlIface.h"
#include "Panovex/PageSetup/Marker.h"
#include "Panovex/PageSetup/PgMarginsEvents.h"

#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

namespace kvx {

using zt::platform::Point;
using zt::platform::Rect;

namespace {

int pgMarginsRound(double value)
{
    return int(std::trunc(value + 0.5));
}

QRect pgMarginsQRect(const Rect &rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace

/// The state of one drag, from the button going down to its end.
struct CPgMarginsCtl::CMarginDrager
{
    Point m_start;
    Point m_current;
    Rect m_band; ///< the dragged line as drawn (1 pixel); empty at the start
    Rect m_clip; ///< where the cursor may go, client pixels
    int m_line = None;
    double m_value = 0.0;
    double m_startValue = 0.0;
};

CPgMarginsCtl::CPgMarginsCtl(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

CPgMarginsCtl::~CPgMarginsCtl()
{
    ReleaseDrager();
}

void CPgMarginsCtl::SetupRects()
{
    if (!m_settings)
        return;
    m_settings->getPgSize(m_pageSize);
    m_settings->getMinMargins(m_minMargins);
    m_settings->getMaxMargins(m_maxMargins);
    m_settings->getMargins(m_margins);
    m_footerHeight = m_settings->getFtr();
    m_headerHeight = m_settings->getHdr();

    const Rect inner{3, 3, width() - 3, height() - 3};
    m_pageRect = inner;
    const double w = double(inner.width());
    const double h = double(inner.height());
    const double pw = m_pageSize.cx;
    const double ph = m_pageSize.cy;
    if (pw <= 0.0 || ph <= 0.0) {
        m_scale = 0.0;
    } else if (pw > ph) {
        m_scale = w / pw;
        // The offset is measured from the client edge, as the page was always placed.
        m_pageRect.top = int(std::trunc((h - w * ph / pw) / 2 + 0.5));
        m_pageRect.bottom = int(std::trunc(w * ph / pw + m_pageRect.top + 0.5));
    } else {
        m_scale = h / ph;
        m_pageRect.left = int(std::trunc((w - h * pw / ph) / 2 + 0.5));
        m_pageRect.right = int(std::trunc(h * pw / ph + m_pageRect.left + 0.5));
    }
    const Rect &page = m_pageRect;
    const int left = page.left + pgMarginsRound(m_margins.left * m_scale);
    const int right = page.right - pgMarginsRound(m_margins.right * m_scale);
    const int top = page.top + pgMarginsRound(m_margins.top * m_scale);
    const int bottom = page.bottom - pgMarginsRound(m_margins.bottom * m_scale);
    const int header = page.top + pgMarginsRound((m_margins.top + m_headerHeight) * m_scale);
    const int footer = page.bottom - pgMarginsRound((m_margins.bottom + m_footerHeight) * m_scale);
    m_lineRects[0] = Rect{left - 2, page.top, left + 2, page.bottom};
    m_lineRects[1] = Rect{page.left, top - 2, page.right, top + 2};
    m_lineRects[2] = Rect{right - 2, page.top, right + 2, page.bottom};
    m_lineRects[3] = Rect{page.left, bottom - 2, page.right, bottom + 2};
    m_lineRects[4] = Rect{page.left, header - 2, page.right, header + 2};
    m_lineRects[5] = Rect{page.left, footer - 2, page.right, footer + 2};
}

Rect CPgMarginsCtl::LineRect(int line) const
{
    return line >= Left && line <= Footer ? m_lineRects[std::size_t(line - 1)] : Rect{};
}

int CPgMarginsCtl::LinePosition(int line) const
{
    const Rect rect = LineRect(line);
    if (line == Left || line == Right)
        return (rect.left + rect.right) / 2;
    return (rect.top + rect.bottom) / 2;
}

double CPgMarginsCtl::LineValue(int line) const
{
    switch (line) {
    case Left:
        return m_margins.left;
    case Top:
        return m_margins.top;
    case Right:
        return m_margins.right;
    case Bottom:
        return m_margins.bottom;
    case Header:
        return m_headerHeight;
    case Footer:
        return m_footerHeight;
    default:
        return 0.0;
    }
}

int CPgMarginsCtl::DragLine() const
{
    return m_drager ? m_drager->m_line : None;
}

double CPgMarginsCtl::GetDragMargin() const
{
    return m_drager ? m_drager->m_value : 0.0;
}

Rect CPgMarginsCtl::DragClip() const
{
    return m_drager ? m_drager->m_clip : Rect{};
}

bool CPgMarginsCtl::HitTest(Point point, THitInfo &info) const
{
    const int marker = m_marker ? m_marker->GetCurrentMarker() : None;
    const auto in = [&](int line) { return LineRect(line).contains(point); };
    info.m_line = None;
    if (in(Left))
        info.m_line = Left;
    else if (in(Top))
        info.m_line = marker == Header && in(Header) ? Header : Top;
    else if (in(Right))
        info.m_line = Right;
    else if (in(Bottom))
        info.m_line = marker == Footer && in(Footer) ? Footer : Bottom;
    else if (in(Header))
        info.m_line = Header;
    else if (in(Footer))
        info.m_line = Footer;
    return info.m_line != None;
}

void CPgMarginsCtl::UpdateMarker()
{
    if (m_marker)
        update();
}

Rect CPgMarginsCtl::ClipRectOf(int line) const
{
    const Rect &page = m_pageRect;
    const double s = m_scale;
    Rect clip = page;
    switch (line) {
    case Left:
        clip.left = page.left + pgMarginsRound(m_minMargins.left * s);
        clip.right = page.left + pgMarginsRound(m_maxMargins.left * s);
        break;
    case Top:
        clip.top = page.top + pgMarginsRound(m_minMargins.top * s);
        clip.bottom = page.top + pgMarginsRound(m_maxMargins.top * s);
        break;
    case Right:
        clip.left = page.right - pgMarginsRound(m_maxMargins.right * s);
        clip.right = page.right - pgMarginsRound(m_minMargins.right * s);
        break;
    case Bottom:
        clip.top = page.bottom - pgMarginsRound(m_maxMargins.bottom * s);
        clip.bottom = page.bottom - pgMarginsRound(m_minMargins.bottom * s);
        break;
    case Header:
        clip.top = page.top + int(std::trunc(m_margins.top * s - 0.5));
        clip.bottom = page.top + pgMarginsRound(GetMaxHdr() * s);
        break;
    case Footer:
        clip.top = page.bottom - pgMarginsRound(GetMaxFtr() * s);
        clip.bottom = page.bottom - int(std::trunc(m_margins.bottom * s - 0.5));
        break;
    default:
        break;
    }
    return clip;
}

void CPgMarginsCtl::Track(Point point)
{
    CMarginDrager &drag = *m_drager;
    drag.m_current = point;
    const Rect &page = m_pageRect;
    const int line = drag.m_line;
    const double s = m_scale > 0.0 ? m_scale : 1.0;
    if (line == Left || line == Right)
        drag.m_band = Rect{point.x, page.top + 1, point.x + 1, page.bottom - 1};
    else
        drag.m_band = Rect{page.left + 1, point.y, page.right - 1, point.y + 1};
    switch (line) {
    case Left:
        drag.m_value = std::max((point.x - page.left) / s, m_minMargins.left);
        break;
    case Top:
        drag.m_value = std::max((point.y - page.top) / s, m_minMargins.top);
        break;
    case Right:
        drag.m_value = std::max((page.right - point.x) / s, m_minMargins.right);
        break;
    case Bottom:
        drag.m_value = std::max((page.bottom - point.y) / s, m_minMargins.bottom);
        break;
    case Header:
        drag.m_value = (point.y - LinePosition(Top)) / s;
        break;
    case Footer:
        drag.m_value = (LinePosition(Bottom) - point.y) / s;
        break;
    default:
        break;
    }
}

void CPgMarginsCtl::SendDragEvent(int line)
{
    if (!m_events)
        return;
    switch (line) {
    case Left:
        m_events->OnLeftMarginDrag();
        break;
    case Top:
        m_events->OnTopMarginDrag();
        break;
    case Right:
        m_events->OnRightMarginDrag();
        break;
    case Bottom:
        m_events->OnBottomMarginDrag();
        break;
    case Header:
        m_events->OnHeaderDrag();
        break;
    case Footer:
        m_events->OnFooterDrag();
        break;
    default:
        break;
    }
}

void CPgMarginsCtl::CancelDrag()
{
    if (!m_drager)
        return;
    m_drager->m_value = m_drager->m_startValue;
    SendDragEvent(m_drager->m_line);
    ReleaseDrager();
    SetupRects();
    repaint();
}

void CPgMarginsCtl::ReleaseDrager()
{
    if (!m_drager)
        return;
    m_drager.reset();
    qApp->removeEventFilter(this);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    unsetCursor();
    update();
}

void CPgMarginsCtl::CheckGrab()
{
    if (m_drager && QWidget::mouseGrabber() != this)
        CancelDrag();
}

void CPgMarginsCtl::UpdateCursor(Point point)
{
    int line = DragLine();
    if (!m_drager) {
        THitInfo info;
        HitTest(point, info);
        line = info.m_line;
    }
    if (line == Left || line == Right)
        setCursor(Qt::SplitHCursor);
    else if (line != None)
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
}

void CPgMarginsCtl::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    const QRect page = pgMarginsQRect(m_pageRect);
    const QColor background = palette().color(QPalette::Dark);
    if (m_pageRect.isEmpty()) {
        painter.fillRect(rect(), background);
        return;
    }
    QRegion outside(rect());
    outside -= QRegion(page);
    for (const QRect &part : outside)
        painter.fillRect(part, background);
    painter.fillRect(page, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    const Rect shadow{m_pageRect.left + 2, m_pageRect.top + 2, m_pageRect.right + 2,
                      m_pageRect.bottom + 2};
    painter.fillRect(
        pgMarginsQRect(Rect{shadow.right - 2, shadow.top, shadow.right, shadow.bottom}), Qt::black);
    painter.fillRect(
        pgMarginsQRect(Rect{shadow.left, shadow.bottom - 2, shadow.right, shadow.bottom}),
        Qt::black);
    const auto drawLine = [&](int line, const QColor &colour) {
        painter.setPen(QPen(colour, 0));
        const int at = LinePosition(line);
        if (line == Left || line == Right)
            painter.drawLine(at, m_pageRect.top + 1, at, m_pageRect.bottom - 2);
        else
            painter.drawLine(m_pageRect.left + 1, at, m_pageRect.right - 2, at);
    };
    for (int line : {Left, Right, Top, Bottom, Header, Footer})
        drawLine(line, LineColour());
    if (m_marker) {
        const int marker = m_marker->GetCurrentMarker();
        if (marker >= Left && marker <= Footer)
            drawLine(marker, MarkerColour());
    }
    if (m_drager && !m_drager->m_band.isEmpty()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(pgMarginsQRect(m_drager->m_band), Qt::white);
    }
}

void CPgMarginsCtl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drager)
        return;
    const Point point{event->position().toPoint().x(), event->position().toPoint().y()};
    THitInfo info;
    if (!HitTest(point, info))
        return;
    if (m_marker)
        m_marker->SelectMarker(info.m_line, true);
    m_drager = std::make_unique<CMarginDrager>();
    m_drager->m_start = point;
    m_drager->m_current = point;
    m_drager->m_line = info.m_line;
    m_drager->m_value = LineValue(info.m_line);
    m_drager->m_startValue = m_drager->m_value;
    m_drager->m_clip = ClipRectOf(info.m_line);
    grabMouse();
    // Watches for the grab going elsewhere while the drag runs.
    qApp->installEventFilter(this);
    UpdateCursor(point);
}

void CPgMarginsCtl::mouseMoveEvent(QMouseEvent *event)
{
    Point point{event->position().toPoint().x(), event->position().toPoint().y()};
    if (!m_drager) {
        UpdateCursor(point);
        if (m_events)
            m_events->OnHover();
        return;
    }
    // The cursor stays between the line's limits.
    const Rect &clip = m_drager->m_clip;
    const Point kept{std::clamp(point.x, clip.left, std::max(clip.left, clip.right - 1)),
                     std::clamp(point.y, clip.top, std::max(clip.top, clip.bottom - 1))};
    if (kept.x != point.x || kept.y != point.y)
        QCursor::setPos(mapToGlobal(QPoint(kept.x, kept.y)));
    Track(kept);
    update();
    SendDragEvent(m_drager->m_line);
}

void CPgMarginsCtl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_drager)
        return;
    const Rect &clip = m_drager->m_clip;
    const Point point{event->position().toPoint().x(), event->position().toPoint().y()};
    Track(Point{std::clamp(point.x, clip.left, std::max(clip.left, clip.right - 1)),
                std::clamp(point.y, clip.top, std::max(clip.top, clip.bottom - 1))});
    m_drager->m_band = Rect{};
    SetupRects();
    repaint();
    ReleaseDrager();
}

void CPgMarginsCtl::mouseDoubleClickEvent(QMouseEvent *)
{
    // Double clicks (either button) do nothing.
}

bool CPgMarginsCtl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        CancelDrag();
        break;
    case QEvent::MouseButtonPress: {
        // A right click does nothing, not even during a drag.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool CPgMarginsCtl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
        CheckGrab();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kvx
