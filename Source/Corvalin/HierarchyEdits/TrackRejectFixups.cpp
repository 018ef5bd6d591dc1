#include "Corvalin/HierarchyEdits/TrackRejectFixups.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/XTrackInfo.h"

#include <memory>

namespace kvx {

namespace track_reject_fixups_impl {

namespace tk = track_kind;

/// The box a move or removal item is about.
CPosition *subjectBoxOf(CTrackItem &item)
{
    XPtr<nmTrack::IHumanInfo> subject;
    if (item.GetKind() == tk::tkMove) {
        XPtr<nmTrack::IMoveInfo> move;
        if (!item.GetMoveInfo(&move) || !move || !move->GetSubjectInfo(&subject))
            return nullptr;
    } else {
        XPtr<nmTrack::IDelInfo> removal;
        if (!item.GetDelInfo(&removal) || !removal || !removal->GetSubjectInfo(&subject))
            return nullptr;
    }
    XChPosition *box = subject ? subject->GetBox(nullptr) : nullptr;
    return dynamic_cast<CPosition *>(box);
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
    if (!tk::HasAll(flags, tk::tkBoxMoved) && !tk::HasAll(flags, tk::tkBoxRemoved))
        return;
    if (tk::ChangeOf(flags) != tk::tkMove && tk::ChangeOf(flags) != tk::tkDelete)
        return;
    // The style the manager had when the box left it, as the move or removal recorded it.
    for (const CTrackDoing *doing : item.Doings()) {
        if (PositionStyleCode::IsCoManager(doing->GetFixerValue())) {
            m_style = doing->GetFixerValue();
            break;
        }
    }
    if (!PositionStyleCode::IsCoManager(m_style))
        return;
    m_box = XPtr<CPosition>(subjectBoxOf(item));
}

CTrackRejectFixups::~CTrackRejectFixups()
{
    if (!m_box || m_box->IsDeleted())
        return;
    CPosition *owner = CHierarchyEdit::OwnerOf(m_box.Get());
    if (!owner || owner->IsDeleted() || PositionStyleCode::IsCoManager(owner->BranchStyle()))
        return;
    XPtr<XObj> found;
    auto *hierarchy =
        m_box->GetHierarchy(&found) && found ? dynamic_cast<CHierarchy *>(found.Get()) : nullptr;
    if (!hierarchy)
        return;
    XPtr<CPosition> kept(owner);
    CTrackSuspendGuard untracked(owner);
    CHierarchyEdit(*hierarchy).SetBranchStyle(owner, m_style, -1);
}

} // namespace kvx
