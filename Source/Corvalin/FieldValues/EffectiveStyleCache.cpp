#include "Corvalin/FieldValues/EffectiveStyleCache.h"

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"

#include <atomic>
#include <functional>

namespace kvx {

namespace effective_style_cache {
std::atomic<std::uint64_t> lastStamp{0};

std::size_t mixHash(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
} // namespace effective_style_cache

std::size_t CEffectiveStyleCache::StoredHash::operator()(const StoredKey &key) const
{
    std::size_t seed = std::hash<int>()(key.kind);
    for (const CDataUnknown *format : key.formats)
        seed = effective_style_cache::mixHash(seed, std::hash<const void *>()(format));
    return seed;
}

std::size_t CEffectiveStyleCache::ConditionalHash::operator()(const ConditionalKey &key) const
{
    return effective_style_cache::mixHash(std::hash<std::uint64_t>()(key.stamp),
                                          std::hash<int>()(key.kind));
}

CEffectiveStyleCache *CEffectiveStyleCache::Of(CDataHolder *factory)
{
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    if (!cache)
        return nullptr;
    if (!cache->Derived())
        cache->SetDerived(std::make_unique<CEffectiveStyleCache>());
    return ExactCast<CEffectiveStyleCache>(cache->Derived());
}

std::uint64_t CEffectiveStyleCache::NewStamp()
{
    return effective_style_cache::lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

const XProperty *CEffectiveStyleCache::FindStored(const StoredKey &key) const
{
    auto found = m_stored.find(key);
    return found == m_stored.end() ? nullptr : found->second.Get();
}

void CEffectiveStyleCache::PutStored(const StoredKey &key, XPtr<XProperty> look)
{
    m_stored[key] = std::move(look);
}

const XProperty *CEffectiveStyleCache::FindConditional(std::uint64_t stamp, int kind)
{
    auto found = m_conditional.find({stamp, kind});
    if (found == m_conditional.end())
        return nullptr;
    m_ages.splice(m_ages.begin(), m_ages, found->second.age);
    return found->second.look.Get();
}

void CEffectiveStyleCache::PutConditional(std::uint64_t stamp, int kind, XPtr<XProperty> look)
{
    const ConditionalKey key{stamp, kind};
    if (auto found = m_conditional.find(key); found != m_conditional.end()) {
        found->second.look = std::move(look);
        m_ages.splice(m_ages.begin(), m_ages, found->second.age);
        return;
    }
    while (m_conditional.size() >= conditionalCapacity && !m_ages.empty()) {
        m_conditional.erase(m_ages.back());
        m_ages.pop_back();
    }
    m_ages.push_front(key);
    m_conditional.emplace(key, ConditionalEntry{std::move(look), m_ages.begin()});
}

void CEffectiveStyleCache::Forget()
{
    m_stored.clear();
    m_conditional.clear();
    m_ages.clear();
}

} // namespace kvx
