#pragma once

// CBoxCompletion: brings boxes that a reader or a copy filled wholesale into the state the
// layout expects. Older files may leave group boxes that gather nobody, demote groups that
// name no side and no level, groups out of their order, and co-manager boxes that are not
// listed where the layout looks for them.

#include "Corvalin/Position/PositionGroupOrder.h"

#include <vector>

namespace kvx {

class CPosition;
class CProjectServices;

class CBoxCompletion
{
public:
    /// What completing one box did.
    enum class EBoxCompletion {
        Unchanged,
        Repaired,       ///< sides, levels or the order of its groups were set right
        Removed,        ///< an empty group box went
        KeptForTracking ///< an empty group box stays: the change tracking parks boxes in groups
    };

    /// The side bits of a group: before the box's other children, or after them.
    static constexpr unsigned firstSide = PositionGroupOrder::firstSide;
    static constexpr unsigned secondSide = PositionGroupOrder::secondSide;

    explicit CBoxCompletion(CProjectServices &project);

    /// Completes one box of the project.
    EBoxCompletion Complete(CPosition &box);

    /// Lists the co-manager box of every box in every sub-chart of every chart of every
    /// scenario where the layout expects it; answers how many boxes were set right.
    int ListCoManagers();

private:
    bool trackingOn() const;
    /// Gives every demote group among the box's children a level and a side; answers whether
    /// any changed.
    static bool sideDemoteGroups(CPosition &box);
    /// Passes the box's layout through the project's shared formats once more.
    static void rewriteLayout(CPosition &box);

    CProjectServices &m_project;
};

} // namespace kvx
