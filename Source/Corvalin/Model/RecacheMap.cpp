#include "Corvalin/Model/RecacheMap.h"

#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

CRecacheMap::CRecacheMap(EUnknown unknown)
    : m_unknown(unknown)
{}

CRecacheMap::~CRecacheMap() = default;

void CRecacheMap::Add(XDataUnknown *source, XDataUnknown *replacement)
{
    if (source)
        m_map[source] = XPtr<XObj>(replacement);
}

XDataUnknown *CRecacheMap::Recache(XDataUnknown *cached)
{
    if (!cached)
        return nullptr;
    if (auto found = m_map.find(cached); found != m_map.end())
        return found->second ? found->second->AsDataUnknown() : nullptr;
    return m_unknown == EUnknown::keep ? cached : nullptr;
}

void RemapReference(XRecache &mapper, XPtr<CDataUnknown> &reference)
{
    if (!reference)
        return;
    XDataUnknown *answer = mapper.Recache(reference.Get());
    reference = answer ? answer->AsDataUnknown() : nullptr;
}

} // namespace kvx
