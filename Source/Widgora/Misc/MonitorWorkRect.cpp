#include "Widgora/Misc/MonitorWorkRect.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <limits>

namespace kvx {
namespace {

QRect primaryWorkRect()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

/// How far `point` lies from `area` (0 inside), squared.
long long distanceSquared(QPoint point, const QRect &area)
{
    const long long dx = point.x() < area.left()    ? area.left() - point.x()
                         : point.x() > area.right() ? point.x() - area.right()
                                                    : 0;
    const long long dy = point.y() < area.top()      ? area.top() - point.y()
                         : point.y() > area.bottom() ? point.y() - area.bottom()
                                                     : 0;
    return dx * dx + dy * dy;
}

} // namespace

QRect GetMonitorWorkRect(QPoint point)
{
    if (QScreen *at = QGuiApplication::screenAt(point))
        return at->availableGeometry();
    const QScreen *nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const long long distance = distanceSquared(point, screen->geometry());
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest ? nearest->availableGeometry() : primaryWorkRect();
}

QRect GetMonitorWorkRect(const QWidget *widget)
{
    if (!widget)
        return primaryWorkRect();
    // The monitor that holds the most of the widget.
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QScreen *holder = nullptr;
    long long most = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(global);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > most) {
            most = area;
            holder = screen;
        }
    }
    return holder ? holder->availableGeometry() : primaryWorkRect();
}

} // namespace kvx
