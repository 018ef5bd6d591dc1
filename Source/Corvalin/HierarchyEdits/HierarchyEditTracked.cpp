// The hierarchy's edits that run differently while the project's change tracking records:
// the arrangement work around them is done unrecorded, so that the tracked change holds the
// plain additions and moves a reviewer accepts, and a replay of them finds its boxes.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/CoManagerTrackSolver.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit_p.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"

#include <vector>

namespace kvx {

bool CHierarchyEdit::isTracking(CDataUnknown *member)
{
    CTracking *tracking = member ? CTracking::Of(member) : nullptr;
    return tracking && tracking->IsActive();
}

// Each other subordinate is first parked in a demote group of its own, so that the tracked
// move that follows takes it from a place that holds nothing else.
CPosition *CHierarchyEdit::addManagerTracked(CPosition *parent, int id)
{
    XPtr<CPosition> made;
    AddSubordinate(&made, parent, id);
    if (!made)
        return nullptr;
    std::vector<XPtr<CPosition>> others;
    for (CPosition *other : CChartTree::RealSubordinatesOf(parent)) {
        if (other != made.Get())
            others.emplace_back(other);
    }
    for (const XPtr<CPosition> &other : others) {
        park(other.Get());
        CCoManagerTrackSolver solver(other.Get(), CCoManagerTrackSolver::soKeepPair,
                                     CCoManagerTrackSolver::parentStyle);
        MoveBoxUnder(other.Get(), made.Get(), true);
    }
    return made.Get();
}

void CHierarchyEdit::park(CPosition *box)
{
    CPosition *owner = OwnerOf(box);
    if (!owner)
        return;
    CTrackSuspendGuard untracked(box);
    XPtr<CPosition> group;
    AddDemoteGroup(&group, CChartTree::BranchBoxOf(owner), -1);
    if (group)
        MoveBoxUnder(box, group.Get(), false);
}

// The last assistant leaving would take its group along, which the tracked change would
// then hold too; a stand-in co-worker keeps the group until the move is done. A demote group
// made only to park the assistant goes again afterwards, so that the tree ends as an untracked
// move leaves it.
CHierarchyEdit::EMove CHierarchyEdit::moveAssistantTracked(CPosition *box, CPosition *group)
{
    XPtr<CPosition> kept(box);
    XPtr<CPosition> owner(OwnerOf(box));
    const bool ownerHadGroup = owner && (owner->Flags() & CPosition::pfHasGroups);
    XPtr<CPosition> standIn;
    {
        CTrackSuspendGuard untracked(box);
        CPosition *assistants = box->ParentBox();
        if (assistants && assistants->Children().size() == 1)
            AddCoWorker(&standIn, box, false, -1);
        park(box);
    }
    const EMove moved = MoveBoxUnder(box, group, true);
    CTrackSuspendGuard untracked(box);
    if (standIn && !standIn->IsDeleted()) {
        XPtr<CRecord> record(standIn->Record());
        DeleteBoxInCharts(standIn.Get());
        CDataFactory *own = factory();
        if (own && record && !record->IsDeleted() && !record->FirstBox())
            own->DeleteObject(record.Get());
    }
    if (owner && !ownerHadGroup && !owner->IsDeleted() && (owner->Flags() & CPosition::pfHasGroups))
        SetDemoteGroup(owner.Get(), false, keepStyle, -1, false);
    return moved;
}

} // namespace kvx
