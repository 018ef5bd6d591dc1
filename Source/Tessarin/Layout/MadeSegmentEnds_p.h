#pragma once

// CMadeSegmentEnds: the ends of the segments a maker takes as its last making left them,
// gathered in the order that making listed them and handed to the contour a block at a time
// (IContour::TakeMadeSegments).

#include "Tessarin/Layout/LayoutInterfaces.h"

namespace kvx::nsLayout {

class CMadeSegmentEnds
{
public:
    explicit CMadeSegmentEnds(IContour &contour)
        : m_contour(contour)
    {}
    CMadeSegmentEnds(const CMadeSegmentEnds &) = delete;
    CMadeSegmentEnds &operator=(const CMadeSegmentEnds &) = delete;

    /// The next segment's ends, as its Segment would be given them.
    void Add(double x1, double y1, double x2, double y2)
    {
        if (m_listed == block)
            Finish();
        m_ends[2 * m_listed] = {x1, y1};
        m_ends[2 * m_listed + 1] = {x2, y2};
        ++m_listed;
    }
    /// Hands what is gathered to the contour.
    void Finish()
    {
        m_contour.TakeMadeSegments(m_ends, m_listed);
        m_listed = 0;
    }

private:
    static constexpr int block = 8;
    IContour &m_contour;
    CDPoint m_ends[2 * block];
    int m_listed = 0;
};

} // namespace kvx::nsLayout
