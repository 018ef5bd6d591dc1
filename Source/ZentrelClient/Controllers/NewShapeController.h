#pragma once
// CNewShapeController: what the tools that put a framed drawing on the page share (the
// shapes, the text object, the picture): a rectangle dragged out (or a click's default
// rectangle of 0.75 by 0.75 chart units at the point) becomes a drawing of the tool's type
// in one undo step, its stored rectangle the text area inside the shape's outline, and the
// new drawing is selected. Rectangles of 7 pixels or less either way, and a drag ended with
// Escape, make nothing. The box style the tool carries takes its shape code.

#include "ZentrelClient/Controllers/NewDrawingController.h"

namespace kvx {

class CViewTrackerOwner;

class CNewShapeController : public CNewDrawingController
{
public:
    /// Rectangles of this many pixels or less (either way) make nothing.
    static constexpr int kMinimumPixels = 7;
    /// The side of a click's rectangle, chart units.
    static constexpr double kClickSide = 0.75;

    /// 1 rectangle, 2 rounded rectangle, 3 octagon.
    virtual int GetBoxShape() const { return 1; }
    /// The undo step's text; none for a tool that opens its own step.
    virtual QString StepName() const;

    bool PreAnalyze(XProperty *property) override;
    EXProperty OwnStyleId() const override { return xpBoxStyle; }
    bool UpdateCursor(QPoint point) override;
    bool Create(const zt::platform::Rect &rect) override;

protected:
    /// The cursor over the chart.
    virtual Qt::CursorShape ChartCursor() const { return Qt::CrossCursor; }
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers, QPoint) override { return true; }
    /// A tracker owner over the view that snaps as the tool does and shows the dragged
    /// rectangle in the status bar.
    void PrepareTracking(CViewTrackerOwner &owner);
};

} // namespace kvx
