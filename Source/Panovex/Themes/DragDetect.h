#pragma once
// ZTDragDetect: whether the user drags from a point: it waits, with the mouse button held,
// until the pointer has moved QApplication::startDragDistance() pixels from the point (a drag:
// true) or the button is released or Escape is pressed (no drag: false). With `untilMoved`, a
// drag whose pointer is back on the starting pixel when the wait ends waits again, so that
// the answer is true only once the pointer has left the point. The point is in `wnd`'s
// coordinates unless `screenPoint`. User-interface thread only; runs a local event loop.

#include <QtCore/QPoint>

class QWidget;

namespace kvx::nmZTUI {

bool ZTDragDetect(QWidget *wnd, QPoint point, bool screenPoint, bool untilMoved);

} // namespace kvx::nmZTUI
