#pragma once

// CMoveRedo: the fixer around the forward replay (a redo) of a tracked move of a co-manager:
// a CDelRedo of the box and its old manager, which ends the pair the box leaves as the move
// did.

#include "Corvalin/Tracking/FixedBase.h"

#include <memory>

namespace kvx {

class CPosition;

namespace track_fixers {

class CDelRedo;

class CMoveRedo final : public CFixedBase
{
public:
    CMoveRedo(CPosition *box, CPosition *oldManager);
    ~CMoveRedo() override;
    CMoveRedo(const CMoveRedo &) = delete;
    CMoveRedo &operator=(const CMoveRedo &) = delete;

private:
    std::unique_ptr<CDelRedo> m_redo;
};

} // namespace track_fixers
} // namespace kvx
