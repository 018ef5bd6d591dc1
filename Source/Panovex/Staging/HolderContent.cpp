#include "Panovex/Staging/HolderContent.h"

#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XChStagingAreaItem.h"

namespace kvx::SAWrap {

HolderContent::HolderContent(XChHierarchy *hierarchy, HierarchyHolder *holder)
    : m_hierarchy(hierarchy)
    , m_holder(holder)
{}

bool HolderContent::AdoptChild(XChStagingAreaItem *child)
{
    return child && child->MoveUnder(nullptr);
}

bool HolderContent::GetHierarchy(XPtr<XChHierarchy> *out)
{
    *out = m_hierarchy;
    return bool(m_hierarchy);
}

XProject *HolderContent::GetProject()
{
    return Utils::ProjectOf(static_cast<XObj *>(m_hierarchy.Get()));
}

ItemBase *HolderContent::AddNewChild()
{
    XPtr<XObj> made;
    if (!m_hierarchy || !m_holder || m_hierarchy->CreateStagingItem(&made) == -1 || !made)
        return nullptr;
    XPtr<XChStagingAreaItem> item(made.Get());
    if (!item)
        return nullptr;
    return new ItemBase(item.Get(), m_holder->GetRootItemBase(), m_holder);
}

} // namespace kvx::SAWrap
