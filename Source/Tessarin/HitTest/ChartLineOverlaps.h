#pragma once

// CChartLineOverlaps: where a chart's aux lines run along or butt against reporting lines and
// earlier aux lines (ChartLineOverlaps.cpp): the chart-wide list of overlapped rectangles,
// which painting leaves out of the clip and marks in both lines' colours, and each aux line's
// transparent rectangles. The chart owns one and reaches it as LineOverlaps().

#include "Tessarin/HitTest/OverlappedRect.h"

#include <vector>

namespace kvx {

class CChartHitTest;
class IElementHost;

class CChartLineOverlaps
{
public:
    /// The chart's lines, and the hit tests whose index finds the lines they meet.
    CChartLineOverlaps(IElementHost &chart, CChartHitTest &hitTests)
        : m_chart(chart)
        , m_hitTests(hitTests)
    {}
    CChartLineOverlaps(const CChartLineOverlaps &) = delete;
    CChartLineOverlaps &operator=(const CChartLineOverlaps &) = delete;

    /// Rebuilds the chart-wide list of the places where a visible aux line overlaps a shown
    /// connector segment or an earlier visible aux line along its length (long and thin
    /// overlaps over 1/24 inch only). The layout calls it at the end of each run.
    void GetOverlappedRects();
    /// Rebuilds, for every visible aux line, the rectangles where it meets such a line (every
    /// overlap, touching ends included), in which it is drawn half transparent. A line that
    /// is not visible keeps its earlier rectangles.
    void GetAuxLinesTransparentRects();
    bool HasOverlappedRects() const { return !m_overlappedRects.empty(); }
    const std::vector<COverlappedRect> &GetOverlappedRectList() const { return m_overlappedRects; }
    /// Whether the last GetAuxLinesTransparentRects gave any line a rectangle.
    bool HasTransparentRects() const { return m_hasTransparentRects; }

private:
    /// Runs the overlap search of both lists for every visible aux line; `transparent` picks
    /// the transparent rectangles over the overlapped list.
    void searchLineOverlaps(bool transparent);

    IElementHost &m_chart;
    CChartHitTest &m_hitTests;
    std::vector<COverlappedRect> m_overlappedRects;
    bool m_hasTransparentRects = false;
};

} // namespace kvx
