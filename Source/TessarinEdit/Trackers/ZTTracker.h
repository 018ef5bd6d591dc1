#pragma once
// CZTTracker: the base of the trackers of the editing tools. It runs the chart view's tracking
// loop (CFTracker) for one drag and speaks the chart's units: the tracked rectangle may be
// given in chart units and read back in them, the coordinates the dragged handle does not
// move keeping their exact values; rectangles that follow it (AddAuxRect) likewise. On every
// mouse move the owner snaps the rectangle to the grid and shows it as feedback text, after
// the tracker's own constraint (ConstrainRect), which a derived tracker sets: clamped to the
// chart, kept on a line, limited to a range. Without an owner the tracker only converts by
// rounding, clamps nothing and does not track.

#include "Corvalin/Styles/StyleGeometry.h"
#include "TessarinEdit/Trackers/TrackerFigure.h"
#include "TessarinEdit/View/FTracker.h"

#include <vector>

namespace kvx {

class ITrackerOwner;
class CZTView;

class CZTTracker : public CFTracker
{
public:
    explicit CZTTracker(ITrackerOwner *owner);
    ~CZTTracker() override;

    ITrackerOwner *GetOwner() const { return m_owner; }
    /// The owner's chart view; none without an owner or a view.
    CZTView *GetView() const;

    /// Tracks from the handle under `point` (client pixels); whether the rectangle changed.
    /// False at once without a view or with nothing under the point; Escape, the right
    /// button and the mouse taken by another window cancel with false and the starting
    /// rectangle.
    bool Track(zt::platform::Point point, bool allowInvert = false);
    /// Tracks a new rectangle from `point` by its bottom-right corner.
    bool TrackRubberBand(zt::platform::Point point, bool allowInvert = true);

    /// Keeps `rect` (chart units) and tracks its conversion to pixels (not normalised).
    virtual void SetLogicalRect(const CDRect &rect);
    /// Tracks `rect` (client pixels).
    virtual void SetDeviceRect(const zt::platform::Rect &rect);
    /// The tracked rectangle as this tracker allows it, in client pixels.
    virtual zt::platform::Rect GetFinalRect() const;
    /// `rect` as this tracker allows it; the base allows every rectangle.
    virtual zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const;

    /// Moves a press up to one selection square inside the rectangle's edge onto the handle
    /// beside it (one of the handles this tracker has); true when the point is (now) on a
    /// handle, false in the middle or outside.
    bool AdjustPointToHandle(zt::platform::Point &point) const;
    /// The final rectangle in chart units: only the coordinates the handle of the last Track
    /// moves are taken from the tracked pixels (all of them after a rubber band).
    CDRect GetFinalLogicalRect() const;
    /// Appends a rectangle (chart units) that follows the tracked one.
    void AddAuxRect(const CDRect &rect, bool keepRatio);
    /// The final rectangle in chart units of follower `index`; false for none there.
    bool GetAuxFinalLogicalRect(CDRect &out, int index) const;
    int GetAuxLogicalCount() const { return int(m_auxLogical.size()); }

    /// Chart units to client pixels through the owner, each value + 0.5 and truncated.
    zt::platform::Rect ToDeviceRect(const CDRect &rect) const;
    zt::platform::Point ToDevicePoint(const CDPoint &point) const;
    zt::platform::Size ToDeviceSize(const CDSize &size) const;
    /// Client pixels to chart units through the owner; unchanged without one.
    CDRect ToLogicalRect(const zt::platform::Rect &rect) const;
    CDSize ToLogicalSize(const zt::platform::Size &size) const;

    /// The owner's clamps and chart area; nothing (false) without an owner.
    void ClampRect(zt::platform::Rect &rect, bool withMargins) const;
    void ClampLine(zt::platform::Rect &line, bool withMargins) const;
    bool GetChartDeviceRect(zt::platform::Rect &out, bool onScreen, bool withMargins) const;

    /// The kept chart-unit rectangle.
    const CDRect &GetLogicalRect() const { return m_logical; }

    // The tracking loop's steps.
    void AdjustRect(int handle, zt::platform::Rect &rect) override;
    /// The outlines of the base and the figures shown now.
    void PaintShown(QPainter &painter) const override;
    /// The figures shown now, in the order they were drawn.
    std::vector<CTrackerFigure> GetShownFigures() const;

protected:
    /// Shows the figure of the tracked rectangle `key`, or takes it away when the figure of
    /// that rectangle is shown already (the loop draws a position twice to erase it). An
    /// empty figure is kept too, so that its second drawing takes it away.
    void ToggleFigure(const zt::platform::Rect &key, CTrackerFigure figure);

    /// The final chart-unit rectangle of `kept` tracked as `device`; with `cornerOnly` a side
    /// handle counts as the corner it drags along (the proportions kept).
    CDRect ComputeFinalLogicalRect(const CDRect &kept, const zt::platform::Rect &device,
                                   bool cornerOnly) const;
    /// The class library's adjustment alone (no grid, no feedback): for the rubber band of
    /// the selection.
    void AdjustRectPlain(int handle, zt::platform::Rect &rect)
    {
        CRectTracker::AdjustRect(handle, rect);
    }

private:
    /// A track that lost the mouse is cancelled: the rectangle goes back to the start.
    bool Finish(bool changed, const zt::platform::Rect &start);

    struct TAuxLogical
    {
        CDRect rect;
        bool keepRatio = false;
    };

    ITrackerOwner *m_owner;
    CDRect m_logical;
    std::vector<TAuxLogical> m_auxLogical;
    struct TShownFigure
    {
        zt::platform::Rect key;
        CTrackerFigure figure;
    };
    std::vector<TShownFigure> m_figures;
};

} // namespace kvx
