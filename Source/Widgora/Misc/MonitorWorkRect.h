#pragma once
// The work area of a monitor (the screen less its panels and docks), which the popups of the
// library keep themselves inside: the monitor nearest a point, or the monitor a widget is on
// (the primary monitor's when it is on none). Without any screen the answer is empty.

#include <QtCore/QPoint>
#include <QtCore/QRect>

class QWidget;

namespace kvx {

/// The work area of the monitor nearest to `point` (global coordinates).
QRect GetMonitorWorkRect(QPoint point);
/// The work area of the monitor `widget` is on, or of the primary monitor.
QRect GetMonitorWorkRect(const QWidget *widget);

} // namespace kvx
