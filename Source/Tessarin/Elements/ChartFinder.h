#pragma once

// IChartFinder: what the elements ask of the chart's finder: the node that shows a position
// and the comment that shows a drawing. The chart's finder answers it (CChartFinder); the chart
// hands it out (IElementHost::Finder).

namespace kvx {

class CDrawing;
class CZTComment;
class CZTGroupBox;
class XChPosition;
using XChDrawing = CDrawing;

class IChartFinder
{
public:
    /// The node of `position`, exactly as the chart's FindFirstOf with `flags` would find it;
    /// null when nothing matches.
    virtual CZTGroupBox *FindBox(XChPosition *position, int flags) = 0;
    /// The comment among the chart's free objects that shows `drawing`; null when none does.
    virtual CZTComment *FindComment(XChDrawing *drawing) = 0;

protected:
    IChartFinder() = default;
    ~IChartFinder() = default;
};

} // namespace kvx
