// The hierarchy's edits that move and remove boxes in every chart.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/CoManagerTrackSolver.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit_p.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"

#include <optional>

namespace kvx {

namespace hierarchy_edit_moves {
/// True when `box` moved under `newParent` keeps its owner: `groupOwner` (the owner whose
/// demote group holds the box), or else its plain owner.
bool staysWithOwner(CPosition *box, CPosition *newParent, CPosition *groupOwner)
{
    CPosition *under = newParent;
    if (hierarchy_edit::isGroupBox(under))
        under = CChartTree::PrimaryOf(under->ParentBox());
    CPosition *owner = groupOwner ? groupOwner : CHierarchyEdit::OwnerOf(box);
    return owner && under == owner;
}
} // namespace hierarchy_edit_moves

void CHierarchyEdit::DeleteBoxInCharts(CPosition *box)
{
    if (!box)
        return;
    // A shared subordinate of co-managers: the removal's doings keep the co-manager style, and
    // their undo, redo and reject put the co-manager box's groups back around them.
    std::optional<CCoManagerTrackSolver> solver;
    if (sharedWhileTracking(box))
        solver.emplace(box, CCoManagerTrackSolver::soKeepPair | CCoManagerTrackSolver::soNoStyleKeeper,
                       PositionStyleCode::coManagerStyle);
    CTrackOperationGuard tracked(box, track_kind::tkBoxRemoved);
    XPtr<CPosition> owner(groupOwnerOf(box));
    leaveGoingGroup(box, owner.Get());
    std::vector<std::pair<XPtr<CDataUnknown>, XPtr<CPosition>>> twins;
    for (const XPtr<CDataUnknown> &chart : charts()) {
        if (CPosition *twin = box->FindTwin(chart.Get()))
            twins.emplace_back(chart, XPtr<CPosition>(twin));
    }
    for (const auto &[chart, twin] : twins)
        CChartTree(chart.Get()).DeleteBox(twin.Get());
    // The removal is tracked, not the tidying after it.
    CTrackSuspendGuard untracked(&m_hierarchy);
    collapseGroupOf(owner.Get());
}

CHierarchyEdit::EMove CHierarchyEdit::MoveBoxUnder(CPosition *box, CPosition *newParent,
                                                   bool collapseOldGroup)
{
    if (!box || !newParent)
        return EMove::Refused;
    // Checked once for all charts: a refusal half-way would leave the charts disagreeing.
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*box, newParent) ||
        CPositionTreeLinks::IsSelfOrAncestorOf(*CChartTree::BranchBoxOf(box), newParent))
        return EMove::WouldCycle;
    XPtr<CPosition> kept(box);
    XPtr<CPosition> owner(groupOwnerOf(box));
    // A box that stays with its owner only changes the owner's grouping: no tracked change.
    std::optional<CTrackSuspendGuard> sameOwner;
    if (hierarchy_edit_moves::staysWithOwner(box, newParent, owner.Get()))
        sameOwner.emplace(box);
    CTrackOperationGuard tracked(box, track_kind::tkBoxMoved);
    if ((newParent->Flags() & CPosition::pfMultiRecord) && newParent->IsRecordBox()) {
        AddDemoteGroup(nullptr, CChartTree::BranchBoxOf(newParent), -1);
        if (!newParent->Children().empty())
            newParent = newParent->Children().back().Get();
    }
    ensureCoManagerBox(newParent);
    if (!sameOwner && collapseOldGroup)
        leaveGoingGroup(box, owner.Get());
    std::vector<std::pair<XPtr<CDataUnknown>, XPtr<CPosition>>> twins;
    for (const XPtr<CDataUnknown> &chart : charts()) {
        if (CPosition *twin = box->FindTwin(chart.Get()))
            twins.emplace_back(chart, XPtr<CPosition>(twin));
    }
    EMove result = EMove::Unchanged;
    for (const auto &[chart, twin] : twins) {
        CPosition *parentTwin = newParent->FindTwin(chart.Get());
        const EMove moved = CChartTree(chart.Get()).MoveBox(twin.Get(), parentTwin, true);
        if (moved == EMove::Moved || result == EMove::Unchanged)
            result = moved;
    }
    if (collapseOldGroup)
        collapseGroupOf(owner.Get());
    return result;
}

void CHierarchyEdit::PlaceBox(CPosition *box, int field, CPosition *other)
{
    if (!box)
        return;
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = box->FindTwin(chart.Get());
        CDataUnknown *holder = twin ? twin->GetHolder() : nullptr;
        if (!holder)
            continue;
        CDataUnknown *pair[2] = {twin, other ? other->FindTwin(chart.Get()) : nullptr};
        holder->SetFieldValue(field, pair, ciPosition);
    }
}

CHierarchyEdit::EMove CHierarchyEdit::MoveBoxInCharts(CPosition *box, CPosition *target, int mode)
{
    if (!box || !target)
        return EMove::Refused;
    if (!OwnerOf(box) || box == target)
        return EMove::Unchanged;
    XPtr<CPosition> kept(box);
    // A box that keeps its owner only changes its place among its peers: that is no tracked
    // change.
    std::optional<CTrackSuspendGuard> samePlace;
    if (hierarchy_edit::keepsOwner(box, target, mode))
        samePlace.emplace(box);
    // Made before the operation closes, so that the move's doings take the branch style the box
    // leaves; a co-manager leaving a pair has it made once the move is sure to happen, which
    // ends the pair.
    // A box placed beside another takes that one's kind: an assistant placed so leaves its
    // group on purpose, and the solver keeps no assistant style for it.
    const bool leavesPair = IsPairMember(box);
    const int options = mode == mdUnder ? 0 : CCoManagerTrackSolver::soNoStyleKeeper;
    std::optional<CCoManagerTrackSolver> solver;
    if (!leavesPair)
        solver.emplace(box, options,
                       sharedWhileTracking(box) ? PositionStyleCode::coManagerStyle
                                                : CCoManagerTrackSolver::parentStyle);
    CTrackOperationGuard tracked(box, track_kind::tkBoxMoved);
    const int field =
        mode == mdBefore ? CPositionFields::tagPlaceBefore : CPositionFields::tagPlaceAfter;
    CPosition *under = target;
    if (target->GetKind() == CPosition::pkCoManaged) {
        CPosition *coManager = hierarchy_edit::coManagerSideOf(target);
        if (box->GetKind() == CPosition::pkCoManaged && box->ParentBox() == target->ParentBox()) {
            if (mode != mdUnder) {
                CDataUnknown *pair[2] = {box, target};
                box->ParentBox()->SetFieldValue(field, pair, ciPosition);
                return EMove::Moved;
            }
            CPosition *into = hierarchy_edit::hasDemoteGroup(coManager)
                                  ? coManager->Children().back().Get()
                                  : coManager;
            return MoveBoxUnder(box, into, true);
        }
        under = coManager;
    }
    // A co-manager leaving a pair ends the arrangement, and the pair's parent is the unit that
    // may not end up inside its own branch.
    CPosition *pairParent = leavesPair ? box->ParentBox() : nullptr;
    CPosition *unit = pairParent ? pairParent : box;
    CPosition *newParent = mode == mdUnder ? under : target->ParentBox();
    if (!newParent)
        return EMove::Refused;
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*unit, newParent) ||
        CPositionTreeLinks::IsSelfOrAncestorOf(*box, newParent))
        return EMove::WouldCycle;
    if (pairParent) {
        // While the tracking records, the solver ends the pair unrecorded.
        solver.emplace(box, options, CCoManagerTrackSolver::parentStyle);
        if (!solver->IsActive())
            EndPairLeftBy(box);
    }
    if (mode == mdUnder) {
        if (box->GetKind() == CPosition::pkAssistantBox) {
            CPosition *owner = CChartTree::BranchBoxOf(newParent);
            if (!owner->AssistantGroup())
                AddAssistantGroup(nullptr, owner, -1);
            newParent = owner->AssistantGroup();
            if (isTracking(box) && target->GetKind() != CPosition::pkCoManaged)
                return moveAssistantTracked(box, newParent);
            return MoveBoxUnder(box, newParent, true);
        }
        if (hierarchy_edit::hasDemoteGroup(newParent) && !newParent->Children().empty())
            newParent = newParent->Children().back().Get();
        // A branch joins co-managers only through a new arrangement: the old one ends first,
        // and the one made afterwards gathers the co-managers' subordinates again.
        const bool rearrange = newParent->CoManagerBox() &&
                               target->GetKind() != CPosition::pkCoManaged &&
                               !CChartTree::RealSubordinatesOf(box).empty();
        if (rearrange && isTracking(box))
            return joinCoManagersTracked(box, newParent);
        if (rearrange)
            SetBranchStyle(newParent, 0, -1);
        const EMove moved = MoveBoxUnder(box, newParent, true);
        if (rearrange && moved == EMove::Moved && box->ParentBox())
            SetBranchStyle(box->ParentBox(), PositionStyleCode::coManagerStyle, -1);
        return moved;
    }
    const EMove moved = MoveBoxUnder(box, newParent, true);
    if (moved == EMove::WouldCycle || moved == EMove::Refused)
        return moved;
    if (target->GetKind() == CPosition::pkCoManaged) {
        CDataUnknown *pair[2] = {box, target};
        if (CDataUnknown *holder = box->GetHolder())
            holder->SetFieldValue(field, pair, ciPosition);
    } else {
        PlaceBox(box, field, target);
    }
    return EMove::Moved;
}

CHierarchyEdit::EMove CHierarchyEdit::MoveChildren(CPosition *box, CPosition *target, int mode)
{
    if (!box || !target)
        return EMove::Refused;
    target = hierarchy_edit::coManagerSideOf(target);
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*box, target) && (mode == mdUnder || box != target))
        return EMove::WouldCycle;
    XPtr<CPosition> kept(box);
    XPtr<CPosition> keptTarget(target);
    if (mode != mdUnder) {
        const auto flatten = [this, box] {
            if (hierarchy_edit::hasDemoteGroup(box))
                SetDemoteGroup(box, false, 0, -1, false);
            if (PositionStyleCode::IsCoManager(box->BranchStyle()))
                SetBranchStyle(box, 0, -1);
        };
        flatten();
        // Assistants join the ordinary subordinates at the front, in their order.
        while (CPosition *group = box->AssistantGroup()) {
            if (group->Children().empty())
                break;
            XPtr<CPosition> last = group->Children().back();
            MoveBoxUnder(last.Get(), box, true);
            PlaceBox(last.Get(), CPositionFields::tagPlaceAfter, nullptr);
        }
        for (std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(box); !real.empty();
             real = CChartTree::RealSubordinatesOf(box)) {
            CPosition *next = mode == mdBefore ? real.front() : real.back();
            if (MoveBoxInCharts(next, target, mode) != EMove::Moved)
                return EMove::Refused;
            flatten();
        }
        return EMove::Moved;
    }
    if (CPosition *assistants = box->AssistantGroup()) {
        if (CPosition *theirs = target->AssistantGroup()) {
            const std::vector<XPtr<CPosition>> members = assistants->Children();
            for (const XPtr<CPosition> &member : members)
                MoveBoxUnder(member.Get(), theirs, true);
        } else {
            MoveBoxUnder(assistants, target, false);
        }
    }
    CTracking *tracking = CTracking::Of(box);
    if (tracking && tracking->IsActive()) {
        moveChildrenTracked(box, target);
    } else {
        // Both sets of subordinates keep their grouping: each side gathers its own into a
        // demote group first, and the box's groups join the target's.
        for (CPosition *side : {target, box}) {
            if (!hierarchy_edit::hasDemoteGroup(side))
                SetDemoteGroup(side, true, keepStyle, -1, true);
        }
        const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(box);
        for (CPosition *subordinate : real)
            MoveBoxUnder(subordinate, target, false);
    }
    // A target that gained one group only (it had no subordinates) shows them without it; the
    // moves are the tracked change, not this tidying.
    if (hierarchy_edit::hasDemoteGroup(target) &&
        CChartTree::RealSubordinatesOf(target).size() <= 1) {
        CTrackSuspendGuard untracked(target);
        SetDemoteGroup(target, false, keepStyle, -1, false);
    }
    return EMove::Moved;
}

void CHierarchyEdit::moveChildrenTracked(CPosition *box, CPosition *target)
{
    const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(box);
    // Grouped subordinates move group by group, so that each group arrives as a group of its
    // own that keeps its branch style.
    if (!real.empty() && hierarchy_edit::isGroupBox(real.front()) && !box->CoManagerBox()) {
        std::vector<XPtr<CPosition>> groups;
        for (CPosition *subordinate : real) {
            if (hierarchy_edit::isGroupBox(subordinate))
                groups.emplace_back(subordinate);
        }
        for (const XPtr<CPosition> &group : groups)
            moveChildrenTracked(group.Get(), target);
    }
    std::vector<XPtr<CPosition>> moving;
    for (CPosition *subordinate : CChartTree::RealSubordinatesOf(box)) {
        if (subordinate->GetKind() >= CPosition::pkCoManaged &&
            subordinate->GetKind() <= CPosition::pkSubordinate)
            moving.emplace_back(subordinate);
    }
    if (moving.empty())
        return;
    // A leaf takes the boxes directly; otherwise they arrive in a new group of the target that
    // takes the branch style they had.
    CPosition *destination = target;
    if (!CChartTree::RealSubordinatesOf(target).empty() || box->CoManagerBox()) {
        CTrackSuspendGuard untracked(target);
        XPtr<CPosition> group;
        AddDemoteGroup(&group, CChartTree::BranchBoxOf(target), -1);
        if (group) {
            destination = group.Get();
            const std::int32_t style = box->BranchStyle();
            for (const XPtr<CDataUnknown> &chart : charts()) {
                if (CPosition *twin = group->FindTwin(chart.Get()))
                    twin->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
            }
        }
    }
    for (const XPtr<CPosition> &subordinate : moving) {
        // Each move is a tracked change of its own, which keeps the branch style it left.
        CCoManagerTrackSolver solver(subordinate.Get(), CCoManagerTrackSolver::soKeepPair,
                                     CCoManagerTrackSolver::parentStyle);
        MoveBoxUnder(subordinate.Get(), destination, false);
    }
}

} // namespace kvx
