// The collection of a box's dependants. It walks with a stack of its own, not by recursion,
// so that a deep branch (a chain of thousands of boxes) cannot exhaust the thread's stack;
// the order of what it lists is the order a depth-first walk meets it in.

#include "Sharvel/View/BoxesOnDelete.h"

#include "Corvalin/Position/Position.h"
#include "Sharvel/View/PersonToDeleteList.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <vector>

namespace kvx {

namespace {

/// One step of the walk: a position visited with its two switches, or a box listed.
struct SBoxesOnDeleteStep
{
    XChPosition *position;
    bool descending;
    bool sameLevelOnly;
    bool listOnly; ///< list the box with its person and comments, nothing more
};

void boxesOnDeleteList(const SBoxesOnDelete &lists, XChPosition *position, bool withComments)
{
    lists.boxes.AddTail(position);
    lists.persons.AddPosition(position);
    if (!withComments)
        return;
    auto *box = dynamic_cast<CPosition *>(position);
    if (!box)
        return;
    XPtr<XIterator> drawings;
    box->GetDrawings(&drawings);
    XPtr<XObj> drawing;
    while (drawings && drawings->Next(drawing))
        if (drawing)
            lists.comments.AddTail(drawing.Get());
}

/// Whether the branch below the box goes along: the collapsed bit of the box, or of its
/// multi-record group's first member for a later member.
bool boxesOnDeleteTakesBranch(CPosition &box)
{
    CPosition *decides = &box;
    if ((box.GetFlags(false) & CPosition::pfMultiRecord) && !box.IsMultiRecordLeader())
        if (CPosition *leader = box.GetMultiRecordLeader())
            decides = leader;
    return (decides->GetFlags(false) & CPosition::pfCollapsed) != 0;
}

/// The co-managed box's peers that stand as boxes (co-managed, assistants, subordinates).
void boxesOnDeletePeers(XChPosition &position, nmZTUI::View::CXObjList &peers)
{
    XPtr<XChPosition> parent;
    if (!position.GetParent(&parent) || !parent)
        return;
    for (const XPtr<XChPosition> &peer : XChPosition::ChildrenOf(parent.Get()))
        if (peer && peer->IsKindFrom2To4())
            peers.AddTail(peer.Get());
}

} // namespace

void AddBoxesOnDelete(const CZTSelection *selection, XChPosition *position,
                      const SBoxesOnDelete &lists, bool descending, bool sameLevelOnly)
{
    std::vector<SBoxesOnDeleteStep> pending;
    if (position)
        pending.push_back({position, descending, sameLevelOnly, false});
    while (!pending.empty()) {
        const SBoxesOnDeleteStep step = pending.back();
        pending.pop_back();
        if (step.listOnly) {
            boxesOnDeleteList(lists, step.position, true);
            continue;
        }
        auto *box = dynamic_cast<CPosition *>(step.position);
        if (!box)
            continue;
        const int kind = box->GetKind();
        if (kind == CPosition::pkCoManaged) {
            boxesOnDeleteList(lists, box, false);
            XPtr<XChPosition> coManager;
            if (box->GetCoManagerBoxAll(&coManager) && coManager &&
                lists.visited.insert(coManager.Get()).second) {
                nmZTUI::View::CXObjList peers;
                boxesOnDeletePeers(*box, peers);
                if (selection && selection->IsSelect(&peers))
                    pending.push_back({coManager.Get(), false, false, false});
            }
            continue;
        }
        if (kind == CPosition::pkAssistantBox || kind == CPosition::pkSubordinate)
            boxesOnDeleteList(lists, box, step.descending);
        if (!step.sameLevelOnly) {
            XPtr<XChSubChart> linked;
            if (box->GetLinkedSubChart(&linked) && linked) {
                lists.linkedSubCharts.AddTail(linked.Get());
                continue;
            }
            XPtr<XChSubChart> second;
            if (box->GetBranchSubChart2(&second, nullptr) && second)
                continue;
        }
        if (!step.descending && !boxesOnDeleteTakesBranch(*box))
            continue;
        // Pushed last to first, so that they are met first to last: the side subordinates
        // (the assistants), then the subordinates.
        int assistants = 0;
        const int subordinates = box->GetSubordinateCountAll(&assistants);
        std::vector<SBoxesOnDeleteStep> below;
        for (int index = 0; index < assistants; ++index) {
            XPtr<XChPosition> assistant;
            if (box->GetAssistantAll(index, &assistant) >= 0 && assistant)
                below.push_back({assistant.Get(), true, false, false});
        }
        for (int index = 0; index < subordinates; ++index) {
            XPtr<XChPosition> subordinate;
            const int subKind = box->GetSubordinateAll(index, &subordinate);
            if (!subordinate)
                continue;
            if (subKind == CPosition::pkCoManager || subKind == CPosition::pkSubordinate ||
                subKind == CPosition::pkGroupBox)
                below.push_back({subordinate.Get(), true, false, false});
            else if (subKind == CPosition::pkCoManaged)
                below.push_back({subordinate.Get(), true, false, true});
        }
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
}

} // namespace kvx
