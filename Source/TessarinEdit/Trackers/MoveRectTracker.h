#pragma once
// CMoveRectTracker: turns a drag into the offset by which content is moved (the whole chart's
// boxes, a free-form box): run as a rubber band from the press, it shows the content's
// outline moved with the pointer and limits the offset so that the content stays in the
// chart's body (between the header and title above and the footer below). A drag counts as a
// move only once it went more than 4 pixels either way (HasMoved).

#include "TessarinEdit/Trackers/ZTTracker.h"

namespace kvx {

class CMoveRectTracker : public CZTTracker
{
public:
    /// `content`: the rectangle of what moves, in chart units (none: zero).
    CMoveRectTracker(ITrackerOwner *owner, const CDRect &content = {})
        : CZTTracker(owner)
        , m_content(content)
    {}

    /// The drag vector of the rubber band `r`, limited so that the content stays in the
    /// chart's body; the raw vector without an owner or a chart.
    virtual zt::platform::Size GetOffset(const zt::platform::Rect &r) const;
    /// The same for the tracked rubber band.
    virtual zt::platform::Size GetOffset() const { return GetOffset(m_rect); }
    /// Adds the content's outline moved by the offset of `r` to `figure`.
    virtual void DrawMovedRect(const zt::platform::Rect &r, CTrackerFigure &figure) const;
    bool HasMoved() const { return m_moved; }

    /// A drag moves only beyond this many pixels.
    static constexpr int moveThreshold = 4;

    void DrawTrackerRect(const zt::platform::Rect &rect) override;
    void AdjustRect(int handle, zt::platform::Rect &rect) override;

protected:
    /// The figure of one position of the band `rect`: the moved outline.
    virtual CTrackerFigure FigureOf(const zt::platform::Rect &rect) const;

private:
    CDRect m_content;
    bool m_moved = false;
};

} // namespace kvx
