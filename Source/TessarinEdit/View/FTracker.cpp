#include "TessarinEdit/View/FTracker.h"

#include "TessarinEdit/View/ZTSECPanView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

void fTrackerShift(zt::platform::Rect &rect, int dx, int dy)
{
    rect.left += dx, rect.right += dx, rect.top += dy, rect.bottom += dy;
}

/// Paints the tracker's outlines over the view's client window; the mouse goes through it.
class CFTrackerOutline : public QWidget
{
public:
    CFTrackerOutline(QWidget *parent, const CFTracker &tracker) : QWidget(parent), m_tracker(tracker)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(m_tracker.GetPen());
        painter.setBrush(Qt::NoBrush);
        m_tracker.PaintShown(painter);
    }

private:
    const CFTracker &m_tracker;
};

} // namespace

/// One run of the tracking loop: the events of the application filtered while it lasts, the
/// scroll timer, the outline window and what the drag has done so far.
class CFTrackerSession : public QObject
{
public:
    CFTrackerSession(CFTracker &tracker, ZTSECPanView &view, int handle)
        : m_tracker(tracker), m_view(view), m_port(*view.viewport()), m_handle(handle)
    {
    }

    bool Run(zt::platform::Point point);
    /// Repaints the border strip of `area` (a rectangle's outline lies on it), or all of it.
    void RepaintOutlines(const zt::platform::Rect &area, bool whole)
    {
        if (!m_outline)
            return;
        const QRect box = QRect(area.left, area.top, std::max<int>(1, int(area.width())),
                                std::max<int>(1, int(area.height())))
                              .adjusted(-2, -2, 2, 2);
        if (whole || box.width() <= 8 || box.height() <= 8) {
            m_outline->update(box);
            return;
        }
        QRegion strip(box);
        strip -= box.adjusted(4, 4, -4, -4);
        m_outline->update(strip);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FirstPass(zt::platform::Point point);
    /// The rectangle the mouse at `point` gives, adjusted, refused ones left as they were;
    /// `adjusted` receives the adjusted rectangle before the proportions are kept.
    void FollowMouse(zt::platform::Point point, zt::platform::Rect &adjusted);
    void KeepProportions(const zt::platform::Rect &adjusted);
    void OnMouse(zt::platform::Point point, bool buttonUp);
    void Cancel();
    void Tick();
    void ScrollTest(zt::platform::Point point);
    /// The next pass after the view scrolled.
    void Restart();
    bool HoldsCapture() const { return QWidget::mouseGrabber() == &m_port; }
    void End() { m_loop.quit(), m_ended = true; }

    CFTracker &m_tracker;
    ZTSECPanView &m_view;
    QWidget &m_port;
    const int m_handle;
    QEventLoop m_loop;
    QTimer m_timer;
    QWidget *m_outline = nullptr;
    bool m_ended = false;
    bool m_moved = false;
    zt::platform::Rect m_saved;
    zt::platform::Rect m_adjusted;
    int m_width = 0, m_height = 0;
    int m_xDiff = 0, m_yDiff = 0;
    zt::platform::Point m_mouse;
    unsigned m_direction = 0xFFFF;
    QElapsedTimer m_waitStart;
    int m_wait = CFTracker::dragScrollDelay;
};

bool CFTrackerSession::Run(zt::platform::Point point)
{
    m_saved = m_tracker.m_rect;
    m_mouse = point;
    m_port.grabMouse();
    m_timer.setInterval(CFTracker::dragScrollInterval);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    m_timer.start();
    m_width = int(m_tracker.m_rect.width());
    m_height = int(m_tracker.m_rect.height());
    CFTrackerOutline outline(&m_view, m_tracker);
    outline.setGeometry(m_port.geometry());
    outline.show();
    outline.raise();
    m_outline = &outline;
    m_tracker.m_shown.clear();
    m_tracker.m_modifiers = QGuiApplication::keyboardModifiers();
    qApp->installEventFilter(this);
    FirstPass(point);
    if (!m_ended && HoldsCapture())
        m_loop.exec();
    qApp->removeEventFilter(this);
    m_outline = nullptr;
    // The feedback goes with the loop, however it ended (a lost mouse erases nothing).
    m_tracker.m_shown.clear();
    if (!m_moved)
        m_tracker.m_rect = m_saved;
    m_tracker.m_bFinalErase = m_tracker.m_bErase = false;
    m_timer.stop();
    if (HoldsCapture())
        m_port.releaseMouse();
    return m_tracker.m_rect != m_saved;
}

void CFTrackerSession::FirstPass(zt::platform::Point point)
{
    m_tracker.AdjustRect(CRectTracker::hitMiddle, m_tracker.m_rect);
    m_tracker.DrawTrackerRect(m_tracker.m_rect);
    for (const CFTracker::TAuxRect &aux : m_tracker.m_auxRects)
        m_tracker.DrawTrackerRect(aux.added);
    int32_t *x = nullptr, *y = nullptr;
    CFTracker::GetModifyPointers(m_handle, m_tracker.m_rect, x, y);
    m_xDiff = x ? point.x - *x : 0;
    m_yDiff = y ? point.y - *y : 0;
    m_adjusted = m_tracker.m_rect;
}

void CFTrackerSession::KeepProportions(const zt::platform::Rect &adjusted)
{
    // A rectangle that starts without width or height has no proportions to keep, and one
    // moved whole keeps them anyway (its move must not be undone).
    if (!m_tracker.m_aspectRatio || m_handle == CRectTracker::hitMiddle || m_saved.width() == 0 ||
        m_saved.height() == 0)
        return;
    m_tracker.m_rect = m_saved;
    m_tracker.ModifyAuxRect(m_handle, m_tracker.m_rect, m_saved, adjusted, true);
}

void CFTrackerSession::FollowMouse(zt::platform::Point point, zt::platform::Rect &adjusted)
{
    zt::platform::Rect &rect = m_tracker.m_rect;
    const zt::platform::Rect previous = rect;
    int32_t *x = nullptr, *y = nullptr;
    CFTracker::GetModifyPointers(m_handle, rect, x, y);
    if (x)
        *x = point.x - m_xDiff;
    if (y)
        *y = point.y - m_yDiff;
    if (m_handle == CRectTracker::hitMiddle) {
        rect.right = rect.left + m_width;
        rect.bottom = rect.top + m_height;
    }
    m_tracker.AdjustRect(m_handle, rect);
    adjusted = rect;
    KeepProportions(adjusted);
    if (!m_tracker.IsRectAllowed(rect, m_tracker.m_aspectRatio))
        rect = previous;
}

void CFTrackerSession::OnMouse(zt::platform::Point point, bool buttonUp)
{
    m_mouse = point;
    const zt::platform::Rect previous = m_tracker.m_rect;
    FollowMouse(point, m_adjusted);
    if (buttonUp)
        m_tracker.m_bFinalErase = true;
    if (m_tracker.m_rect != previous || buttonUp) {
        m_tracker.DrawTrackerRect(previous);
        if (!buttonUp) {
            m_moved = true;
            m_tracker.DrawTrackerRect(m_tracker.m_rect);
        }
    }
    for (CFTracker::TAuxRect &aux : m_tracker.m_auxRects) {
        if (buttonUp) {
            m_tracker.DrawTrackerRect(aux.current);
            continue;
        }
        zt::platform::Rect moved = aux.added;
        m_tracker.ModifyAuxRect(m_handle, moved, m_saved, m_adjusted, aux.keepRatio);
        if ((!m_tracker.m_limitAuxRects || m_tracker.IsRectAllowed(moved, aux.keepRatio)) &&
            moved != aux.current) {
            m_tracker.DrawTrackerRect(aux.current);
            m_tracker.DrawTrackerRect(moved);
            aux.current = moved;
        }
    }
    if (buttonUp)
        End();
    else
        ScrollTest(point);
}

void CFTrackerSession::Cancel()
{
    m_tracker.DrawTrackerRect(m_tracker.m_rect);
    for (const CFTracker::TAuxRect &aux : m_tracker.m_auxRects)
        m_tracker.DrawTrackerRect(aux.current);
    m_tracker.m_rect = m_saved;
    End();
}

void CFTrackerSession::Tick()
{
    if (m_ended)
        return;
    if (!HoldsCapture()) {
        m_tracker.m_mouseLost = true;
        End();
        return;
    }
    ScrollTest(m_mouse);
}

void CFTrackerSession::ScrollTest(zt::platform::Point point)
{
    const int width = m_port.width(), height = m_port.height();
    const int inset = CFTracker::dragScrollInset;
    unsigned horizontal = 0xFF, vertical = 0xFF;
    const bool inside = point.x >= 0 && point.y >= 0 && point.x < width && point.y < height;
    if (inside) {
        if (point.x < inset)
            horizontal = 0;
        else if (point.x >= width - inset)
            horizontal = 1;
        if (point.y < inset)
            vertical = 0;
        else if (point.y >= height - inset)
            vertical = 1;
    }
    unsigned direction = horizontal | (vertical << 8);
    if (direction != 0xFFFF && !m_view.OnScroll(direction, false))
        direction = 0xFFFF;
    if (direction == 0xFFFF) {
        m_direction = direction;
        return;
    }
    if (direction != m_direction || !m_waitStart.isValid()) {
        m_direction = direction;
        m_waitStart.start();
        m_wait = CFTracker::dragScrollDelay;
        return;
    }
    if (m_waitStart.elapsed() <= m_wait)
        return;
    m_waitStart.start();
    m_wait = CFTracker::dragScrollInterval;

    // Everything drawn goes, moves with the content, and the pass starts again.
    m_tracker.DrawTrackerRect(m_tracker.m_rect);
    for (const CFTracker::TAuxRect &aux : m_tracker.m_auxRects)
        m_tracker.DrawTrackerRect(aux.current);
    const zt::platform::Point before = m_view.GetDeviceScrollPosition();
    m_view.OnScroll(direction, true);
    const zt::platform::Point after = m_view.GetDeviceScrollPosition();
    const int dx = before.x - after.x, dy = before.y - after.y;
    for (CFTracker::TAuxRect &aux : m_tracker.m_auxRects) {
        fTrackerShift(aux.added, dx, dy);
        fTrackerShift(aux.current, dx, dy);
    }
    fTrackerShift(m_tracker.m_rect, dx, dy);
    fTrackerShift(m_saved, dx, dy);
    m_moved = true;
    Restart();
}

void CFTrackerSession::Restart()
{
    m_port.update();
    if (m_handle != CRectTracker::hitMiddle) {
        // The edges the mouse holds come back under it, the content having moved.
        FollowMouse(m_mouse, m_adjusted);
    }
    m_tracker.DrawTrackerRect(m_tracker.m_rect);
    for (CFTracker::TAuxRect &aux : m_tracker.m_auxRects) {
        zt::platform::Rect moved = aux.added;
        m_tracker.ModifyAuxRect(m_handle, moved, m_saved, m_adjusted, aux.keepRatio);
        if (!m_tracker.m_limitAuxRects || m_tracker.IsRectAllowed(moved, aux.keepRatio)) {
            m_tracker.DrawTrackerRect(moved);
            aux.current = moved;
        } else {
            m_tracker.DrawTrackerRect(aux.current);
        }
    }
    m_tracker.m_bFinalErase = m_tracker.m_bErase = false;
}

bool CFTrackerSession::eventFilter(QObject *watched, QEvent *event)
{
    // The right button cancels the drag; the menu request its press makes opens nothing.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType())
        return true;
    if (m_ended || !watched->isWidgetType())
        return false;
    if (!HoldsCapture()) {
        m_tracker.m_mouseLost = true;
        End();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool up = event->type() == QEvent::MouseButtonRelease;
        if (up && mouse->button() != Qt::LeftButton)
            return true;
        const QPoint at = m_port.mapFromGlobal(mouse->globalPosition().toPoint());
        m_tracker.m_modifiers = mouse->modifiers();
        OnMouse({at.x(), at.y()}, up);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            Cancel();
        return true;
    case QEvent::KeyRelease:
        m_tracker.m_modifiers = static_cast<QKeyEvent *>(event)->modifiers();
        return false;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (event->type() == QEvent::KeyPress)
            m_tracker.m_modifiers = static_cast<QKeyEvent *>(event)->modifiers();
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_tracker.m_escapePressed = true;
            Cancel();
        }
        return true;
    default:
        return false;
    }
}

CFTracker::CFTracker() : m_pen(Qt::black, 1, Qt::DotLine) {}

CFTracker::~CFTracker() = default;

void CFTracker::AddRect(const zt::platform::Rect &rect, bool keepRatio)
{
    zt::platform::Rect taken = rect;
    if (m_limitAuxRects && !IsRectAllowed(taken, keepRatio))
        return;
    m_auxRects.push_back({taken, taken, keepRatio});
}

bool CFTracker::GetAuxFinalRect(zt::platform::Rect &out, int index) const
{
    if (index < 0 || std::size_t(index) >= m_auxRects.size())
        return false;
    out = m_auxRects[std::size_t(index)].current;
    return true;
}

void CFTracker::DrawTrackerRect(const zt::platform::Rect &rect)
{
    const zt::platform::Rect shown = CRectTracker::Normalised(rect);
    const auto at = std::find(m_shown.begin(), m_shown.end(), shown);
    if (at != m_shown.end())
        m_shown.erase(at);
    else
        m_shown.push_back(shown);
    RepaintShown(shown);
}

void CFTracker::PaintShown(QPainter &painter) const
{
    for (const zt::platform::Rect &rect : m_shown)
        painter.drawRect(QRect(rect.left, rect.top, std::max<int>(1, int(rect.width())),
                               std::max<int>(1, int(rect.height())))
                             .adjusted(0, 0, -1, -1));
}

void CFTracker::RepaintShown(const zt::platform::Rect &area, bool whole)
{
    if (m_session)
        m_session->RepaintOutlines(CRectTracker::Normalised(area), whole);
}

bool CFTracker::TrackEx(ZTSECPanView *view, zt::platform::Point point, int allowInvert)
{
    m_hitHandle = HitTestHandles(point);
    if (m_hitHandle == hitNothing)
        return false;
    m_bAllowInvert = allowInvert != 0;
    return TrackHandleEx(m_hitHandle, view, point);
}

bool CFTracker::TrackRubberBandEx(ZTSECPanView *view, zt::platform::Point point, int allowInvert)
{
    m_bAllowInvert = allowInvert != 0;
    m_rect = {point.x, point.y, point.x, point.y};
    return TrackHandleEx(hitBottomRight, view, point);
}

bool CFTracker::TrackHandleEx(int handle, ZTSECPanView *view, zt::platform::Point point)
{
    m_escapePressed = false;
    m_mouseLost = false;
    if (!view || m_session || QWidget::mouseGrabber())
        return false;
    CFTrackerSession session(*this, *view, handle);
    m_session = &session;
    const bool changed = session.Run(point);
    m_session = nullptr;
    return changed;
}

void CFTracker::ModifyAuxRect(int handle, zt::platform::Rect &rect, const zt::platform::Rect &from,
                              const zt::platform::Rect &to, bool keepRatio)
{
    if (handle < hitTopLeft || handle >= hitMiddle)
        return;
    const int64_t fromWidth = from.width(), fromHeight = from.height();
    bool scaleX = fromWidth != 0, scaleY = fromHeight != 0;
    double sx = scaleX ? double(to.width()) / double(fromWidth) : 1.0;
    double sy = scaleY ? double(to.height()) / double(fromHeight) : 1.0;
    if (keepRatio) {
        if (handle == hitTop || handle == hitBottom) {
            if (scaleY)
                sx = std::fabs(sy), scaleX = true;
        } else if (handle == hitRight || handle == hitLeft) {
            if (scaleX)
                sy = std::fabs(sx), scaleY = true;
        } else if (scaleX && scaleY) {
            if (std::fabs(sx) < std::fabs(sy))
                sx = std::copysign(std::fabs(sy), sx);
            else if (std::fabs(sy) < std::fabs(sx))
                sy = std::copysign(std::fabs(sx), sy);
        }
    }
    const bool leftEdge = handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft;
    const bool rightEdge = handle == hitTopRight || handle == hitBottomRight || handle == hitRight;
    const bool topEdge = handle == hitTopLeft || handle == hitTopRight || handle == hitTop;
    const bool bottomEdge =
        handle == hitBottomLeft || handle == hitBottomRight || handle == hitBottom;

    const auto grown = [](int64_t extent, double scale) {
        return int32_t(std::clamp<double>(std::trunc(double(extent) * scale + 0.5) - double(extent),
                                          -2147483647.0, 2147483647.0));
    };
    const int64_t width = rect.width(), height = rect.height();
    if (scaleX) {
        const int32_t dw = grown(width, sx);
        if (leftEdge)
            rect.left -= dw;
        if (rightEdge || (keepRatio && (handle == hitTop || handle == hitBottom)))
            rect.right += dw;
    } else {
        // No width to scale by: the rectangle moves as the handle's edge moved.
        const int32_t dx = leftEdge ? to.left - from.left : rightEdge ? to.right - from.right : 0;
        rect.left += dx, rect.right += dx;
    }
    if (scaleY) {
        const int32_t dh = grown(height, sy);
        if (topEdge)
            rect.top -= dh;
        if (bottomEdge || (keepRatio && (handle == hitRight || handle == hitLeft)))
            rect.bottom += dh;
    } else {
        const int32_t dy = topEdge ? to.top - from.top : bottomEdge ? to.bottom - from.bottom : 0;
        rect.top += dy, rect.bottom += dy;
    }
}

} // namespace kvx
