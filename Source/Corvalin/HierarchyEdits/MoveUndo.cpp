#include "Corvalin/HierarchyEdits/MoveUndo.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/DelUndo.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <algorithm>

namespace kvx::track_fixers {

CMoveUndo::CMoveUndo(CPosition *box, CPosition *oldManager, std::int32_t style,
                     const std::vector<XPtr<CPosition>> &handed)
    : CFixedBase(0)
{
    if (!box)
        return;
    for (const XPtr<CPosition> &each : handed) {
        CPosition *taker = CChartTree::PrimaryOf(CHierarchyEdit::SharedOwnerOf(each.Get()));
        const auto held = [taker](const XPtr<CPosition> &kept) { return kept.Get() == taker; };
        if (taker && std::none_of(m_takers.begin(), m_takers.end(), held))
            m_takers.emplace_back(taker);
    }
    if (!PositionStyleCode::IsCoManager(style))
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

CMoveUndo::~CMoveUndo()
{
    m_undo.reset();
    for (const XPtr<CPosition> &taker : m_takers) {
        CHierarchy *hierarchy = taker->IsDeleted() ? nullptr : taker->OwnHierarchy();
        if (!hierarchy)
            continue;
        CReplayFlagGuard outsideReplay(taker.Get());
        CHierarchyEdit(*hierarchy).DropEmptiedGroups(taker.Get());
    }
}

} // namespace kvx::track_fixers
