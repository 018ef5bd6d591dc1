#pragma once
// CNewLineController: the base of the free line tools. A line dragged on the chart page is a
// drawing of type 1 whose rectangle spans it and whose line style's kind says which way the
// line runs through that rectangle (where the drag started); a horizontal line keeps its top
// edge, a vertical one its left edge. A click, or a drag of 7 pixels or less both ways, makes
// nothing. Each line is one undo step; the tool stays current and the new line is selected.

#include "ZentrelClient/Controllers/NewDrawingController.h"

#include <memory>

namespace kvx {

class CViewTrackerOwner;
class CZTTracker;

class CNewLineController : public CNewDrawingController
{
public:
    static constexpr int kMinimumPixels = 7;

    /// The line kind of `rect` (chart units, its start at left-top, not normalised); 1 here.
    virtual int GetLineKind(const CDRect &rect) const;
    /// The undo step's text for a line of `kind`.
    static QString StepName(int kind);

    int GetDrawingType() const override { return 1; }
    EXProperty OwnStyleId() const override { return xpLineStyle; }
    bool UpdateCursor(QPoint point) override;
    bool Create(const zt::platform::Rect &rect) override;

protected:
    /// The tracker that drags the tool's line.
    virtual std::unique_ptr<CZTTracker> MakeTracker(CViewTrackerOwner &owner) const = 0;
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
};

} // namespace kvx
