#include "Corvalin/Model/RecacheMap.h"

#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

namespace recache_map {

void releaseReplacement(const void *, void *replacement, void *)
{
    if (replacement)
        static_cast<XDataUnknown *>(replacement)->Release();
}

} // namespace recache_map

CRecacheMap::CRecacheMap(EUnknown unknown)
    : m_unknown(unknown)
{}

CRecacheMap::~CRecacheMap()
{
    m_map.ForEach(&recache_map::releaseReplacement, nullptr);
}

void CRecacheMap::Add(XDataUnknown *source, XDataUnknown *replacement)
{
    if (!source)
        return;
    if (replacement)
        replacement->AddRef();
    void *previous = nullptr;
    if (!m_map.Put(source, replacement, &previous))
        recache_map::releaseReplacement(source, previous, nullptr);
}

XDataUnknown *CRecacheMap::Recache(XDataUnknown *cached)
{
    if (!cached)
        return nullptr;
    static char missing;
    void *found = m_map.Find(cached, &missing);
    if (found != &missing) {
        auto *replacement = static_cast<XDataUnknown *>(found);
        return replacement ? replacement->AsDataUnknown() : nullptr;
    }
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
