#include "Corvalin/HierarchyEdits/MoveUndo.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/DelUndo.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"
#include "Corvalin/Tracking/TrackScopes.h"

namespace kvx::track_fixers {

CMoveUndo::CMoveUndo(CPosition *box, CPosition *oldManager, std::int32_t style)
    : CFixedBase(0)
{
    if (!box)
        return;
    CReplayFlagGuard outsideReplay(oldManager ? static_cast<CDataUnknown *>(oldManager) : box);
    CHierarchy *hierarchy = box->OwnHierarchy();
    if (hierarchy && CHierarchyEdit::IsPairMember(box)) {
        XPtr<CPosition> pair(box->ParentBox());
        CTrackSuspendGuard untracked(box);
        CHierarchyEdit(*hierarchy).EndPairLeftBy(box);
    }
    m_undo = std::make_unique<CDelUndo>(box, oldManager, style);
}

CMoveUndo::~CMoveUndo() = default;

} // namespace kvx::track_fixers
