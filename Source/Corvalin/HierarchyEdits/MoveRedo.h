#pragma once

// CMoveRedo: the fixer around the forward replay (a redo) of a tracked move of a box that left
// or joined co-managers. For a move that kept a co-manager style, a CDelRedo of the box and its
// old manager ends the pair the box leaves as the move did. For a branch that joined
// co-managers and handed its subordinates to their co-manager box, once the records have
// played the co-manager box groups the handed subordinates as the move did.

#include "Corvalin/Tracking/FixedBase.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CPosition;

namespace track_fixers {

class CDelRedo;

class CMoveRedo final : public CFixedBase
{
public:
    /// `handed`: the boxes the move handed from `box` to a co-manager box (none for a plain
    /// move).
    CMoveRedo(CPosition *box, CPosition *oldManager, std::int32_t style,
              const std::vector<XPtr<CPosition>> &handed);
    ~CMoveRedo() override;
    CMoveRedo(const CMoveRedo &) = delete;
    CMoveRedo &operator=(const CMoveRedo &) = delete;

private:
    std::unique_ptr<CDelRedo> m_redo;
    XPtr<CPosition> m_box;
    std::vector<XPtr<CPosition>> m_handed;
};

} // namespace track_fixers
} // namespace kvx
