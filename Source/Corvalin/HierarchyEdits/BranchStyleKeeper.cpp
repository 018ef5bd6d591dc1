#include "Corvalin/HierarchyEdits/BranchStyleKeeper.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"

namespace kvx {

CBranchStyleKeeper::CBranchStyleKeeper(CPosition *box)
    : m_box(box)
{
    if (box && box->GetKind() == CPosition::pkAssistantBox && box->ParentBox())
        m_style = box->ParentBox()->BranchStyle();
}

CBranchStyleKeeper::~CBranchStyleKeeper()
{
    CPosition *box = m_box.Get();
    CPosition *holder = box ? box->ParentBox() : nullptr;
    if (m_style < 0 || box->IsDeleted() || !holder ||
        PositionStyleCode::IsAssistant(holder->BranchStyle()))
        return;
    CHierarchy *hierarchy = box->OwnHierarchy();
    CPosition *owner = CChartTree::BranchBoxOf(CHierarchyEdit::OwnerOf(box));
    if (!hierarchy || !owner || owner->IsDeleted())
        return;
    CHierarchyEdit edit(*hierarchy);
    XPtr<CPosition> group(owner->AssistantGroup());
    if (!group || group->GetKind() != CPosition::pkGroupBox) {
        group.Release();
        edit.AddAssistantGroup(&group, owner, -1);
        if (group)
            edit.SetBranchStyle(group.Get(), m_style, -1);
    }
    if (group)
        edit.MoveBoxUnder(box, group.Get(), true);
}

} // namespace kvx
