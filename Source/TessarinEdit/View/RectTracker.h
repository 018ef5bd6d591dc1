#pragma once

// CRectTracker: a rectangle on a window (client pixels) that the user moves or resizes by its
// handles. It holds the rectangle, its style, the minimum size and the handle size, and
// answers which handle lies under a point and which coordinates of the rectangle a handle
// moves. The tracking loop itself belongs to the derived tracker (CFTracker).
//
// Handle numbers: -1 nothing, 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top,
// 5 right, 6 bottom, 7 left, 8 the inside (the whole rectangle moves).

#include "Platform/Gdi/Geometry.h"

#include <cstdint>

namespace kvx {

class CRectTracker
{
public:
    /// `rect` with its left at most its right and its top at most its bottom.
    static zt::platform::Rect Normalised(zt::platform::Rect rect);

    enum EStyle : unsigned {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum EHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() = default;
    CRectTracker(const zt::platform::Rect &rect, unsigned style) : m_rect(rect), m_nStyle(style) {}
    virtual ~CRectTracker() = default;
    CRectTracker(const CRectTracker &) = delete;
    CRectTracker &operator=(const CRectTracker &) = delete;

    /// The handle under `point`: the handles first (only with a resize style), then the inside
    /// as hitMiddle, else hitNothing.
    int HitTestHandles(zt::platform::Point point) const;
    /// The rectangle of handle `handle` (0 to 7) on the normalised rectangle.
    zt::platform::Rect GetHandleRect(int handle) const;

    /// Draws or erases one outline of the tracked rectangle; nothing here.
    virtual void DrawTrackerRect(const zt::platform::Rect &rect) { (void)rect; }
    /// Adjusts the rectangle moved by `handle`: the minimum size is kept, and without the
    /// allow-invert flag the moved edges stop at the opposite ones rather than cross them.
    virtual void AdjustRect(int handle, zt::platform::Rect &rect);
    /// Told after the rectangle changed; nothing here.
    virtual void OnChangedRect(const zt::platform::Rect &oldRect) { (void)oldRect; }
    /// Which handles are shown: bit n for handle n. The side handles only when the rectangle
    /// is large enough to leave room between the corners.
    virtual unsigned GetHandleMask() const;
    virtual int GetHandleSize(const zt::platform::Rect *rect = nullptr) const;

    /// The tracked rectangle in the window's client pixels.
    zt::platform::Rect m_rect;
    unsigned m_nStyle = resizeInside;
    zt::platform::Size m_sizeMin{0, 0};
    int m_nHandleSize = 8;
    bool m_bAllowInvert = false;
    zt::platform::Rect m_rectLast;
    zt::platform::Size m_sizeLast;
    bool m_bErase = false;
    bool m_bFinalErase = false;

protected:
    /// The coordinates of `rect` that `handle` moves (x, y; none for an axis it leaves).
    static void GetModifyPointers(int handle, zt::platform::Rect &rect, int32_t *&x, int32_t *&y);
};

} // namespace kvx
