#pragma once
// ZT4::CRefTable: the reader objects of one kind by identifier, and the kind's default. An
// identifier is the "id" text of its element, verbatim; identifiers compare code unit by code
// unit, with letter case, a prefix before the longer text, and the entries iterate in that
// order. Every entry and the default hold one counted reference. A lookup never changes the
// table: an identifier that names no entry (the empty one among them) gives the default with
// fallback, else none.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <map>

namespace ZT4 {

template <class Object> class CRefTable
{
public:
    /// The entry of `identifier`; without one the default when `fallback`, else null. The
    /// object is borrowed: the table keeps it alive.
    Object *Find(const QString &identifier, bool fallback) const
    {
        const auto entry = m_entries.find(identifier);
        if (entry != m_entries.end())
            return entry->second.Get();
        return fallback ? m_default.Get() : nullptr;
    }

    bool Contains(const QString &identifier) const { return m_entries.count(identifier) != 0; }

    Object *GetDefault() const { return m_default.Get(); }
    void SetDefault(Object *object) { m_default = object; }

    /// Enters `object` under `identifier` (only while the table is filled).
    void Insert(const QString &identifier, Object *object) { m_entries[identifier] = object; }

    /// The entries in identifier order.
    const std::map<QString, kvx::XPtr<Object>> &Entries() const { return m_entries; }

private:
    std::map<QString, kvx::XPtr<Object>> m_entries;
    kvx::XPtr<Object> m_default;
};

} // namespace ZT4
