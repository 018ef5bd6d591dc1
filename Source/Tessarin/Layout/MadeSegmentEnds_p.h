#pragma once

// CMadeSegmentEnds: the ends of the segments a maker takes as its last making left them,
// gathered in the order that making listed them and handed to the contour a block at a time
// (IContour::TakeMadeSegments); and the check value that says a making would list the same.

#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace kvx::nsLayout {

class CMadeSegmentEnds
{
    static constexpr int block = 8;

public:
    /// Where the ends of a block are gathered: apart from the gathering, whose count then
    /// stays in a register between the hand-overs (each hands the contour the block's
    /// address), and left as it is until written (only the ends listed are read).
    struct SBlock
    {
        alignas(CDPoint) std::byte bytes[2 * block * sizeof(CDPoint)];
    };

    CMadeSegmentEnds(IContour &contour, SBlock &ends)
        : m_contour(contour)
        , m_ends(ends.bytes)
    {}
    CMadeSegmentEnds(const CMadeSegmentEnds &) = delete;
    CMadeSegmentEnds &operator=(const CMadeSegmentEnds &) = delete;

    /// The next segment's ends, as its Segment would be given them.
    void Add(double x1, double y1, double x2, double y2)
    {
        if (m_listed == block)
            Finish();
        new (m_ends + 2 * m_listed * sizeof(CDPoint)) CDPoint(x1, y1);
        new (m_ends + (2 * m_listed + 1) * sizeof(CDPoint)) CDPoint(x2, y2);
        ++m_listed;
    }
    /// Hands what is gathered to the contour.
    void Finish()
    {
        m_contour.TakeMadeSegments(std::launder(reinterpret_cast<const CDPoint *>(m_ends)),
                                   m_listed);
        m_listed = 0;
    }

private:
    IContour &m_contour;
    std::byte *m_ends;
    int m_listed = 0;
};

/// One step of the mix a made shape's check value is built with.
inline std::uint64_t MixMadeShape(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return value;
}

/// `shape` mixed with the contours of `maker`'s first `count` children, its lowest bit set; 0
/// when one of them is no box of its own, is pending or is lent to another maker.
inline std::uint64_t MadeShapeWithChildren(const CLayoutMaker &maker, int count,
                                           std::uint64_t shape)
{
    for (int i = 0; i < count; ++i) {
        const CLayoutMaker &child = *maker.ChildAt(i);
        if (child.Kind() != CLayoutMaker::kBox || child.Pending() || child.Parent() != &maker)
            return 0;
        shape = MixMadeShape(shape ^ reinterpret_cast<std::uintptr_t>(child.Contour()));
    }
    return shape | 1;
}

} // namespace kvx::nsLayout
