#pragma once

// CChartTree: the services that keep one chart's box tree. The hierarchy repeats every
// structural edit in each of its charts through them: boxes are made beside, under or above
// another box, moved to another parent, deleted, and branches gathered into demote groups or
// spread out of them. Every change goes through the factory or through a recorded field write
// of a box, so the project's open undo step collects it.
//
// The chart is any object holding boxes (the chart itself, whose sub-charts hold the trees);
// the service keeps no state of its own between calls.

#include "Corvalin/Position/MoveResult.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kvx {

class CDataFactory;
class CDataUnknown;
class CPosition;

class CChartTree
{
public:
    using EMove = EMoveResult;

    explicit CChartTree(CDataUnknown *chart);

    /// A box with `id` directly before or after `sibling`; a co-managed sibling with a clone
    /// gets a clone of the new box beside its clone. The new box, null when none was made.
    XPtr<CPosition> CreateBox(CPosition *sibling, bool before, int id);
    /// A box with `id` last under `parent`; with a co-manager box that has a clone, a clone of
    /// the new box under that clone too.
    XPtr<CPosition> CreateBoxIn(CPosition *parent, int id, std::uint32_t flags = 0);
    /// A new manager box with `id` where `box` stands, with `box` moved under it; the manager
    /// takes the branch style and spacing of the old parent.
    XPtr<CPosition> CreateBoxForRecord(CPosition *box, int id);
    /// Deletes the sub-chart the box's branch continues on, or else its clone partner.
    void DeleteBoxSubChart(CPosition *box);
    /// Deletes the box with its branch; a group box left empty goes too.
    void DeleteBox(CPosition *box);
    /// Moves `box` with its branch under `newParent`. A co-managed box leaves its clone behind;
    /// with `dropEmptyGroup` a group box the move leaves empty is deleted.
    EMove MoveBox(CPosition *box, CPosition *newParent, bool dropEmptyGroup);
    /// How many levels the box's subordinate branch reaches below it; -1 for a box of another
    /// chart.
    int BranchDepth(CPosition *box, bool includeExcluded);
    /// Gathers the real subordinates of `box` under a new demote group with `id` (`make`), or
    /// spreads the box's demote groups out again.
    void SetDemoteGroupBox(CPosition *box, int id, bool make, bool copyFormats);
    /// Gives `box` a co-manager box of the record `recordId` that takes over the subordinates
    /// of its co-managers (when it has none), or ends the arrangement: the co-managed box of
    /// `recordId` then takes the co-manager box's place and subordinates. Either way the box
    /// takes the branch style `style`.
    void SetCoManagerArrangement(CPosition *box, int recordId, std::int32_t style);

    /// Calls `fn` for `root` and every box below it, parents before children, siblings in
    /// order; a branch continued on a sub-chart of its own is walked below its box, which
    /// holds it (the clone heading the sub-chart only stands for the box). With
    /// `subordinatesOnly` only record boxes below managers (kinds 2 to 4) are passed on, with
    /// `skipExcluded` excluded branches are not entered, with `collapsedAreLeaves` a collapsed
    /// box is passed on but its children are not. No recursion over the tree's depth.
    static void ForEachBox(CPosition *root, const std::function<void(CPosition &)> &fn,
                           bool subordinatesOnly, bool skipExcluded,
                           bool collapsedAreLeaves = false);
    /// The box itself, or its partner when the box is a clone.
    static CPosition *PrimaryOf(CPosition *box);
    /// The box itself, or its partner when the branch continues on the box's own sub-chart.
    static CPosition *BranchBoxOf(CPosition *box);
    /// Gives `to` the line style and line shadow of `from`, when `from` has them.
    static void CopyLineAndShadow(CPosition *from, CPosition *to);
    /// The children of `box` other than its assistant group and its co-manager box.
    static std::vector<CPosition *> RealSubordinatesOf(CPosition *box);
    /// Moves the children of `from` under `to` in their order, the assistant group's members
    /// into `to`'s assistant group when it has one (the whole group otherwise).
    void MoveChildrenUnder(CPosition *from, CPosition *to) { moveChildren(from, to); }

private:
    CDataFactory *factory() const;
    XPtr<CPosition> makeBox(CDataUnknown *holder, int id, std::uint32_t flags);
    void deleteOne(CPosition *box);
    void place(CPosition *box, int field, CPosition *other);
    /// Takes the boxes of the branch out of their dotted-line rings.
    void leaveDottedLines(CPosition *branch);
    /// Moves the children of `from` under `to` in their order, the assistant group's members
    /// into `to`'s assistant group when it has one.
    void moveChildren(CPosition *from, CPosition *to);

    CDataUnknown *m_chart;
};

} // namespace kvx
