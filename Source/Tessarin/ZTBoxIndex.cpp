#include "Tessarin/ZTBoxIndex.h"

#include "Tessarin/ZTGroupBox.h"

namespace kvx {

void CZTBoxIndex::Add(CZTGroupBox *node)
{
    m_clearing = false;
    if (node && node->GetRecord())
        m_nodes.emplace(node->GetRecord(), node);
}

void CZTBoxIndex::Remove(CZTGroupBox *node)
{
    if (m_clearing || !node || !node->GetRecord())
        return;
    auto range = m_nodes.equal_range(node->GetRecord());
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second == node) {
            m_nodes.erase(at);
            return;
        }
    }
}

void CZTBoxIndex::Clear()
{
    m_nodes.clear();
    m_clearing = true;
}

CZTGroupBox *CZTBoxIndex::First(XChPosition *position) const
{
    auto at = m_nodes.find(position);
    return at == m_nodes.end() ? nullptr : at->second;
}

bool CZTBoxIndex::HasSeveral(XChPosition *position) const
{
    return m_nodes.count(position) > 1;
}

} // namespace kvx
