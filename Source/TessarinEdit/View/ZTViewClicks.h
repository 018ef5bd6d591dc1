#pragma once

// CZTViewClicks: what a left click in a chart view goes on to beyond the selection, handed out
// by the view (CZTView::Clicks) to its mouse (ZTViewMouse.cpp): the other superior a
// dotted-report entry names, the zoom rectangle dragged from the click, and whether a
// rectangle lies wholly in the window. The view holds one for its life; it keeps the view mode
// and the multi-record box whose inner boxes are in focus.

#include "Platform/Gdi/Geometry.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

class CZTBox;
class XChPosition;
struct CDRect;

class CZTViewClicks
{
public:
    explicit CZTViewClicks(CZTView &view)
        : m_view(view)
    {}
    CZTViewClicks(const CZTViewClicks &) = delete;
    CZTViewClicks &operator=(const CZTViewClicks &) = delete;

    /// The entry of a dotted-report box's list a click selects: the other superior at `order`
    /// (by name in an alphabetical list; in the view's order the callout's,
    /// CZTView::GetCalloutOrder); none for a negative order or past the ring.
    XChPosition *DottedPositionAt(CZTBox *box, int order);
    /// Whether both corners of `rect` (chart inches) lie in the window.
    bool IsWhollyInClient(const CDRect &rect);
    /// Drags a zoom rectangle from `point` and zooms into it (one step when cancelled).
    void DoZoomRect(unsigned flags, zt::platform::Point point);

    /// What the mouse does in the view (CZTView::SetViewMode sets it) and the multi-record box
    /// whose inner boxes are in focus.
    CZTView::EViewMode Mode() const { return m_mode; }
    void SetMode(CZTView::EViewMode mode) { m_mode = mode; }
    CZTBox *FocusedMRB() const { return m_focusedMRB; }
    void SetFocusedMRB(CZTBox *box) { m_focusedMRB = box; }

private:
    CZTView &m_view;
    CZTView::EViewMode m_mode = CZTView::vmNormal;
    CZTBox *m_focusedMRB = nullptr;
};

} // namespace kvx
