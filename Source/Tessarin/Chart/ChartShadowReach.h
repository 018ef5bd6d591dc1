#pragma once

// CChartShadowReach: how far the box shadows reach, which the layout's normalisation joins to
// the chart's extent. A box's shadow is a style of its position: the boxes with a shadow and
// their shadows, in the order of the walk over the tree, are kept for the styles epoch they
// were read in (the model, the tree and the branches the walk enters as they were), so that a
// later run of that epoch (a run after a value edit) takes each shadowed box's rectangle from
// its new place without walking the tree and reading every position's shadow again. Lengths
// are in inches.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CTessarin;
class CZTGroupBox;

class CChartShadowReach
{
public:
    /// The union of the shadow rectangles of the boxes a walk over `chart`'s tree visits
    /// (hidden boxes in; free-form branches left out when `skipFreeForm`), each from its place
    /// moved by `treeMove` when given; empty when no box has a shadow.
    CDRect Rect(CTessarin &chart, bool skipFreeForm, const CDPoint *treeMove);
    /// How many times the positions' shadows were read by a walk over the tree.
    std::uint64_t Walks() const { return m_walks; }

private:
    struct SShadowed
    {
        CZTGroupBox *node;
        CShadowStyle shadow;
    };
    /// The styles epoch the list was read in (0: none) and the walk it was read by.
    std::uint32_t m_epoch = 0;
    bool m_skipFreeForm = false;
    std::vector<SShadowed> m_shadowed;
    std::uint64_t m_walks = 0;
};

} // namespace kvx
