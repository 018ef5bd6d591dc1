#include "Tessarin/ZTBoxIndex.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/ZTGroupBox.h"

#include <algorithm>

namespace kvx {

void CZTBoxIndex::Add(CZTGroupBox *node)
{
    m_clearing = false;
    XChPosition *position = node ? node->GetRecord() : nullptr;
    if (!position)
        return;
    if (m_byIdKept && m_nodes.find(position) == m_nodes.end())
        m_byId.emplace(position->GetID(), position);
    m_nodes.emplace(position, node);
}

void CZTBoxIndex::Remove(CZTGroupBox *node)
{
    if (m_clearing || !node || !node->GetRecord())
        return;
    auto range = m_nodes.equal_range(node->GetRecord());
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second == node) {
            m_nodes.erase(at);
            if (m_byIdKept && m_nodes.find(node->GetRecord()) == m_nodes.end())
                forgetId(node->GetRecord());
            return;
        }
    }
}

void CZTBoxIndex::forgetId(XChPosition *position)
{
    auto range = m_byId.equal_range(position->GetID());
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second == position) {
            m_byId.erase(at);
            return;
        }
    }
    // The id the position had when it came in has changed since: look for its entry.
    for (auto at = m_byId.begin(); at != m_byId.end(); ++at) {
        if (at->second == position) {
            m_byId.erase(at);
            return;
        }
    }
}

void CZTBoxIndex::PositionsWithId(long id, std::vector<XChPosition *> &out)
{
    out.clear();
    if (!m_byIdKept) {
        m_byId.clear();
        m_byId.reserve(m_nodes.size());
        for (auto at = m_nodes.begin(); at != m_nodes.end();) {
            m_byId.emplace(at->first->GetID(), at->first);
            at = m_nodes.equal_range(at->first).second;
        }
        m_byIdKept = true;
    }
    auto range = m_byId.equal_range(id);
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second->GetID() == id)
            out.push_back(at->second);
    }
}

void CZTBoxIndex::Clear()
{
    m_nodes.clear();
    m_byId.clear();
    m_byIdKept = false;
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
