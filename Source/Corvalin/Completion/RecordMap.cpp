#include "Corvalin/Completion/RecordMap.h"

namespace kvx {

void CRecordMap::Set(std::int32_t recordId, std::int32_t personId)
{
    m_persons.insert_or_assign(recordId, personId);
}

std::optional<std::int32_t> CRecordMap::Find(std::int32_t recordId) const
{
    const auto at = m_persons.find(recordId);
    if (at == m_persons.end())
        return std::nullopt;
    return at->second;
}

bool CRecordMap::Remove(std::int32_t recordId)
{
    return m_persons.erase(recordId) != 0;
}

} // namespace kvx
