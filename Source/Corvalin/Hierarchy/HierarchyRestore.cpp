#include "Corvalin/Hierarchy/HierarchyRestore.h"

#include "Corvalin/Hierarchy/Hierarchy.h"

namespace kvx {

CHierarchyRestore::ERestore CHierarchyRestore::Run(const XVariant *place)
{
    if (m_hierarchy.IsCurrent())
        return ERestore::AlreadyCurrent;
    m_hierarchy.MakeCurrent(place);
    return m_hierarchy.IsCurrent() ? ERestore::MadeCurrent : ERestore::NotCurrent;
}

bool CHierarchyRestore::HandAuthorBlock(const CAuthorBlock &block)
{
    if (!m_hierarchy.IsCurrent())
        return false;
    m_hierarchy.m_authorBlock = block;
    return true;
}

} // namespace kvx
