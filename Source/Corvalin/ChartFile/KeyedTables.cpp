#include "Corvalin/ChartFile/KeyedTables.h"

namespace ZTX {

void CKeyedTables::Put(int kind, std::int64_t key, kvx::XObj *object)
{
    m_tables[kind][key] = kvx::XPtr<kvx::XObj>(object);
}

kvx::XObj *CKeyedTables::Find(int kind, std::int64_t key) const
{
    const auto table = m_tables.find(kind);
    if (table == m_tables.end())
        return nullptr;
    const auto entry = table->second.find(key);
    return entry == table->second.end() ? nullptr : entry->second.Get();
}

int CKeyedTables::Count(int kind) const
{
    const auto table = m_tables.find(kind);
    return table == m_tables.end() ? 0 : int(table->second.size());
}

void CKeyedTables::Clear()
{
    m_tables.clear();
}

} // namespace ZTX
