#pragma once
// CAuxLineTracker: draws a new aux line from a side of a box. While it is dragged it shows the
// path the line would take if let go now: over another box, the route the chart's aux-line
// router finds to the edge of that box under the pointer (nothing when the pointer is on no
// edge or no route is found); over empty space, a hidden or an intermediate box, the
// unrouted path from the box's side towards the pointer.

#include "TessarinEdit/Trackers/LineTracker.h"

namespace kvx {

class CZTBox;

class CAuxLineTracker : public CLineTracker
{
public:
    CAuxLineTracker(ITrackerOwner *owner, CZTBox *source, char side)
        : CLineTracker(owner)
        , m_source(source)
        , m_side(side)
    {}

    void DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect) override;

    /// The box the line would end on with the pointer at the end of `rect`: another box
    /// that is neither hidden nor intermediate; none otherwise.
    CZTBox *TargetAt(const zt::platform::Rect &rect) const;

private:
    CZTBox *m_source;
    char m_side;
};

} // namespace kvx
