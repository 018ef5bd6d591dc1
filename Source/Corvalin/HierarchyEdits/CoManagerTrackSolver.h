#pragma once

// CCoManagerTrackSolver: held by the hierarchy's edits around a tracked move of a box, and by
// the redo fixers around the replay of a tracked move or removal. While it works:
// - it publishes the branch style in force (the style given, or that of the box's parent
//   box), which the tracking gives the doings of the change as their fixer value, and puts
//   the style the tracking had back at its end;
// - a co-manager leaving a pair ends the pair's arrangement first, unrecorded (the co-manager
//   that stays takes the co-manager box's place and the shared subordinates), so that the
//   tracked change holds the plain move of the box;
// - a shared subordinate (a box whose owner is a co-manager box) is taken care of by the
//   solver's action (CoActionStd) and its scope: a demote group that goes without the box is
//   left for the co-manager box first, and at the solver's end a group left serving a single
//   box goes, both unrecorded, so that the tracked change names holders that stay;
// - the multi-record number of the box's owner is taken away while it works
//   (CLayoutIndexGuard), and an assistant the change leaves outside an assistant group goes
//   back into one (CBranchStyleKeeper).
// It works while the tracking records, or with soEvenWhenHeld also while the tracking is off
// or suspended (a replay); a project without a tracking gets nothing done. The rebuilding keeps
// every box in the chart's tree: the records it leaves the change name only boxes that stand
// before and after it (the box, its holders, the co-manager box), so no box is set aside
// while the change runs.

#include "Corvalin/HierarchyEdits/BranchStyleKeeper.h"
#include "Corvalin/HierarchyEdits/CoActionStd.h"
#include "Corvalin/HierarchyEdits/CoManagerActionScope.h"
#include "Corvalin/HierarchyEdits/LayoutIndexGuard.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <optional>

namespace kvx {

class CPosition;
class CTracking;

class CCoManagerTrackSolver
{
public:
    using IAction = ICoManagerAction;

    enum EOption : int {
        soEvenWhenHeld = 1,  ///< works also while the tracking is off or suspended
        soNoStyleKeeper = 2, ///< no CBranchStyleKeeper for the box
        soKeepPair = 4,      ///< the box moves with its arrangement left as it is
    };
    /// A style value that asks for the branch style of the box's parent box.
    static constexpr std::int32_t parentStyle = -1;

    CCoManagerTrackSolver(CPosition *box, int options, std::int32_t style);
    ~CCoManagerTrackSolver();
    CCoManagerTrackSolver(const CCoManagerTrackSolver &) = delete;
    CCoManagerTrackSolver &operator=(const CCoManagerTrackSolver &) = delete;

    bool IsActive() const { return m_tracking != nullptr; }

private:

    XPtr<CPosition> m_box;
    XPtr<CPosition> m_manager; ///< the box's owner
    XPtr<CTracking> m_tracking; ///< set while the solver works
    std::int32_t m_savedStyle = 0;
    // Ended in this order: the action scope, the action, the style keeper, the layout index.
    std::optional<CLayoutIndexGuard> m_layoutIndex;
    std::optional<CBranchStyleKeeper> m_styleKeeper;
    std::optional<CoActionStd> m_action;
    std::optional<CCoManagerActionScope> m_actionScope;
};

} // namespace kvx
