#pragma once

// CFTracker: the tracker with which the user drags, resizes and rubber-bands things on the
// chart view. It keeps the rectangle tracker's handles and replaces its tracking loop: the
// rectangle shows as a dotted outline painted over the view, the view scrolls by itself while
// the mouse rests near its edge, the tracked rectangle may keep its proportions, and any
// number of auxiliary rectangles (the other objects of a group move, the children of a
// resized object) follow it in proportion. A tracker is made for one drag, configured, run
// once and read: m_rect, GetAuxFinalRect, IsEscapePressed, GetHitHandle.
//
// The loop is modal: it holds the mouse for the view's client window and runs a local event
// loop until the left button goes up, Escape or the right button cancels, or the mouse is
// taken away by another window.

#include "TessarinEdit/View/RectTracker.h"

#include <QtGui/QPen>

class QPainter;

#include <memory>
#include <vector>

namespace kvx {

class ZTSECPanView;
class CFTrackerSession;

class CFTracker : public CRectTracker
{
public:
    /// A rectangle that follows the tracked one: as added, as it stands after the last
    /// change, and whether it changes both sides by the larger of the two scale factors.
    struct TAuxRect
    {
        zt::platform::Rect added;
        zt::platform::Rect current;
        bool keepRatio = false;
    };

    /// The band along the client area's edges where the mouse scrolls the view (pixels), the
    /// wait before the first scroll and between further ones (milliseconds).
    static constexpr int dragScrollInset = 11;
    static constexpr int dragScrollDelay = 50;
    static constexpr int dragScrollInterval = 50;

    CFTracker();
    ~CFTracker() override;

    void SetAspectRatio(bool on) { m_aspectRatio = on; }
    bool IsAspectRatio() const { return m_aspectRatio; }
    void SetLimitAuxRects(bool on) { m_limitAuxRects = on; }
    /// Whether the last track ended with the Escape key.
    bool IsEscapePressed() const { return m_escapePressed; }
    /// Whether the last track ended because another window took the mouse (the rectangle
    /// left where it stood then).
    bool WasMouseLost() const { return m_mouseLost; }
    /// The handle found by the last TrackEx (-1 for nothing).
    int GetHitHandle() const { return m_hitHandle; }
    /// The keyboard's modifiers as the last mouse or key event of the running track had them
    /// (as the application had them when the track began, before the first).
    Qt::KeyboardModifiers GetModifiers() const { return m_modifiers; }

    /// Appends an auxiliary rectangle; with the limit flag on it is taken only when
    /// IsRectAllowed allows it.
    void AddRect(const zt::platform::Rect &rect, bool keepRatio);
    /// The current rectangle of auxiliary rectangle `index`; false for an index outside them.
    bool GetAuxFinalRect(zt::platform::Rect &out, int index) const;
    int GetAuxRectCount() const { return int(m_auxRects.size()); }

    /// Tracks from the handle under `point` (client pixels of `view`); answers whether the
    /// rectangle changed. Nothing under the point answers false at once.
    bool TrackEx(ZTSECPanView *view, zt::platform::Point point, int allowInvert);
    /// Tracks a new rectangle from `point` by its bottom-right corner; answers whether the
    /// rectangle changed.
    bool TrackRubberBandEx(ZTSECPanView *view, zt::platform::Point point, int allowInvert);

    /// Shows or hides one outline: drawing a rectangle shown already takes it away again.
    void DrawTrackerRect(const zt::platform::Rect &rect) override;
    /// The outlines shown now, normalised, in the order they were drawn.
    const std::vector<zt::platform::Rect> &GetShownOutlines() const { return m_shown; }
    const QPen &GetPen() const { return m_pen; }
    /// Whether a track is running.
    bool IsTracking() const { return m_session != nullptr; }
    /// Paints the feedback shown now over the view (the tracking loop's outline window asks,
    /// with the tracker's pen set): here the outlines of GetShownOutlines. A tracker that
    /// shows other figures (lines, paths) paints them instead.
    virtual void PaintShown(QPainter &painter) const;

    /// A hook for derived trackers; the tracking loop does not call it.
    virtual void OnScroll(const zt::platform::Rect &rect) { (void)rect; }
    /// Scales `rect` like the change from `from` to `to` made by `handle`: the edges the
    /// handle moves grow by the rectangle's own size times the scale; with `keepRatio` both
    /// sides by the larger factor. Along an axis where `from` has no extent there is no scale:
    /// `rect` moves there as the handle's edge moved, keeping its size.
    virtual void ModifyAuxRect(int handle, zt::platform::Rect &rect, const zt::platform::Rect &from,
                               const zt::platform::Rect &to, bool keepRatio);
    /// Whether the tracked or an auxiliary rectangle may take `rect`; always here.
    virtual bool IsRectAllowed(zt::platform::Rect &rect, bool keepRatio)
    {
        (void)rect, (void)keepRatio;
        return true;
    }

protected:
    /// Asks the outline window to repaint what a figure drawn or taken away in `area` (client
    /// pixels) changes, while a track runs: the strip along its border (an outline), or with
    /// `whole` all of it (a sloped line).
    void RepaintShown(const zt::platform::Rect &area, bool whole = false);
    /// The tracking loop for `handle` from `point`.
    bool TrackHandleEx(int handle, ZTSECPanView *view, zt::platform::Point point);
    /// Named as the tracker's own, so that the session (a friend of this class, not of the
    /// base) may call it.
    using CRectTracker::GetModifyPointers;

private:
    friend class CFTrackerSession;

    std::vector<TAuxRect> m_auxRects;
    QPen m_pen;
    bool m_escapePressed = false;
    bool m_mouseLost = false;
    bool m_aspectRatio = false;
    bool m_limitAuxRects = true;
    int m_hitHandle = -1;
    Qt::KeyboardModifiers m_modifiers;
    std::vector<zt::platform::Rect> m_shown;
    CFTrackerSession *m_session = nullptr;
};

} // namespace kvx
