#pragma once
// CNewAuxLineController: the auxiliary line tool (23): a line dragged from a box to another
// box, which the chart routes between the edges where the drag started and ended. While the
// pointer moves over the boxes (and while a line is dragged) the edges of the box under it
// light up; leaving the boxes, or another tool, puts the light out. A line that does not end
// on a box, ends on its start box, on a hidden box, or starts or ends on an intermediate box
// is refused. Each line is one undo step and is selected; the tool stays current. The drawing
// style of the format sheets is dropped after each attempt.

#include "ZentrelClient/Controllers/EdgeController.h"
#include "ZentrelClient/Controllers/NewController.h"

namespace kvx {

class CZTGroupBox;

class CNewAuxLineController final : public CNewController, public CEdgeController
{
public:
    /// The cursors over a box and while a line starts.
    static constexpr unsigned kCursorOverBox = 707;
    static constexpr unsigned kCursorStart = 1000;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_NEW_AUX_LINE; }
    int GetPropIds(const int **ids) const override;
    QString GetSheetTitle() const override;
    void LoadDefaults(IXPropSink *receiver) override;
    bool UpdateCursor(QPoint point) override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    /// The line from (left, top) to (right, bottom) of `rect` (client pixels).
    bool Create(const zt::platform::Rect &rect) override;
    /// Asked on every move of a dragged line: the box under `end` lights up.
    void ShowTrackInfo(QPoint end);
    /// A box of the chart under `point` that is not hidden; none.
    CZTGroupBox *CountingBoxAt(QPoint point, int *hitCode = nullptr) const;

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;

private:
    /// Selects the line the model made last.
    void SelectNewLine();
};

} // namespace kvx
