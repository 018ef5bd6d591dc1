#pragma once

// CChartShadowReach: how far the box shadows reach, which the layout's normalisation joins to
// the chart's extent. A box's shadow is a style of its position: the boxes with a shadow and
// their shadows are kept for the styles epoch they were read in (the model, the tree and the
// branches the walk enters as they were), so that a later run of that epoch (a run after a
// value edit) takes each shadowed box's rectangle from its new place without walking the tree
// and reading every position's shadow again. A new epoch takes them from its first walk, which
// lists them as it reads every node's styles (a step that added or deleted boxes: no walk of
// the reach's own). Lengths are in inches.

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
    /// Whether Rect(chart, skipFreeForm, nullptr) is null (IsNull), answered without joining
    /// every shadow once the union cannot be.
    bool ReachesNothing(CTessarin &chart, bool skipFreeForm);
    /// The epoch's first walk down the outline's records (CChartFreeFormLayout) lists, of the
    /// nodes a walk over the tree visits, those whose position casts a shadow, with their
    /// shadows, while it reads each node's styles: the reach of that epoch takes that list
    /// without walking the tree or asking any position again. Begun by StartFirstWalk, which
    /// empties the list; it answers for `epoch` only once EndFirstWalk has closed it with every
    /// such node listed.
    void StartFirstWalk();
    /// Lists `node`, which the walk did not find without a shadow, when its position casts
    /// one. `ruleless`: the walk's reader answered the node's styles, so no rule of the chart
    /// applies to its looks and its shadow is its shadow format's alone, read once a format.
    void NoteInFirstWalk(CZTGroupBox &node, bool ruleless);
    void EndFirstWalk(std::uint32_t epoch, bool allNoted)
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
    /// How many boxes with a shadow the list of the last run's epoch holds.
    std::size_t Shadowed() const { return m_shadowed.boxes.size(); }

    /// Whether `node`'s position casts no shadow by its kind alone: the engine's positions
    /// answer a shadow only for record boxes (a co-manager's is none, the other kinds have
    /// none), so such a node is never among the shadowed boxes whatever its styles.
    static bool CastsNoShadowByKind(const CZTGroupBox &node);

    /// A box with a shadow and its shadow's place in the list's shadows.
    struct SShadowed
    {
        CZTGroupBox *node;
        std::uint32_t shadow;
    };
    /// Boxes with a shadow in the order of a walk, their shadows each held once.
    struct SList
    {
        std::vector<SShadowed> boxes;
        std::vector<CShadowStyle> shadows;
        void Clear()
        {
            boxes.clear();
            shadows.clear();
        }
        /// Lists `node` with `shadow`, shared with the shadow listed last when equal.
        void Add(CZTGroupBox *node, const CShadowStyle &shadow);
    };

private:
    /// The list of shadowed boxes brought to the styles epoch of `chart`'s run (read again
    /// when it does not hold); answers that epoch.
    std::uint32_t holdList(CTessarin &chart, bool skipFreeForm);
    /// A shadow format the first walk read and the place of its shadow in the notes (none:
    /// the format casts no shadow).
    static constexpr std::uint32_t castsNone = UINT32_MAX;
    struct SFormatShadow
    {
        const void *format;
        std::uint32_t shadow;
    };
    static constexpr std::size_t formatsHeld = 16;

    /// The styles epoch the list was read in (0: none) and the walk it was read by.
    std::uint32_t m_epoch = 0;
    bool m_skipFreeForm = false;
    SList m_shadowed;
    std::uint64_t m_walks = 0;
    std::uint64_t m_treeWalks = 0;
    std::uint64_t m_keptOverSizes = 0;
    /// The first walk's notes and the epoch they answer for (0: none), and the shadow
    /// formats it read (a ring, the last `formatsHeld`).
    std::uint32_t m_notedEpoch = 0;
    SList m_noted;
    SFormatShadow m_formats[formatsHeld] = {};
    std::size_t m_formatCount = 0;
};

} // namespace kvx
