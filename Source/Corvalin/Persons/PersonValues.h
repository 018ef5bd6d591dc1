#pragma once

// CPersonValues: a person's field values by field definition id, kept in one sorted block.
// Reading a field of every box looks a value up in each person, so the lookup touches one
// contiguous block instead of a tree of separately allocated nodes.
//
// A field that holds nothing has no value object: most persons leave many fields empty, and a
// value object per empty field was most of a person's memory and of its making. Whoever asks
// for the value of an empty field gets a stand-in: a value object of that field, held here
// but not a child of the person, that becomes the person's value on its first change. The
// stand-ins sit in a second block that exists only once one is handed out.

#include "Corvalin/Persons/PersonValuesAllocator.h"
#include "Smorvale/Model/XPtr.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kvx {

class CDataUnknown;

class CPersonValues
{
public:
    using Entry = std::pair<int, XPtr<CDataUnknown>>;
    using Entries = std::vector<Entry, PersonValuesAllocator<Entry>>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    /// The entry of `id`; end() when there is none.
    iterator find(int id) { return findIn(m_entries, id); }
    /// The value held for `id`; null when there is none.
    CDataUnknown *ValueOf(int id) const
    {
        auto &entries = const_cast<Entries &>(m_entries);
        const iterator at = findIn(entries, id);
        return at == entries.end() ? nullptr : at->second.Get();
    }
    /// The value held for `id`, made empty first when there is none.
    XPtr<CDataUnknown> &operator[](int id)
    {
        iterator at = lowerBound(m_entries, id);
        if (at == m_entries.end() || at->first != id)
            at = m_entries.emplace(at, id, nullptr);
        return at->second;
    }
    iterator erase(iterator at) { return m_entries.erase(at); }

    /// The stand-in handed out for `id`; null when there is none.
    CDataUnknown *StandInOf(int id) const
    {
        if (!m_standIns)
            return nullptr;
        const iterator at = findIn(*m_standIns, id);
        return at == m_standIns->end() ? nullptr : at->second.Get();
    }
    /// Keeps `standIn` as the stand-in of `id` (replacing any earlier one).
    void KeepStandIn(int id, CDataUnknown *standIn)
    {
        if (!m_standIns)
            m_standIns = std::make_unique<Entries>();
        iterator at = lowerBound(*m_standIns, id);
        if (at == m_standIns->end() || at->first != id)
            at = m_standIns->emplace(at, id, nullptr);
        at->second = XPtr<CDataUnknown>(standIn);
    }
    /// Lets go of the stand-in of `id` and hands over its reference; null when there is none.
    XPtr<CDataUnknown> TakeStandIn(int id)
    {
        XPtr<CDataUnknown> taken;
        if (!m_standIns)
            return taken;
        const iterator at = findIn(*m_standIns, id);
        if (at == m_standIns->end())
            return taken;
        taken = std::move(at->second);
        m_standIns->erase(at);
        if (m_standIns->empty())
            m_standIns.reset();
        return taken;
    }
    /// Lets go of every stand-in, handing them over.
    Entries TakeStandIns()
    {
        Entries taken;
        if (m_standIns)
            taken.swap(*m_standIns);
        m_standIns.reset();
        return taken;
    }

private:
    static iterator lowerBound(Entries &entries, int id)
    {
        return std::lower_bound(
            entries.begin(), entries.end(), id,
            [](const Entry &entry, int wanted) { return entry.first < wanted; });
    }
    static iterator findIn(Entries &entries, int id)
    {
        const iterator at = lowerBound(entries, id);
        return at != entries.end() && at->first == id ? at : entries.end();
    }

    Entries m_entries;                   ///< sorted by id, each id once
    std::unique_ptr<Entries> m_standIns; ///< sorted by id; null while none
};

} // namespace kvx
