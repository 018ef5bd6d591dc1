#pragma once

// CDelRedo: the fixer around the forward replay (a redo) of a tracked removal or move of a
// co-manager. Before the records play, a co-manager solver that works even while the tracking
// is suspended for the replay ends the pair the box leaves, as the edit did (the co-manager
// that stays keeps the shared subordinates); it finishes when the fixer ends.

#include "Corvalin/Tracking/FixedBase.h"

#include <memory>

namespace kvx {

class CCoManagerTrackSolver;
class CPosition;

namespace track_fixers {

class CDelRedo final : public CFixedBase
{
public:
    CDelRedo(CPosition *box, CPosition *manager);
    ~CDelRedo() override;
    CDelRedo(const CDelRedo &) = delete;
    CDelRedo &operator=(const CDelRedo &) = delete;

private:
    CPosition *m_box; ///< held by the solver
    std::unique_ptr<CCoManagerTrackSolver> m_solver;
};

} // namespace track_fixers
} // namespace kvx
