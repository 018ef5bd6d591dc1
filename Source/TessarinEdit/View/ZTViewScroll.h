#pragma once

// CZTViewScroll: how a chart view brings things into view, handed out by the view
// (CZTView::Scrolling) to its navigation, keys, mouse and the host (ZTViewScroll.cpp): a
// rectangle or a box centred (a small one enlarged), a collapse symbol kept under the mouse, a
// device scroll position, the least scroll that shows a rectangle or a point, the highest and
// the lowest box, the chart's highlight rectangle, the chart at 100 %. The view holds one for
// its life; it keeps the scroll update lock and whether the view shows and hides its bars
// itself (the scroll position is the view's).

#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CZTBox;
class CZTView;
struct CDRect;

class CZTViewScroll
{
public:
    explicit CZTViewScroll(CZTView &view)
        : m_view(view)
    {}
    CZTViewScroll(const CZTViewScroll &) = delete;
    CZTViewScroll &operator=(const CZTViewScroll &) = delete;

    /// Centres `rect` (logical; its top when `topAligned`), zoomed until its larger side takes
    /// 150 pixels when `enlargeSmall` and it is smaller; repaints the whole window.
    void ScrollToRect(zt::platform::Rect rect, bool topAligned, bool enlargeSmall);
    void ScrollToBox(CZTBox *box, bool topAligned, bool enlargeSmall);
    /// Keeps `box`'s collapse symbol under `clientPoint` after a layout.
    void ScrollToCollapsedSymbol(CZTBox *box, zt::platform::Point clientPoint);
    /// Scrolls so that the content's device pixel `position` is at the top-left (clamped);
    /// the content moves and only what it uncovers is repainted.
    void ScrollToPosition(zt::platform::Point position);
    /// Scrolls as little as needed to show `rect` (client pixels) 5 pixels from the edges;
    /// too wide (tall) for that, `fallbackPoint` instead when given.
    void EnsureVisible(const zt::platform::Rect &rect, const zt::platform::Point *fallbackPoint);
    void EnsureVisible(zt::platform::Point point);
    /// The shown box with the smallest top, and the one with the largest bottom (of equal
    /// bottoms the one further right).
    CZTBox *FindTopMostBox() const;
    CZTBox *FindBottomMostBox() const;
    /// The chart's highlight rectangle: `box`'s (empty without one), or `rect` (inches); the
    /// old and the new one are repainted.
    void SetHighlightRect(CZTBox *box);
    void SetHighlightRect(const CDRect &rect);
    /// The chart at 100 %.
    void DoActualSize();

    /// While set, a scroll-sensitive lock is open (CScrollUpdateLock; CZTView's
    /// SetLockScrollUpdate and GetLockScrollUpdate forward here).
    void SetLockScrollUpdate(bool on) { m_lockScrollUpdate = on; }
    bool GetLockScrollUpdate() const { return m_lockScrollUpdate; }
    /// Whether the view shows and hides its bars itself (CZTView::EnableScrolls clears it).
    void SetSwitchScrollBars(bool on) { m_switchScrollBars = on; }
    bool IsSwitchScrollBars() const { return m_switchScrollBars; }

private:
    CZTView &m_view;
    bool m_lockScrollUpdate = false;
    bool m_switchScrollBars = true;
};

} // namespace kvx
