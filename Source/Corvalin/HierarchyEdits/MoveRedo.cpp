#include "Corvalin/HierarchyEdits/MoveRedo.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/DelRedo.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"

namespace kvx::track_fixers {

CMoveRedo::CMoveRedo(CPosition *box, CPosition *oldManager, std::int32_t style,
                     const std::vector<XPtr<CPosition>> &handed)
    : CFixedBase(1)
    , m_box(box)
    , m_handed(handed)
{
    if (PositionStyleCode::IsCoManager(style))
        m_redo = std::make_unique<CDelRedo>(box, oldManager);
}

CMoveRedo::~CMoveRedo()
{
    m_redo.reset();
    CPosition *box = CChartTree::PrimaryOf(m_box.Get());
    if (m_handed.empty() || !box || box->IsDeleted())
        return;
    CPosition *parent = box->ParentBox();
    CPosition *taker = parent ? parent->CoManagerBox() : nullptr;
    CHierarchy *hierarchy = taker ? taker->OwnHierarchy() : nullptr;
    if (!hierarchy)
        return;
    CReplayFlagGuard outsideReplay(taker);
    CHierarchyEdit(*hierarchy).GroupHandedOver(taker, m_handed, box);
}

} // namespace kvx::track_fixers
