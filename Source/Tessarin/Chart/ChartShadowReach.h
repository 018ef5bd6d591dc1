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
    /// The epoch's first walk down the outline's records (CChartFreeFormLayout) notes, of the
    /// nodes a walk over the tree visits, those it read without finding that they cast no
    /// shadow, at most `noteMost` of them: the reach of that epoch asks only those, and walks
    /// the tree only where two or more have a shadow (the walk's order joins them). Begun by
    /// StartFirstWalkNotes, which empties the list; it answers for `epoch` only once
    /// EndFirstWalkNotes has closed it with every such node noted.
    static constexpr std::size_t noteMost = 8;
    std::vector<CZTGroupBox *> &StartFirstWalkNotes()
    {
        m_notedEpoch = 0;
        m_noted.clear();
        return m_noted;
    }
    void EndFirstWalkNotes(std::uint32_t epoch, bool allNoted)
    {
        m_notedEpoch = allNoted ? epoch : 0;
    }
    /// How many times the shadowed boxes were found anew for an epoch (by a walk over the
    /// tree, or from the first walk's note), and how many of those walked the tree.
    std::uint64_t Walks() const { return m_walks; }
    std::uint64_t TreeWalks() const { return m_treeWalks; }
    /// How many times the list read for an epoch was taken into the next one, opened by a
    /// step that only gave boxes other sizes.
    std::uint64_t KeptOverSizes() const { return m_keptOverSizes; }

    /// Whether `node`'s position casts no shadow by its kind alone: the engine's positions
    /// answer a shadow only for record boxes (a co-manager's is none, the other kinds have
    /// none), so such a node is never among the shadowed boxes whatever its styles.
    static bool CastsNoShadowByKind(const CZTGroupBox &node);

    /// A box with a shadow and its shadow.
    struct SShadowed
    {
        CZTGroupBox *node;
        CShadowStyle shadow;
    };

private:
    /// The styles epoch the list was read in (0: none) and the walk it was read by.
    std::uint32_t m_epoch = 0;
    bool m_skipFreeForm = false;
    std::vector<SShadowed> m_shadowed;
    std::uint64_t m_walks = 0;
    std::uint64_t m_treeWalks = 0;
    std::uint64_t m_keptOverSizes = 0;
    /// The first walk's notes and the epoch they answer for (0: none).
    std::uint32_t m_notedEpoch = 0;
    std::vector<CZTGroupBox *> m_noted;
};

} // namespace kvx
