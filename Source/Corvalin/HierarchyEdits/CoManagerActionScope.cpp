#include "Corvalin/HierarchyEdits/CoManagerActionScope.h"

#include "Corvalin/HierarchyEdits/CoManagerAction.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"
#include "Corvalin/Tracking/TrackScopes.h"

namespace kvx {

CCoManagerActionScope::CCoManagerActionScope(ICoManagerAction &action)
    : m_action(action)
{
    if (!action.GetManager() || !action.CanRun())
        return;
    CPosition *partner = action.GetPartner();
    if (!partner)
        return;
    m_partner = XPtr<CPosition>(partner);
    CReplayFlagGuard outsideReplay(partner);
    CTrackSuspendGuard untracked(partner);
    action.Apply(partner);
}

CCoManagerActionScope::~CCoManagerActionScope()
{
    if (!m_partner || m_partner->IsDeleted())
        return;
    CReplayFlagGuard outsideReplay(m_partner.Get());
    CTrackSuspendGuard untracked(m_partner.Get());
    m_action.Settle(m_partner.Get());
}

} // namespace kvx
