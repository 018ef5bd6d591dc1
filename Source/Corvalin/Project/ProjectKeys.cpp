// The project's index of objects by their 64-bit key, and its unique-number counter.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"

#include <utility>

namespace kvx {

void CProject::RegisterKey(XObject *object)
{
    if (!object)
        return;
    const std::int64_t key = object->GetKey64();
    if (key == XObject::noKey)
        return;
    m_impl->uniqueKeys[key] = XPtr<XObject>(object);
    // Keys of the project's own class carry unique numbers: later numbers are larger.
    const auto classId = static_cast<std::int32_t>(key >> 32);
    const auto number = static_cast<std::int32_t>(key & 0xFFFFFFFF);
    if (classId == ciProject && number > m_impl->version.UniqueNumber())
        m_impl->version.UniqueNumber() = number;
}

void CProject::UnregisterKey(XObject *object)
{
    if (!object)
        return;
    auto found = m_impl->uniqueKeys.find(object->GetKey64());
    // Another object registered under the same key later keeps its entry.
    if (found != m_impl->uniqueKeys.end() && found->second.Get() == object)
        m_impl->uniqueKeys.erase(found);
}

XObject *CProject::FindByUniqueKey(std::int64_t key) const
{
    auto found = m_impl->uniqueKeys.find(key);
    return found == m_impl->uniqueKeys.end() ? nullptr : found->second.Get();
}

void CProject::forgetKeys(bool keepShared)
{
    std::map<std::int64_t, XPtr<XObject>> dropped = std::exchange(m_impl->uniqueKeys, {});
    if (!keepShared)
        return;
    for (CDataUnknown *kept : {m_impl->collections.BuiltInCriteria().Get(),
                               m_impl->collections.BuiltInExpGroup().Get()}) {
        if (kept && !kept->IsDeleted())
            RegisterKey(kept);
    }
}

} // namespace kvx
