// The project's index of objects by their 64-bit key, and its unique-number counter.

#include "Corvalin/Project/ProjectKeys.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/ProjectImpl_p.h"

#include <iterator>
#include <utility>

namespace kvx {

void CProjectKeys::RegisterKey(XObject *object)
{
    if (!object)
        return;
    const std::int64_t key = object->GetKey64();
    if (key == XObject::noKey)
        return;
    // A key drawn fresh is the highest so far: it goes to the end without a search.
    auto at = !m_keys.empty() && std::prev(m_keys.end())->first < key ? m_keys.end()
                                                                      : m_keys.lower_bound(key);
    if (at != m_keys.end() && at->first == key) {
        at->second = XPtr<XObject>(object);
    } else if (m_spare) {
        // An object given a new number goes out and in again: its entry is reused.
        m_spare.key() = key;
        m_spare.mapped() = XPtr<XObject>(object);
        m_keys.insert(at, std::move(m_spare));
    } else {
        m_keys.emplace_hint(at, key, XPtr<XObject>(object));
    }
    // Keys of the project's own class carry unique numbers: later numbers are larger.
    const auto classId = static_cast<std::int32_t>(key >> 32);
    const auto number = static_cast<std::int32_t>(key & 0xFFFFFFFF);
    if (classId == ciProject && number > m_impl.version.UniqueNumber())
        m_impl.version.UniqueNumber() = number;
}

void CProjectKeys::UnregisterKey(XObject *object)
{
    if (!object)
        return;
    auto found = m_keys.find(object->GetKey64());
    // Another object registered under the same key later keeps its entry.
    if (found == m_keys.end() || found->second.Get() != object)
        return;
    auto entry = m_keys.extract(found);
    // The object may go with its entry's reference: the entry is kept empty before that.
    XPtr<XObject> dropped = std::move(entry.mapped());
    if (!m_spare)
        m_spare = std::move(entry);
}

XObject *CProjectKeys::FindByUniqueKey(std::int64_t key) const
{
    auto found = m_keys.find(key);
    return found == m_keys.end() ? nullptr : found->second.Get();
}

int CProjectKeys::NextKeyNumber()
{
    return ++m_impl.version.UniqueNumber();
}

std::int32_t CProjectKeys::GetUniqueNumber() const
{
    return m_impl.version.UniqueNumber();
}

std::int32_t CProjectKeys::HighestNumber() const
{
    // Keys sort by class, then by the number's 32 bits unsigned: the stored (positive) numbers
    // of the project's class lie below its unstored (negative) ones.
    const std::int64_t family = std::int64_t(ciProject) << 32;
    auto above = m_keys.upper_bound(family | 0x7FFFFFFF);
    if (above == m_keys.begin())
        return 0;
    const std::int64_t key = std::prev(above)->first;
    return key >= family ? std::int32_t(key & 0x7FFFFFFF) : 0;
}

void CProjectKeys::Forget(bool keepShared)
{
    std::map<std::int64_t, XPtr<XObject>> dropped = std::exchange(m_keys, {});
    if (!keepShared)
        return;
    for (CDataUnknown *kept :
         {m_impl.collections.BuiltInCriteria().Get(), m_impl.collections.BuiltInExpGroup().Get()}) {
        if (kept && !kept->IsDeleted())
            RegisterKey(kept);
    }
}

} // namespace kvx
