#include "Corvalin/Position/PositionTreeLinks.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <algorithm>
#include <atomic>

namespace kvx {

namespace position_tree_links {
/// Change masks the moved box and its hierarchy report.
constexpr int maskMoved = 0x80000;
constexpr int maskHierarchyBoxes = 0x20000;
/// See TreeEpoch; projects on other threads move their boxes too.
std::atomic<std::uint32_t> g_treeEpoch{1};
} // namespace position_tree_links

std::uint32_t CPositionTreeLinks::TreeEpoch()
{
    return position_tree_links::g_treeEpoch.load(std::memory_order_relaxed);
}

bool CPositionTreeLinks::IsSelfOrAncestorOf(const CPosition &box, const CDataUnknown *other)
{
    for (const CDataUnknown *up = other; up; up = up->GetHolder()) {
        if (up == &box)
            return true;
    }
    return false;
}

void CPositionTreeLinks::RecordPlace(CPosition &box)
{
    CPosition *parent = box.ParentBox();
    CDataFactory *factory = box.factory();
    if (!parent || !factory)
        return;
    const auto &list = parent->m_children;
    const auto begin = list.begin() + static_cast<std::ptrdiff_t>(parent->ordinaryStart());
    const auto at =
        std::find_if(begin, list.end(), [&box](const auto &child) { return child.Get() == &box; });
    if (at == list.end())
        return; // the assistant group and the co-manager box have fixed places
    CPosition *previous = at == begin ? nullptr : (at - 1)->Get();
    // Both sides name the same neighbour: redo leaves the order alone, undo puts the box back
    // after its neighbour (at the front without one) once it is in this parent again.
    factory->RecordChangeShort(&box, CPositionFields::tagPlaceAfter, previous, previous);
}

CPositionTreeLinks::EMove CPositionTreeLinks::ChangeParent(CPosition &box, CDataUnknown *newParent)
{
    CDataUnknown *oldParent = box.GetHolder();
    if (!newParent || !oldParent)
        return EMove::Refused;
    if (newParent == oldParent)
        return EMove::Unchanged;
    if (IsSelfOrAncestorOf(box, newParent))
        return EMove::WouldCycle;
    CPosition *parentBox = newParent->AsBox();
    // A deleted parent would take the branch out of the chart without a deletion to undo.
    if (!parentBox || parentBox->m_chart != box.m_chart || parentBox->IsDeleted() ||
        box.IsDeleted())
        return EMove::Refused;

    XPtr<CPosition> kept(&box);
    CTrackStepGuard tracked(&box, track_kind::tkBoxMoved);
    if (!box.IsReplaying())
        RecordPlace(box);
    if (CDataFactory *factory = box.factory())
        factory->RecordChangeShort(&box, CPositionFields::tagHolder, oldParent, newParent);
    box.clearStateBits(dsAttached);
    oldParent->RemoveChild(&box);
    // Every box of the moved branch may stand in another sub-chart now; the count skips 0,
    // which no box's remembered count holds as found.
    namespace ptl = position_tree_links;
    if (ptl::g_treeEpoch.fetch_add(1, std::memory_order_relaxed) + 1 == 0)
        ptl::g_treeEpoch.fetch_add(1, std::memory_order_relaxed);
    box.setHolder(newParent);
    box.setStateBits(dsAttached);
    parentBox->AcceptChild(&box);
    // Undo and redo replay moves too, and their step's end may not regroup: the move itself
    // resets what the rules answered for the chart's boxes (levels of the whole branch, the
    // layout of siblings sharing a place).
    box.resetChartRuleCaches();
    box.reportWithPartner(position_tree_links::maskMoved);
    box.report(box.HierarchyOf(), position_tree_links::maskHierarchyBoxes);
    return EMove::Moved;
}

std::intptr_t CPositionTreeLinks::cloneBitAction(int code, CDataUnknown *object, std::int32_t,
                                                 std::intptr_t data)
{
    auto *box = object ? object->AsBox() : nullptr;
    if (box && (code == 1 || code == 2))
        box->SetFlagBits(CPosition::pfClone, code == 1);
    return data;
}

void CPositionTreeLinks::PartnerLeaving(CPosition &survivor)
{
    if (!(survivor.m_flags & CPosition::pfClone))
        return;
    if (!survivor.IsReplaying()) {
        if (CDataFactory *factory = survivor.factory())
            factory->RecordCallbackFront(&survivor, 0, &cloneBitAction, 0);
    }
    // Replaying, the recorded callback of the original change sets the bit as it was.
    if (!survivor.IsReplaying())
        survivor.SetFlagBits(CPosition::pfClone, false);
}

CPosition *CPositionTreeLinks::UnpairedCloneOf(CPosition &box)
{
    CRecord *record = box.m_record.Get();
    if (!record)
        return nullptr;
    // The record's own list, read in place: every box that joins a record asks this.
    for (const CRecord::ShownBox &listed : record->Positions()) {
        CPosition *other = listed.own;
        if (other && other != &box && other->m_chart == box.m_chart && !other->Partner() &&
            (other->m_flags & CPosition::pfClone))
            return other;
    }
    return nullptr;
}

void CPositionTreeLinks::Pair(CPosition &box, CPosition &clone)
{
    box.setPartner(&clone);
    clone.setPartner(&box);
}

} // namespace kvx
