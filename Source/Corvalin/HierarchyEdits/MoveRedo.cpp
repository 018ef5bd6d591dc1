#include "Corvalin/HierarchyEdits/MoveRedo.h"

#include "Corvalin/HierarchyEdits/DelRedo.h"

namespace kvx::track_fixers {

CMoveRedo::CMoveRedo(CPosition *box, CPosition *oldManager)
    : CFixedBase(1)
    , m_redo(std::make_unique<CDelRedo>(box, oldManager))
{}

CMoveRedo::~CMoveRedo() = default;

} // namespace kvx::track_fixers
