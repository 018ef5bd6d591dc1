#include "Corvalin/HierarchyEdits/DelRedo.h"

#include "Corvalin/HierarchyEdits/CoManagerTrackSolver.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"

namespace kvx::track_fixers {

CDelRedo::CDelRedo(CPosition *box, CPosition *manager)
    : CFixedBase(1)
    , m_box(box)
{
    if (!box)
        return;
    CReplayFlagGuard outsideReplay(manager ? static_cast<CDataUnknown *>(manager) : box);
    m_solver = std::make_unique<CCoManagerTrackSolver>(box, CCoManagerTrackSolver::soEvenWhenHeld,
                                                       CCoManagerTrackSolver::parentStyle);
}

CDelRedo::~CDelRedo()
{
    if (!m_solver)
        return;
    CReplayFlagGuard outsideReplay(m_box);
    m_solver.reset();
}

} // namespace kvx::track_fixers
