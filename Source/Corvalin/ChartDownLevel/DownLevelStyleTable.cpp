#include "Corvalin/ChartDownLevel/DownLevelStyleTable.h"

#include "Smorvale/Model/XProperty.h"

namespace ZTX {

CDownLevelStyleTable::CDownLevelStyleTable(std::int32_t selector, SameUnder same, CopyOf copy)
    : m_selector(selector)
    , m_same(same)
    , m_copy(copy)
{}

CDownLevelStyleTable::~CDownLevelStyleTable() = default;

int CDownLevelStyleTable::FindOrAdd(const kvx::CStyle &style, bool add)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_same(*m_entries[i], style, m_selector))
            return int(i);
    }
    if (!add)
        return -1;
    m_entries.push_back(m_copy(style));
    return int(m_entries.size()) - 1;
}

} // namespace ZTX
