#pragma once

// CPersonValues: a person's field values by field definition id, kept in one sorted block.
// Reading a field of every box looks a value up in each person, so the lookup touches one
// contiguous block instead of a tree of separately allocated nodes.

#include "Smorvale/Model/XPtr.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kvx {

class CDataUnknown;

class CPersonValues
{
public:
    using Entry = std::pair<int, XPtr<CDataUnknown>>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    /// The entry of `id`; end() when there is none.
    iterator find(int id)
    {
        const iterator at = lowerBound(id);
        return at != m_entries.end() && at->first == id ? at : m_entries.end();
    }
    /// The value held for `id`, made empty first when there is none.
    XPtr<CDataUnknown> &operator[](int id)
    {
        iterator at = lowerBound(id);
        if (at == m_entries.end() || at->first != id)
            at = m_entries.emplace(at, id, nullptr);
        return at->second;
    }
    iterator erase(iterator at) { return m_entries.erase(at); }

private:
    iterator lowerBound(int id)
    {
        return std::lower_bound(
            m_entries.begin(), m_entries.end(), id,
            [](const Entry &entry, int wanted) { return entry.first < wanted; });
    }

    std::vector<Entry> m_entries; ///< sorted by id, each id once
};

} // namespace kvx
