#include "Corvalin/TrackInfo/TrackRejectFixups.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XTrackInfo.h"

#include <memory>
#include <vector>

namespace kvx {

namespace track_reject_fixups_impl {

namespace tk = track_kind;

/// Whether a move item's box is under the manager it had before the move.
bool cameBack(CTrackItem &item)
{
    XPtr<nmTrack::IMoveInfo> move;
    XPtr<nmTrack::IHumanInfo> now;
    XPtr<nmTrack::IHumanInfo> before;
    if (!item.GetMoveInfo(&move) || !move || !move->GetManagerInfo(&now) ||
        !move->GetOldManagerInfo(&before) || !now || !before)
        return false;
    XChPosition *box = now->GetBox(nullptr);
    return box && box == before->GetBox(nullptr);
}

/// The record box an add item made; null for other adds.
CPosition *addedRecordBox(CTrackItem &item)
{
    XPtr<nmTrack::IAddInfo> add;
    XPtr<nmTrack::IHumanInfo> subject;
    if (!item.GetAddInfo(&add) || !add || !add->GetSubjectInfo(&subject) || !subject)
        return nullptr;
    auto *box = dynamic_cast<CPosition *>(subject->GetBox(nullptr));
    return box && box->IsRecordBox() ? box : nullptr;
}

std::unique_ptr<ITrackFixer> makeRejectFixups(CTrackItem &item)
{
    auto fixups = std::make_unique<CTrackRejectFixups>(item);
    if (!fixups->HasWork())
        return nullptr;
    return fixups;
}

const struct CTrackRejectFixupsRegistration
{
    CTrackRejectFixupsRegistration() { track_fixer::RegisterRejectFixups(&makeRejectFixups); }
} g_trackRejectFixupsRegistration;

} // namespace track_reject_fixups_impl

CTrackRejectFixups::CTrackRejectFixups(CTrackItem &item)
{
    using namespace track_reject_fixups_impl;
    const int flags = item.GetFlags();
    if (tk::ChangeOf(flags) != tk::tkAdd || (flags & ~tk::tkChangeMask) != tk::tkBoxes ||
        !addedRecordBox(item))
        return;
    auto *tracking = ExactCast<CTracking>(item.GetHolder());
    if (!tracking)
        return;
    std::vector<XPtr<CTrackItem>> cancelled;
    for (const XPtr<CTrackItem> &listed : tracking->Items()) {
        if (listed.Get() != &item && listed->GetKind() == tk::tkMove && cameBack(*listed))
            cancelled.push_back(listed);
    }
    for (const XPtr<CTrackItem> &move : cancelled) {
        if (!move->IsDeleted())
            tracking->Accept(move.Get());
    }
}

} // namespace kvx
