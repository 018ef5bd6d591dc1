#pragma once

// CPositionTreeLinks: what a box does itself when the tree services move it or take its clone
// partner away. A move is one recorded change of the box's holder (field -4, the new parent box
// as data), preceded by a recorded placement, so that undo puts the box back at its former
// place among its siblings and not at the end. A clone whose partner leaves stops being a
// clone, recorded too, so that undo pairs the two boxes again.

#include "Corvalin/Position/MoveResult.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CPosition;

class CPositionTreeLinks
{
public:
    using EMove = EMoveResult;

    /// Moves `box` with its branch under `newParent` (last among its children).
    static EMove ChangeParent(CPosition &box, CDataUnknown *newParent);
    /// Whether `box` is `other` or one of its ancestors.
    static bool IsSelfOrAncestorOf(const CPosition &box, const CDataUnknown *other);
    /// Records where `box` stands among its parent's ordinary children, so that undoing what
    /// follows (a move, a deletion) puts it back there.
    static void RecordPlace(CPosition &box);
    /// The partner of `box` is leaving: a box still flagged as a clone stops being one.
    static void PartnerLeaving(CPosition &survivor);
    /// An unpaired box of `box`'s record in its chart that carries the clone bit (a clone
    /// whose primary box comes back); null when none.
    static CPosition *UnpairedCloneOf(CPosition &box);
    /// Pairs `box` with `clone` (see UnpairedCloneOf).
    static void Pair(CPosition &box, CPosition &clone);
    /// Counts, for the whole process, the moves of boxes to other parents (the only way a box's
    /// holder changes once it is made): a box's remembered sub-chart holds while the count it
    /// was found under is the count now (CPosition::SubChartHolder). Never 0.
    static std::uint32_t TreeEpoch();

private:
    static std::intptr_t cloneBitAction(int code, CDataUnknown *object, std::int32_t context,
                                        std::intptr_t data);
};

} // namespace kvx
