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

CDataUnknown *Recached(XRecache &mapper, CDataUnknown *object)
{
    XDataUnknown *answer = object ? mapper.Recache(object) : nullptr;
    return answer ? answer->AsDataUnknown() : nullptr;
}

void RemapReference(XRecache &mapper, XPtr<CDataUnknown> &reference)
{
    if (reference)
        reference = Recached(mapper, reference.Get());
}

} // namespace kvx
