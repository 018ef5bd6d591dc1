#pragma once
// CZoomRectController (tool 7): the user drags a rectangle over the chart and the view zooms
// onto it. The drag starts only over the chart area (with its margins); the rectangle is
// clamped into that area; a cancelled drag (Escape, the right button) or one without an area
// leaves the zoom as it was. The tool stays current for the next drag. It changes only what
// the user sees, so it is allowed on a chart that cannot be edited. Cursor 1019 over the chart.

#include "ZentrelClient/Controllers/ZTController.h"

namespace kvx {

class CZoomRectController final : public CZTController
{
public:
    /// The tool's cursor over the chart area.
    static constexpr unsigned kCursor = 1019;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_ZOOM_RECT; }
    bool UpdateCursor(QPoint point) override;
    bool UsesTracker() const override { return true; }
    /// The rectangle a drag from `from` to `to` (client pixels) zooms onto, normalised and
    /// clamped into the chart area; false when it holds no area or there is no chart.
    bool ZoomRectangle(QPoint from, QPoint to, zt::platform::Rect &out);

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonUp(Qt::KeyboardModifiers, QPoint) override { return true; }
};

} // namespace kvx
