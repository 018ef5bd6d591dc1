#pragma once
// CSegmentTracker: drags one segment of a connector between boxes: either one end of it along
// the segment's own line, the end held so that it cannot pass the segment's other end
// (Track, read with GetFinalRect), or the whole segment across its axis (TrackMove, read with
// GetLength, the signed distance in chart units). The horizontal and the vertical segment
// trackers say which way a segment lies.

#include "TessarinEdit/Trackers/LineTracker.h"

namespace kvx {

class CSegmentTracker : public CLineTracker
{
public:
    /// The ends of the segment in chart units, in either order.
    CSegmentTracker(ITrackerOwner *owner, const CDRect &segment);

    /// The segment in client pixels; empty without an owner.
    zt::platform::Rect GetSegmentRect() const;
    /// Drags the whole segment from `point`: whether it moved.
    bool TrackMove(zt::platform::Point point, bool allowInvert = true);
    bool IsMoveMode() const { return m_moveMode; }
    /// The signed distance (chart units) the segment was moved across its axis by the last
    /// TrackMove; 0 without an owner.
    virtual double GetLength() const = 0;

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;

    /// The tick drawn across each end of a dragged end: 15 pixels to either side.
    static constexpr int tickHalfLength = 15;

protected:
    /// The clamp and the limits common to both axes, for the result of the axis' own rule.
    zt::platform::Rect ConstrainCommon(const zt::platform::Rect &rect) const;

private:
    CDRect m_segment;
    bool m_moveMode = false;
};

} // namespace kvx
