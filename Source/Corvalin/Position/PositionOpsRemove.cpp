// Removing a record box while keeping its branch: the box's assistants move up to its parent,
// its subordinates take its place among its siblings in their order, and then the box goes
// from every chart.

#include "Corvalin/Hierarchy/BranchStyleCollector.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionOpsSupport.h"
#include "Corvalin/Position/PositionStyleCode.h"

namespace kvx {

namespace position_ops_remove {

/// Moves boxes out of `box` one by one with `move` until `next` gives none; stops when a move
/// leaves the box where it was, so that a refused move cannot hold the loop.
template <class Next, class Move> void moveOutOneByOne(Next &&next, Move &&move)
{
    for (CPosition *box = next(); box;) {
        XPtr<CPosition> kept(box);
        move(box);
        CPosition *following = next();
        if (following == box)
            break;
        box = following;
    }
}

} // namespace position_ops_remove

bool CPosition::RemoveBox(int flags)
{
    XChHierarchyEdit *hierarchy = position_ops::HierarchyEditOf(*this);
    if (!IsEditableRecordBox() || !hierarchy)
        return false;
    XPtr<CPosition> kept(this);
    CDoingScope step(ProjectOf(this));
    if (m_flags & pfMultiRecord) {
        // The others of the group stay as boxes of their own.
        const auto single = static_cast<std::int32_t>(m_flags & ~std::uint32_t(pfMultiRecord));
        if (const int mask = ExchAttr(CPositionFields::tagFlags, &single, 0))
            report(this, mask);
    }
    CPosition *parent = ParentBox();
    if (m_kind == pkCoManaged && parent) {
        // The parent's only managed box: the co-manager arrangement ends with it.
        const std::size_t ordinary = parent->m_children.size() - (parent->AssistantGroup() ? 1 : 0);
        if (ordinary == 2)
            hierarchy->SetBranchStyle(parent, 0, -1);
    } else if (m_flags & pfHasGroups) {
        hierarchy->SetDemoteGroup(this, false, 256, -1, false);
    } else if (PositionStyleCode::IsCoManager(m_branchStyle)) {
        CTrackingNesting tracked(position_ops::TrackingOf(*this).Get());
        hierarchy->SetBranchStyle(this, 0, -1);
    }
    if (CPosition *newParent = ParentBoxSkippingGroup()) {
        position_ops_remove::moveOutOneByOne(
            [this]() -> CPosition * {
                CPosition *group = AssistantGroup();
                return group && !group->m_children.empty() ? group->m_children.front().Get()
                                                           : nullptr;
            },
            [&](CPosition *assistant) { hierarchy->AttachPosition(assistant, newParent, 2); });
    }
    position_ops_remove::moveOutOneByOne(
        [this]() -> CPosition * {
            for (auto at = m_children.rbegin(); at != m_children.rend(); ++at) {
                if (at->Get() != AssistantGroup() && at->Get() != CoManagerBox())
                    return at->Get();
            }
            return nullptr;
        },
        [&](CPosition *child) { hierarchy->AttachPosition(child, this, 0); });
    if ((flags & 1) == 0)
        hierarchy->DeleteBoxInCharts(this);
    return true;
}

} // namespace kvx
