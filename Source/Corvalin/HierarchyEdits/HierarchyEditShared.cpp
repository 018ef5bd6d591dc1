// The hierarchy's edits of the subordinates that co-managers share below their co-manager box,
// around tracked changes: a branch that joins co-managers hands its subordinates over, and the
// demote groups the co-manager box keeps them in are arranged (and put back around a replay)
// unrecorded, so that the tracked change holds the moves of the boxes themselves.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit_p.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <algorithm>

namespace kvx {

namespace hierarchy_edit_shared {
/// The real subordinates of `box` that are no group boxes.
std::vector<CPosition *> looseOf(CPosition *box)
{
    std::vector<CPosition *> loose = CChartTree::RealSubordinatesOf(box);
    std::erase_if(loose, [](CPosition *each) { return hierarchy_edit::isGroupBox(each); });
    return loose;
}
} // namespace hierarchy_edit_shared

void CHierarchyEdit::gatherInGroup(CPosition *owner, const std::vector<CPosition *> &boxes,
                                   CPosition *formatsFrom)
{
    if (!owner || boxes.empty())
        return;
    const int id = newGroupId();
    if (CDataFactory *own = factory())
        own->NoteId(ciPosition, id);
    const std::int32_t style = (formatsFrom ? formatsFrom : owner)->BranchStyle();
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *ownerTwin = owner->FindTwin(chart.Get());
        if (!ownerTwin)
            continue;
        CChartTree tree(chart.Get());
        XPtr<CPosition> group = tree.CreateBoxIn(ownerTwin, id, CPosition::pfDemoteGroup);
        if (!group)
            continue;
        CPosition *fromTwin = formatsFrom ? formatsFrom->FindTwin(chart.Get()) : nullptr;
        CChartTree::CopyLineAndShadow(fromTwin ? fromTwin : ownerTwin, group.Get());
        group->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
        for (CPosition *box : boxes) {
            CPosition *twin = box->FindTwin(chart.Get());
            if (twin && twin->GetHolder() == ownerTwin)
                tree.MoveBox(twin, group.Get(), false);
        }
    }
}

void CHierarchyEdit::SettleSharedGroups(CPosition *coManager)
{
    CPosition *box = CChartTree::PrimaryOf(coManager);
    if (!box || box->IsDeleted())
        return;
    XPtr<CPosition> kept(box);
    CTrackSuspendGuard untracked(box);
    if (!hierarchy_edit::hasDemoteGroup(box)) {
        if (CChartTree::RealSubordinatesOf(box).size() >= 2)
            SetDemoteGroup(box, true, keepStyle, -1, true);
        return;
    }
    gatherInGroup(box, hierarchy_edit_shared::looseOf(box), box);
}

void CHierarchyEdit::GroupHandedOver(CPosition *coManager,
                                     const std::vector<XPtr<CPosition>> &handed, CPosition *from)
{
    CPosition *box = CChartTree::PrimaryOf(coManager);
    if (!box || box->IsDeleted() || handed.empty())
        return;
    XPtr<CPosition> kept(box);
    CTrackSuspendGuard untracked(box);
    // The handed boxes stand among the box's children in the order they arrived.
    const auto isHanded = [&handed](CPosition *child) {
        return std::any_of(handed.begin(), handed.end(), [child](const XPtr<CPosition> &each) {
            return each && each->GetId() == child->GetId();
        });
    };
    std::vector<CPosition *> arrived;
    std::vector<CPosition *> others;
    for (CPosition *child : CChartTree::RealSubordinatesOf(box)) {
        if (isHanded(child))
            arrived.push_back(child);
        else if (!hierarchy_edit::isGroupBox(child))
            others.push_back(child);
    }
    if (arrived.empty())
        return;
    gatherInGroup(box, others, box);
    std::erase_if(arrived, [](CPosition *each) { return hierarchy_edit::isGroupBox(each); });
    gatherInGroup(box, arrived, from);
    collapseGroupOf(box);
}

void CHierarchyEdit::DropEmptiedGroups(CPosition *owner)
{
    CPosition *box = CChartTree::PrimaryOf(owner);
    if (!box || box->IsDeleted())
        return;
    XPtr<CPosition> kept(box);
    CTrackSuspendGuard untracked(box);
    for (const XPtr<CDataUnknown> &chart : charts()) {
        CPosition *twin = box->FindTwin(chart.Get());
        if (!twin)
            continue;
        const std::vector<XPtr<CPosition>> children = twin->Children();
        for (const XPtr<CPosition> &child : children) {
            if (hierarchy_edit::isDemoteGroupBox(child.Get()) && child->Children().empty() &&
                !child->IsDeleted())
                CChartTree(chart.Get()).DeleteBox(child.Get());
        }
    }
    collapseGroupOf(box);
}

CHierarchyEdit::EMove CHierarchyEdit::joinCoManagersTracked(CPosition *box, CPosition *newParent)
{
    CPosition *coManager = newParent ? newParent->CoManagerBox() : nullptr;
    if (!box || !coManager)
        return EMove::Refused;
    // Checked before anything moves: the subordinates handed over do not come back.
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*box, newParent) ||
        CPositionTreeLinks::IsSelfOrAncestorOf(*CChartTree::BranchBoxOf(box), newParent))
        return EMove::WouldCycle;
    XPtr<CPosition> kept(box);
    XPtr<CPosition> keptCoManager(coManager);
    CPosition *primary = CChartTree::PrimaryOf(box);
    std::vector<XPtr<CPosition>> handed;
    for (CPosition *subordinate : CChartTree::RealSubordinatesOf(primary))
        handed.emplace_back(subordinate);
    EMove moved = EMove::Unchanged;
    {
        // One step, one doing: its undo, redo and reject take the subordinates along, and the
        // moved box is its last record.
        CTrackStepGuard oneStep(box, track_kind::tkBoxMoved);
        for (const XPtr<CDataUnknown> &chart : charts()) {
            CPosition *twin = primary->FindTwin(chart.Get());
            CPosition *taker = coManager->FindTwin(chart.Get());
            if (!twin || !taker)
                continue;
            CChartTree tree(chart.Get());
            // A co-manager's branch does not continue on a sub-chart of its own.
            if (twin->Flags() & CPosition::pfOwnSubChart)
                tree.DeleteBoxSubChart(twin);
            tree.MoveChildrenUnder(twin, taker);
        }
        moved = MoveBoxUnder(box, newParent, true);
    }
    GroupHandedOver(coManager, handed, primary);
    return moved;
}

} // namespace kvx
