#include "Corvalin/Tracking/InspectorMerges.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Tracking/DoingCollector.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/UndoComparer.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XTrackInfo.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace inspector_merges_impl {

namespace tk = track_kind;

/// A change of people alone (no box, no record).
bool isPersonChange(const CTrackItem &item)
{
    return (item.GetFlags() & ~tk::tkChangeMask) == tk::tkPersons;
}

bool isBoxOrRecord(int flags)
{
    return (flags & (tk::tkBoxes | tk::tkRecords)) != 0;
}

/// Deletes `item`'s doings (list order) and then the item, without looking at dependencies.
void dropItem(CTrackItem &item)
{
    CDataFactory *factory = model_services::FactoryOf(&item);
    if (!factory)
        return;
    XPtr<CTrackItem> kept(&item);
    CTrackItem::CDoingCollector collector;
    item.EnumDoings(&collector);
    for (CTrackDoing *listed : collector.doings) {
        XPtr<CTrackDoing> doing(listed);
        if (!doing->IsDeleted())
            factory->DeleteObject(doing.Get());
    }
    if (!item.IsDeleted())
        factory->DeleteObject(&item);
}

/// Whether two descriptions name the same box (both given).
bool sameBox(nmTrack::IHumanInfo *a, nmTrack::IHumanInfo *b)
{
    if (!a || !b)
        return false;
    kvx::XChPosition *box = a->GetBox(nullptr);
    return box && box == b->GetBox(nullptr);
}

/// Accepts `earlier`, an edit another edit of the same value continues, when the value is
/// back at what it was before the earlier edit: no change is left to review.
void acceptWhenValueIsBack(CTracking &tracking, CTrackItem &earlier)
{
    XPtr<nmTrack::IEditInfo> edit;
    XVariant before;
    XVariant now;
    if (earlier.GetEditInfo(&edit) && edit && edit->GetOldValue(before) && edit->GetNewValue(now) &&
        before == now)
        tracking.Accept(&earlier);
}

/// Whether a recorded step holds a deletion: accepting a change of it would first accept the
/// other changes of what it deleted.
class CStepDeletionFinder final : public IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return 0xFFFFFFFFu; }
    bool Visit(CDataUnknown **, int property, std::uint32_t operation, int) override
    {
        found = found || (operation == drkLife && property == lcDeleted);
        return !found;
    }

    bool found = false;
};

} // namespace inspector_merges_impl

std::uint16_t CTracking::CItemInspector::CPositionRecordMergeCreator::DoInspect(CTrackItem *item)
{
    namespace tk = track_kind;
    m_handedOn = nullptr;
    if (!item || inspector_merges_impl::isPersonChange(*item))
        return 0;
    const int change = item->GetKind();
    if (change != tk::tkAdd && change != tk::tkDelete)
        return 0;
    // The one waiting found no partner in this item: the tracking goes on with it now, and
    // the new item waits in its place.
    // One undone meanwhile is no change any more: only its slot held it, and it ends here.
    const XPtr<CTrackItem> waited = m_inspector.TakePending();
    m_handedOn = waited && !waited->IsDeleted() ? waited.Get() : nullptr;
    m_inspector.Fill(pendingSlot, std::make_unique<CPositionRecordMerge>(item));
    return iaMerged | iaStop;
}

std::uint16_t CTracking::CItemInspector::CPositionRecordMerge::DoInspect(CTrackItem *item)
{
    namespace tk = track_kind;
    CTrackItem *held = m_held.Get();
    if (!item || !held || held->IsDeleted() || item == held ||
        inspector_merges_impl::isPersonChange(*item))
        return 0;
    const int flags = item->GetFlags();
    const int heldFlags = held->GetFlags();
    const int change = item->GetKind();
    if (change != tk::tkAdd && change != tk::tkDelete)
        return 0;
    // Both the same change (add or removal), sharing no category: a box's and a record's.
    if ((flags & heldFlags) != change || !inspector_merges_impl::isBoxOrRecord(flags) ||
        !inspector_merges_impl::isBoxOrRecord(heldFlags))
        return 0;
    if (change == tk::tkAdd && (heldFlags & tk::tkRecords)) {
        // A record's add followed by its box's: one box add.
        const std::uint16_t asBox =
            static_cast<std::uint16_t>((heldFlags & ~(tk::tkRecords | tk::tkBoxes)) | tk::tkBoxes);
        held->SetFieldValue(CTrackItem::tagFlags, &asBox, 0);
    }
    CTrackItem::CDoingCollector collector;
    item->EnumDoings(&collector);
    const std::int32_t heldId = held->GetId();
    for (CTrackDoing *doing : collector.doings)
        doing->SetFieldValue(CTrackDoing::tagOwner, &heldId, 0);
    if (CDataFactory *factory = model_services::FactoryOf(item); factory && !item->IsDeleted())
        factory->DeleteObject(item);
    return iaMerged | iaRelease | iaStop;
}

std::uint16_t CTracking::CItemInspector::CEditMoveMerge::DoInspect(CTrackItem *item)
{
    namespace tk = track_kind;
    if (!item || (item->GetKind() != tk::tkEdit && item->GetKind() != tk::tkMove))
        return 0;
    XPtr<CTrackItem> earlier(m_tracking.FindMergeCandidate(item));
    if (!earlier)
        return 0;
    XPtr<CTrackItem> kept(item);
    if (earlier->GetKind() == tk::tkEdit) {
        inspector_merges_impl::acceptWhenValueIsBack(m_tracking, *earlier);
        m_tracking.Accept(item);
        return iaStop;
    }
    if (earlier->GetKind() == tk::tkMove) {
        XPtr<nmTrack::IMoveInfo> move;
        XPtr<nmTrack::IHumanInfo> manager;
        XPtr<nmTrack::IHumanInfo> oldManager;
        if (earlier->GetMoveInfo(&move) && move && move->GetManagerInfo(&manager) &&
            move->GetOldManagerInfo(&oldManager) &&
            inspector_merges_impl::sameBox(manager.Get(), oldManager.Get()))
            m_tracking.Accept(earlier.Get());
        inspector_merges_impl::dropItem(*item);
        return iaStop;
    }
    return iaStop;
}

bool CTracking::foldRecordedEdit(const std::vector<CTrackRecorder::PendingStep> &steps)
{
    // The item of these steps would be an edit that the inspector's edit merge folds into
    // the earlier edit of the same value: accepted at once, with no item depending on it. The
    // same is done here without making the item and its doings only to delete them again.
    // The other slots of the inspector let an edit pass, and while a stored tracking is read
    // the items are not indexed: then the item is made and inspected.
    namespace tk = track_kind;
    if (m_loading || tk::ChangeOf(m_operationKind) != tk::tkEdit || steps.empty())
        return false;
    const int kind = m_operationKind;
    CUndoComparer::SKey key;
    for (const CTrackRecorder::PendingStep &pending : steps) {
        CDoing *recorded = pending.step.Get();
        // A doing keeps no step of an empty record (as CUndoKeeper::TakeLive): it gives no key.
        if (!recorded || recorded->ByteCount() == 0)
            continue;
        // Accepting a deletion accepts the other changes of its object first: left to the
        // item's own acceptance.
        inspector_merges_impl::CStepDeletionFinder deletion;
        CDoing::EnumObjects(recorded, deletion);
        if (deletion.found)
            return false;
        if (!key.IsSet())
            key = CUndoComparer::KeyOfStep(recorded, kind);
    }
    CItemUndoComparer comparer(kind, key);
    XPtr<CTrackItem> earlier(FindMatchingItem(comparer));
    if (!earlier || earlier->GetKind() != tk::tkEdit)
        return false;
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!factory)
        return false;
    inspector_merges_impl::acceptWhenValueIsBack(*this, *earlier);
    // The ids the item and its doings would have taken are spent as they would have been, so
    // that the next change is numbered (and stored) the same.
    factory->NoteId(ciTrackItem, factory->NextId(ciTrackItem));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].step)
            factory->NoteId(ciTrackDoing, factory->NextId(ciTrackDoing));
    }
    return true;
}

} // namespace kvx
