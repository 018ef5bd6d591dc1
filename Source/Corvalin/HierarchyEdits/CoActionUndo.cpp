#include "Corvalin/HierarchyEdits/CoActionUndo.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"

namespace kvx {

CoActionUndo::CoActionUndo(CPosition *holder)
    : m_holder(holder)
{}

CoActionUndo::~CoActionUndo() = default;

CPosition *CoActionUndo::GetManager()
{
    CPosition *holder = m_holder.Get();
    if (holder && holder->GetKind() == CPosition::pkGroupBox)
        holder = holder->ParentBox();
    return holder && !holder->IsDeleted() && holder->GetKind() == CPosition::pkCoManager ? holder
                                                                                         : nullptr;
}

bool CoActionUndo::CanRun()
{
    return GetManager() != nullptr;
}

CPosition *CoActionUndo::GetPartner()
{
    return GetManager();
}

void CoActionUndo::Settle(CPosition *partner)
{
    if (CHierarchy *hierarchy = partner ? partner->OwnHierarchy() : nullptr)
        CHierarchyEdit(*hierarchy).SettleSharedGroups(partner);
}

} // namespace kvx
