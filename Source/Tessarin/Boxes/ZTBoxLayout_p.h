#pragma once

// The memory layout of a box node (CZTBoxNode, ZTBoxNode.h, under CZTBox) and the inline
// helpers over it that only the chart library's own sources use (the box's, its friends', and
// the walks' that hint its lines ahead; never another library's). What a box node holds, in its order:
//
// - The content layout, the level and the flags first, in the cache line of the node's
//   (16-byte aligned) state that both walks of the engine hint ahead (LayoutStateLine):
//   m_mainLayoutInfo, m_level, the flags as bits, m_shownLayout (which content layout the box
//   shows: EShownLayout, shownLayout), m_tracedSizesApart (whether the inner and outer sizes
//   the measuring trace holds are apart from the box's own, in the rare state:
//   tracedInnerSize), m_withoutPictures (the shown content layout known to hold no picture:
//   KnownWithoutPictures) and m_marginsIndex (the number of the box's margins in
//   CZTBoxMarginsTable; noIndex: in the rare state).
// - m_rare: the members few boxes leave at their defaults (ZTBoxRareState.h); null till one is
//   set. OwnStateLine points here, for hints ahead.
// - What a box taking its trace reads and writes (CZTBoxSizing::MeasureAsTraced) follows in
//   one run of three lines (the node starts on a line: its size is whole lines): m_innerSize,
//   then m_sizing, the sizes the sizing walks keep and the last run's measuring trace
//   (ZTBoxSizingState.h).

#include "Tessarin/Boxes/ZTBox.h"

namespace kvx {

/// The cache line of the drill flags and layout information the engine's walks read.
inline const void *CZTBoxNode::LayoutStateLine() const
{
    return &m_mainLayoutInfo;
}

/// Where the box's own members the index's walks read begin (its rare state's pointer, after
/// its flags and layout information): only for hints ahead.
inline const void *CZTBoxNode::OwnStateLine() const
{
    return &m_rare;
}

// The inner and outer sizes the measuring trace holds (SZTBoxMeasureTrace) are the box's own
// (m_innerSize, the sizing state's outer size) until those move after the measuring (the width
// pass, the engine's growing, the edit in place) while the trace holds one: the trace's are
// then kept apart in the rare state, till the box is measured or takes its trace again. A
// measuring traces both anew (ZTBoxRemeasure.cpp). keepTracedSizesApart keeps `inner` and
// `outer` as the trace's sizes, apart from the box's own; setTracedSizes sets the trace's
// sizes: the box's own when they are those to the bit, else apart (ZTBox.cpp).

inline const CDSize &CZTBox::tracedInnerSize() const
{
    return m_tracedSizesApart ? m_rare->tracedInnerSize : m_innerSize;
}

inline const CDSize &CZTBox::tracedOuterSize() const
{
    return m_tracedSizesApart ? m_rare->tracedOuterSize : m_sizing.outerSize;
}

/// Whether a move of the box's own sizes would move the trace's: the trace holds a measuring
/// and its sizes are the box's own.
inline bool CZTBox::tracedSizesOwn() const
{
    return m_sizing.measureTrace.measured && !m_tracedSizesApart;
}

/// Moves the box's own inner or outer size after a measuring (the trace's kept first).
inline void CZTBox::moveInnerSize(const CDSize &size)
{
    if (tracedSizesOwn() && !TracedSameBits(size, m_innerSize))
        keepTracedSizesApart(m_innerSize, m_sizing.outerSize);
    m_innerSize = size;
}

inline void CZTBox::moveOuterSize(const CDSize &size)
{
    if (tracedSizesOwn() && !TracedSameBits(size, m_sizing.outerSize))
        keepTracedSizesApart(m_innerSize, m_sizing.outerSize);
    m_sizing.outerSize = size;
}

/// The content layout measured before (altLayout), kept in the rare state when there is one.
inline void CZTBox::setAltLayout(CZTBoxLayoutInfo *info)
{
    if (m_rare || info)
        rare().altLayoutInfo = info;
}

/// The dotted-report list's area, kept only when not plainly empty.
inline void CZTBox::setDottedLineAreaSize(CDSize size)
{
    if (m_rare || !isPlainZero(size.cx) || !isPlainZero(size.cy))
        rare().dottedLineAreaSize = size;
}

} // namespace kvx
