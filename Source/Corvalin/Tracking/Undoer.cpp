#include "Corvalin/Tracking/Undoer.h"

#include "Corvalin/Tracking/DoingCollector.h"
#include "Corvalin/Tracking/FixedBase.h"
#include "Corvalin/Tracking/KeeperObjSearcher.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XTrackInfo.h"

namespace kvx {

namespace undoer_impl {

/// The property of a record's reference to the person it shows.
constexpr int recordPersonProperty = 26;
/// The answer of GetAssignmentBoxInfo for a person put into a box.
constexpr int assignedToBox = 2;

/// Whether the record a doing's reference record names still shows a person.
bool showsPerson(CDataUnknown *record)
{
    auto *asRecord = dynamic_cast<XChRecord *>(static_cast<XDataUnknown *>(record));
    XPtr<XChPerson> person;
    return asRecord && asRecord->GetPerson(&person) && person;
}

} // namespace undoer_impl

bool CUndoer::Accepts(const CTrackDoing &doing) const
{
    const int change = track_kind::ChangeOf(doing.GetKind());
    return (doing.GetKind() & 4) != 0 && change <= track_kind::tkAssign;
}

bool CUndoer::assignmentReplays(CTrackDoing &doing) const
{
    CTrackItem *item = doing.Owner();
    XPtr<nmTrack::IAssignInfo> info;
    if (!item || !item->GetAssignInfo(&info) || !info)
        return false;
    XPtr<nmTrack::IHumanInfo> box;
    if (info->GetAssignmentBoxInfo(&box) != undoer_impl::assignedToBox)
        return true; // the person was taken out of a box
    // Put into a box: replayed when a record the item's doings name no longer shows anyone.
    CTrackItem::CDoingCollector collector;
    item->EnumDoings(&collector);
    for (CTrackDoing *each : collector.doings) {
        CDataUnknown *record = nullptr;
        CKeeperObjSearcher searcher(record, undoer_impl::recordPersonProperty, drkReference,
                                    drfOld, 1);
        if (CDoing *step = each->Step())
            CDoing::EnumObjects(step, searcher);
        if (record && !undoer_impl::showsPerson(record))
            return true;
    }
    return false;
}

CUndoer::EDecision CUndoer::Decide(CTrackDoing &doing) const
{
    if (!Accepts(doing))
        return EDecision::Skip;
    bool replay = false;
    switch (track_kind::ChangeOf(doing.GetKind())) {
    case track_kind::tkDelete:
        replay = true;
        break;
    case track_kind::tkAssign:
        replay = assignmentReplays(doing);
        break;
    default:
        break;
    }
    if (!replay)
        return EDecision::Skip;
    return m_redo ? EDecision::Redo : EDecision::Undo;
}

CUndoer::EDecision CUndoer::Apply(CTrackDoing &doing) const
{
    if (!doing.Step())
        return EDecision::Skip;
    const EDecision decision = Decide(doing);
    if (decision == EDecision::Skip)
        return decision;
    std::unique_ptr<ITrackFixer> fixer = MakeFixer(decision, doing);
    if (decision == EDecision::Undo) {
        doing.UndoStep(fixer.get());
        if (m_postUndo)
            m_postUndo->Run(doing);
    } else {
        doing.RedoStep(fixer.get());
        if (m_postRedo)
            m_postRedo->Run(doing);
    }
    return decision;
}

std::unique_ptr<ITrackFixer> CUndoerOpen::MakeFixer(EDecision decision, CTrackDoing &doing) const
{
    return track_fixer::Make(doing, decision == EDecision::Redo ? track_fixer::fmForward
                                                                : track_fixer::fmBackward);
}

std::unique_ptr<ITrackFixer> CUndoerSave::MakeFixer(EDecision, CTrackDoing &) const
{
    return std::make_unique<CFakeOperation>();
}

} // namespace kvx
