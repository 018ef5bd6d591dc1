#pragma once
// CNewTextController: the text object tool (18): a click on the chart page makes a text object
// there (10 by 10 pixels before the shape's adjustment) in one step "Insert text object" and
// opens its text editor at once (the text-edit tool takes over from this tool).

#include "ZentrelClient/Controllers/NewShapeController.h"

namespace kvx {

class CNewTextController final : public CNewShapeController
{
public:
    /// The click's rectangle, pixels.
    static constexpr int kClickPixels = 10;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_NEW_TEXT; }
    int GetDrawingType() const override { return 4; }
    QString GetSheetTitle() const override;
    bool Create(const zt::platform::Rect &rect) override;

protected:
    Qt::CursorShape ChartCursor() const override { return Qt::IBeamCursor; }
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
};

} // namespace kvx
