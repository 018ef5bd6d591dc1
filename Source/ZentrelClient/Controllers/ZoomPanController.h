#pragma once
// CZoomPanController (tool 8): the user grabs the chart and moves it like a sheet of paper.
// A grab starts only over the chart area; the tool stays current after each move and is
// allowed on a chart that cannot be edited. Cursor 1020 over the chart, 1021 while grabbing.

#include "ZentrelClient/Controllers/ZTController.h"

namespace kvx {

class CZoomPanController final : public CZTController
{
public:
    static constexpr unsigned kCursor = 1020;
    static constexpr unsigned kGrabCursor = 1021;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_ZOOM_PAN; }
    bool UpdateCursor(QPoint point) override;

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonUp(Qt::KeyboardModifiers, QPoint) override { return true; }
};

} // namespace kvx
