#include "TessarinEdit/Trackers/ZTTracker.h"

#include "Tessarin/Views/ChartUnits.h"
#include "TessarinEdit/Trackers/ChartArea.h"
#include "TessarinEdit/Trackers/TrackerOwner.h"
#include "TessarinEdit/View/ZTView.h"

#include <algorithm>

namespace kvx {
namespace {

/// A rectangle's handles as a tracker has them, for the hit test of a press near them.
class CHandleFinder : public CRectTracker
{
public:
    CHandleFinder(const zt::platform::Rect &rect, unsigned style, int handleSize, unsigned mask)
        : CRectTracker(rect, style)
        , m_mask(mask)
    {
        m_nHandleSize = handleSize;
    }
    unsigned GetHandleMask() const override { return m_mask; }

private:
    unsigned m_mask;
};

} // namespace

CZTTracker::CZTTracker(ITrackerOwner *owner)
    : m_owner(owner)
{
    m_sizeMin = {0, 0};
    m_nHandleSize = 2 * CChartUnits::GetSelSquareSize() + 4;
    // The handles sit outside the rectangle, for drawing and for hit testing.
    m_nStyle = (m_nStyle & ~unsigned(resizeInside)) | resizeOutside;
}

CZTTracker::~CZTTracker() = default;

CZTView *CZTTracker::GetView() const
{
    return m_owner ? m_owner->GetView() : nullptr;
}

bool CZTTracker::Track(zt::platform::Point point, bool allowInvert)
{
    CZTView *view = GetView();
    if (!view)
        return false;
    m_figures.clear();
    const zt::platform::Rect start = m_rect;
    return Finish(TrackEx(view, point, allowInvert ? 1 : 0), start);
}

bool CZTTracker::TrackRubberBand(zt::platform::Point point, bool allowInvert)
{
    CZTView *view = GetView();
    if (!view)
        return false;
    m_figures.clear();
    const bool changed = TrackRubberBandEx(view, point, allowInvert ? 1 : 0);
    return Finish(changed, {point.x, point.y, point.x, point.y});
}

bool CZTTracker::Finish(bool changed, const zt::platform::Rect &start)
{
    m_figures.clear();
    if (!WasMouseLost())
        return changed;
    m_rect = start;
    return false;
}

void CZTTracker::SetLogicalRect(const CDRect &rect)
{
    m_logical = rect;
    m_rect = ToDeviceRect(rect);
}

void CZTTracker::SetDeviceRect(const zt::platform::Rect &rect)
{
    m_rect = rect;
}

zt::platform::Rect CZTTracker::GetFinalRect() const
{
    return ConstrainRect(m_rect);
}

zt::platform::Rect CZTTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    return rect;
}

void CZTTracker::AdjustRect(int handle, zt::platform::Rect &rect)
{
    if (!m_owner)
        return;
    CRectTracker::AdjustRect(handle, rect);
    m_owner->SnapRectToGrid(handle, rect);
    const zt::platform::Rect shown = ConstrainRect(rect);
    m_owner->ShowTrackInfo(&shown, this);
}

void CZTTracker::PaintShown(QPainter &painter) const
{
    CFTracker::PaintShown(painter);
    for (const TShownFigure &shown : m_figures)
        shown.figure.Paint(painter);
}

std::vector<CTrackerFigure> CZTTracker::GetShownFigures() const
{
    std::vector<CTrackerFigure> figures;
    for (const TShownFigure &shown : m_figures)
        if (!shown.figure.IsEmpty())
            figures.push_back(shown.figure);
    return figures;
}

void CZTTracker::ToggleFigure(const zt::platform::Rect &key, CTrackerFigure figure)
{
    const auto at = std::find_if(m_figures.begin(), m_figures.end(),
                                 [&key](const TShownFigure &shown) { return shown.key == key; });
    std::vector<zt::platform::Rect> covered;
    if (at != m_figures.end()) {
        covered = at->figure.SegmentBounds();
        m_figures.erase(at);
    } else {
        covered = figure.SegmentBounds();
        m_figures.push_back({key, std::move(figure)});
    }
    for (const zt::platform::Rect &bounds : covered)
        RepaintShown(bounds, true);
}

bool CZTTracker::AdjustPointToHandle(zt::platform::Point &point) const
{
    const int hit = HitTestHandles(point);
    if (hit >= hitTopLeft && hit <= hitLeft)
        return true;
    const int s = CChartUnits::GetSelSquareSize();
    zt::platform::Rect inner = CRectTracker::Normalised(m_rect);
    if (inner.right >= inner.left + s)
        inner.left += s;
    if (inner.bottom >= inner.top + s)
        inner.top += s;
    if (inner.right - s >= inner.left)
        inner.right -= s;
    if (inner.bottom - s >= inner.top)
        inner.bottom -= s;
    // The handles of the shrunk rectangle that this tracker has (a line has only its ends):
    // a press is never moved onto a handle the tracking then does not find.
    CHandleFinder near(inner, m_nStyle, m_nHandleSize, GetHandleMask());
    int hitNear = near.HitTestHandles(point);
    // A rectangle without width or height (a vertical or horizontal line): the line's own
    // pixels lie on the edge the left or top handles end before, so a press on the line there
    // is taken for the handles on that side too.
    if (hitNear < hitTopLeft || hitNear > hitLeft) {
        zt::platform::Point onEdge = point;
        if (inner.width() == 0 && point.x == inner.left)
            --onEdge.x;
        if (inner.height() == 0 && point.y == inner.top)
            --onEdge.y;
        if (onEdge.x != point.x || onEdge.y != point.y)
            hitNear = near.HitTestHandles(onEdge);
    }
    switch (hitNear) {
    case hitTopLeft: point.x -= s, point.y -= s; return true;
    case hitTopRight: point.x += s, point.y -= s; return true;
    case hitBottomRight: point.x += s, point.y += s; return true;
    case hitBottomLeft: point.x -= s, point.y += s; return true;
    case hitTop: point.y -= s; return true;
    case hitRight: point.x += s; return true;
    case hitBottom: point.y += s; return true;
    case hitLeft: point.x -= s; return true;
    default: return false;
    }
}

CDRect CZTTracker::ComputeFinalLogicalRect(const CDRect &kept, const zt::platform::Rect &device,
                                           bool cornerOnly) const
{
    int handle = GetHitHandle();
    if (cornerOnly) {
        if (handle == hitTop)
            handle = hitTopRight;
        else if (handle == hitRight || handle == hitBottom)
            handle = hitBottomRight;
        else if (handle == hitLeft)
            handle = hitBottomLeft;
    }
    const CDRect d = ToLogicalRect(ConstrainRect(device));
    if (handle < hitTopLeft || handle > hitLeft)
        return d;
    // Only what the handle drags comes from the pixels: the rest keeps its exact value.
    CDRect out = kept;
    switch (handle) {
    case hitTopLeft: out.left = d.left, out.top = d.top; break;
    case hitTopRight: out.top = d.top, out.right = d.right; break;
    case hitBottomRight: out.right = d.right, out.bottom = d.bottom; break;
    case hitBottomLeft: out.left = d.left, out.bottom = d.bottom; break;
    case hitTop: out.top = d.top; break;
    case hitRight: out.right = d.right; break;
    case hitBottom: out.bottom = d.bottom; break;
    case hitLeft: out.left = d.left; break;
    default: break;
    }
    return out;
}

CDRect CZTTracker::GetFinalLogicalRect() const
{
    return ComputeFinalLogicalRect(m_logical, m_rect, IsAspectRatio());
}

void CZTTracker::AddAuxRect(const CDRect &rect, bool keepRatio)
{
    const int before = GetAuxRectCount();
    AddRect(ToDeviceRect(rect), keepRatio);
    // A follower the loop refused has no place in either list: they stay parallel.
    if (GetAuxRectCount() > before)
        m_auxLogical.push_back({rect, keepRatio});
}

bool CZTTracker::GetAuxFinalLogicalRect(CDRect &out, int index) const
{
    zt::platform::Rect device;
    if (!GetAuxFinalRect(device, index) || index < 0 || std::size_t(index) >= m_auxLogical.size())
        return false;
    const TAuxLogical &aux = m_auxLogical[std::size_t(index)];
    out = ComputeFinalLogicalRect(aux.rect, device, aux.keepRatio);
    return true;
}

zt::platform::Rect CZTTracker::ToDeviceRect(const CDRect &rect) const
{
    CDRect device = rect;
    if (m_owner)
        m_owner->ABStoDP(device);
    return CChartArea::ToPixels(device);
}

zt::platform::Point CZTTracker::ToDevicePoint(const CDPoint &point) const
{
    CDPoint device = point;
    if (m_owner)
        m_owner->ABStoDP(device);
    return CChartArea::ToPixels(device);
}

zt::platform::Size CZTTracker::ToDeviceSize(const CDSize &size) const
{
    CDSize device = size;
    if (m_owner)
        m_owner->ABStoDP(device);
    return CChartArea::ToPixels(device);
}

CDRect CZTTracker::ToLogicalRect(const zt::platform::Rect &rect) const
{
    CDRect logical(rect.left, rect.top, rect.right, rect.bottom);
    if (m_owner)
        m_owner->DPtoABS(logical);
    return logical;
}

CDSize CZTTracker::ToLogicalSize(const zt::platform::Size &size) const
{
    CDSize logical(size.cx, size.cy);
    if (m_owner)
        m_owner->DPtoABS(logical);
    return logical;
}

void CZTTracker::ClampRect(zt::platform::Rect &rect, bool withMargins) const
{
    if (m_owner)
        m_owner->ClampRectToChart(rect, withMargins);
}

void CZTTracker::ClampLine(zt::platform::Rect &line, bool withMargins) const
{
    if (m_owner)
        m_owner->ClampLineToChart(line, withMargins);
}

bool CZTTracker::GetChartDeviceRect(zt::platform::Rect &out, bool onScreen, bool withMargins) const
{
    return m_owner && m_owner->GetChartDeviceRect(out, onScreen, withMargins);
}

} // namespace kvx
