#pragma once

// CMoveUndo: the fixer around the backward replay (an undo or a reject) of a tracked move of a
// box that left or joined co-managers. For a move that kept a co-manager style (the box left
// a co-manager arrangement or was a shared subordinate), a pair the box leaves again ends its
// arrangement first, and a CDelUndo of the box and its old manager forms the group the box
// left again once the box is back. For a branch that joined co-managers and handed its
// subordinates to their co-manager box, the records take the subordinates back; the demote
// groups they leave emptied below the co-manager box go once the records have played, and a
// group left serving one box at most is dissolved.

#include "Corvalin/Tracking/FixedBase.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CPosition;

namespace track_fixers {

class CDelUndo;

class CMoveUndo final : public CFixedBase
{
public:
    /// `handed`: the boxes the move handed from `box` to a co-manager box (none for a plain
    /// move).
    CMoveUndo(CPosition *box, CPosition *oldManager, std::int32_t style,
              const std::vector<XPtr<CPosition>> &handed);
    ~CMoveUndo() override;
    CMoveUndo(const CMoveUndo &) = delete;
    CMoveUndo &operator=(const CMoveUndo &) = delete;

private:
    std::unique_ptr<CDelUndo> m_undo;
    /// The co-manager boxes that hold the handed boxes before the replay.
    std::vector<XPtr<CPosition>> m_takers;
};

} // namespace track_fixers
} // namespace kvx
