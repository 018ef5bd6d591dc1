#include "Corvalin/Tracking/ReplayFlagGuard.h"

#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

CReplayFlagGuard::CReplayFlagGuard(CDataUnknown *member)
{
    if (CProjectServices *project = member ? ProjectOf(member) : nullptr)
        m_cleared.emplace(project->Steps().Mode(), EProjectMode::TrackReplay, false);
}

} // namespace kvx
