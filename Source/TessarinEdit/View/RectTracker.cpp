#include "TessarinEdit/View/RectTracker.h"

#include <algorithm>
#include <cstdlib>

namespace kvx {

namespace {

/// Moves edge `moved` so that it lies at least `minimum` away from `fixed`, on the side it
/// lies now (the positive side when on it) or, without `allowInvert`, never beyond `fixed`.
void rectTrackerKeepMinimum(int32_t &moved, int32_t fixed, int sign, int minimum, bool allowInvert)
{
    const int64_t extent = (int64_t(moved) - fixed) * sign;
    if (!allowInvert && extent < minimum)
        moved = fixed + sign * minimum;
    else if (allowInvert && std::llabs(extent) < minimum)
        moved = fixed + (extent < 0 ? -sign : sign) * minimum;
}

} // namespace

zt::platform::Rect CRectTracker::Normalised(zt::platform::Rect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

int CRectTracker::GetHandleSize(const zt::platform::Rect *rect) const
{
    (void)rect;
    return m_nHandleSize;
}

unsigned CRectTracker::GetHandleMask() const
{
    unsigned mask = 0x0F;
    const int size = GetHandleSize() * 3;
    const zt::platform::Rect rect = CRectTracker::Normalised(m_rect);
    if (rect.width() >= size)
        mask |= 0x50; // top and bottom
    if (rect.height() >= size)
        mask |= 0xA0; // right and left
    return mask;
}

zt::platform::Rect CRectTracker::GetHandleRect(int handle) const
{
    const zt::platform::Rect rect = CRectTracker::Normalised(m_rect);
    const int size = GetHandleSize(&rect);
    // Inside the rectangle with resizeInside, else centred on its edges (outside with
    // resizeOutside).
    const int inset = (m_nStyle & resizeInside) ? 0 : (m_nStyle & resizeOutside) ? size : size / 2;
    const int left = rect.left - inset, top = rect.top - inset;
    const int right = rect.right + inset - size, bottom = rect.bottom + inset - size;
    const int midX = rect.left + int(rect.width() - size) / 2;
    const int midY = rect.top + int(rect.height() - size) / 2;
    int x = left, y = top;
    switch (handle) {
    case hitTopLeft: break;
    case hitTopRight: x = right; break;
    case hitBottomRight: x = right, y = bottom; break;
    case hitBottomLeft: y = bottom; break;
    case hitTop: x = midX; break;
    case hitRight: x = right, y = midY; break;
    case hitBottom: x = midX, y = bottom; break;
    case hitLeft: y = midY; break;
    default: return {};
    }
    return {x, y, x + size, y + size};
}

int CRectTracker::HitTestHandles(zt::platform::Point point) const
{
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const unsigned mask = GetHandleMask();
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            if ((mask & (1u << handle)) && GetHandleRect(handle).contains(point))
                return handle;
    }
    return CRectTracker::Normalised(m_rect).contains(point) ? hitMiddle : hitNothing;
}

void CRectTracker::GetModifyPointers(int handle, zt::platform::Rect &rect, int32_t *&x, int32_t *&y)
{
    x = nullptr, y = nullptr;
    switch (handle) {
    case hitTopLeft: x = &rect.left, y = &rect.top; break;
    case hitTopRight: x = &rect.right, y = &rect.top; break;
    case hitBottomRight: x = &rect.right, y = &rect.bottom; break;
    case hitBottomLeft: x = &rect.left, y = &rect.bottom; break;
    case hitTop: y = &rect.top; break;
    case hitRight: x = &rect.right; break;
    case hitBottom: y = &rect.bottom; break;
    case hitLeft: x = &rect.left; break;
    case hitMiddle: x = &rect.left, y = &rect.top; break;
    default: break;
    }
}

void CRectTracker::AdjustRect(int handle, zt::platform::Rect &rect)
{
    if (handle == hitMiddle || handle < hitTopLeft || handle > hitMiddle)
        return;
    int32_t *x = nullptr, *y = nullptr;
    GetModifyPointers(handle, rect, x, y);
    if (x == &rect.right)
        rectTrackerKeepMinimum(rect.right, rect.left, 1, m_sizeMin.cx, m_bAllowInvert);
    else if (x == &rect.left)
        rectTrackerKeepMinimum(rect.left, rect.right, -1, m_sizeMin.cx, m_bAllowInvert);
    if (y == &rect.bottom)
        rectTrackerKeepMinimum(rect.bottom, rect.top, 1, m_sizeMin.cy, m_bAllowInvert);
    else if (y == &rect.top)
        rectTrackerKeepMinimum(rect.top, rect.bottom, -1, m_sizeMin.cy, m_bAllowInvert);
}

} // namespace kvx
