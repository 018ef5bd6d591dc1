#pragma once

// CMoveUndo: the fixer around the backward replay (an undo or a reject) of a tracked move of a
// co-manager. A pair the box leaves again ends its arrangement first; then a CDelUndo of the
// box and its old manager forms the group the box left again once the box is back.

#include "Corvalin/Tracking/FixedBase.h"

#include <cstdint>
#include <memory>

namespace kvx {

class CPosition;

namespace track_fixers {

class CDelUndo;

class CMoveUndo final : public CFixedBase
{
public:
    CMoveUndo(CPosition *box, CPosition *oldManager, std::int32_t style);
    ~CMoveUndo() override;
    CMoveUndo(const CMoveUndo &) = delete;
    CMoveUndo &operator=(const CMoveUndo &) = delete;

private:
    std::unique_ptr<CDelUndo> m_undo;
};

} // namespace track_fixers
} // namespace kvx
