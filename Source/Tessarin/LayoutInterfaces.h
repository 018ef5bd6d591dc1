#pragma once

// The three interfaces through which the outline engine sees a chart: IOutline (the chart's
// chart-wide answers), IContour (a node of the tree) and ISegment (a connector segment it
// places). The engine's questions to outlines and contours come with the engine; a segment's
// are here whole.

namespace kvx::nsLayout {

class IContour
{
public:
    virtual ~IContour() = default;
};

class IOutline
{
public:
    virtual ~IOutline() = default;
};

class ISegment
{
public:
    virtual ~ISegment() = default;

    virtual ISegment *PrevSegment() = 0;
    virtual void PrevSegment(ISegment *previous) = 0;
    /// Stores both end points, in inches.
    virtual void Segment(double x1, double y1, double x2, double y2) = 0;
    virtual void Start(double &x, double &y) = 0;
    virtual void End(double &x, double &y) = 0;
    virtual void StartCap(int cap) = 0;
    virtual void EndCap(int cap) = 0;
    virtual void AutoHide(bool hide) = 0;
    virtual bool AutoHide() = 0;
    virtual void AutoSArw(bool on) = 0;
    virtual void AutoEArw(bool on) = 0;
    virtual void SetFlags(int bits, bool on) = 0;
    /// Takes the line style of the segment from `contour`'s box, or from `previous`.
    virtual void LineCond(IContour *contour, ISegment *previous)
    {
        (void)contour;
        (void)previous;
    }
    /// Drops the line style when the next contour's or segment's differs.
    virtual void NextCond(IContour *contour, ISegment *next)
    {
        (void)contour;
        (void)next;
    }
};

} // namespace kvx::nsLayout
