#include "Corvalin/Model/PropSelectorIntersect.h"

#include <algorithm>

namespace kvxPropSelector {

CIntersect::CIntersect(int count, const kvx::EXProperty *ids)
{
    if (count > 0 && ids)
        m_ids.assign(ids, ids + count);
}

CIntersect::CIntersect(std::initializer_list<kvx::EXProperty> ids)
    : m_ids(ids)
{}

int CIntersect::getPropIds(const kvx::EXProperty *&ids)
{
    ids = m_ids.empty() ? nullptr : m_ids.data();
    return static_cast<int>(m_ids.size());
}

bool CIntersect::hasPropId(kvx::EXProperty id)
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

} // namespace kvxPropSelector
