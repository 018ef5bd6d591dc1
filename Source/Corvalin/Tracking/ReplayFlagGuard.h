#pragma once

// CReplayFlagGuard: held by the fix-ups that change the chart around a tracked doing's replay.
// While the records of a tracked doing are played back the project is in its track-replay
// mode, in which objects leave their side effects to the records; a fix-up's own changes are
// no replay and must take their side effects. The guard clears the mode of the project of
// `member` for its scope and puts the earlier value back at its end; without a project it
// does nothing.

#include "Corvalin/Model/ProjectMode.h"

#include <optional>

namespace kvx {

class CDataUnknown;

class CReplayFlagGuard
{
public:
    explicit CReplayFlagGuard(CDataUnknown *member);
    ~CReplayFlagGuard() = default;
    CReplayFlagGuard(const CReplayFlagGuard &) = delete;
    CReplayFlagGuard &operator=(const CReplayFlagGuard &) = delete;

private:
    std::optional<CProjectModeGuard> m_cleared;
};

} // namespace kvx
