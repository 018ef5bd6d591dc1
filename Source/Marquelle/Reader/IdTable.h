#pragma once
// ZT4::CIdTable: the reader objects of one kind by identifier, and the kind's default, where
// the entries are only entered and looked up, never walked: the people's and the hierarchy's
// tables, one entry per element of a large document. It answers as CRefTable does: an
// identifier is the "id" text of its element, verbatim and with letter case; an identifier
// that names no entry (the empty one among them) gives the default with fallback, else none.
// Every entry and the default hold one counted reference.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QHash>
#include <QtCore/QString>

namespace ZT4 {

template <class Object> class CIdTable
{
public:
    /// The entry of `identifier`; without one the default when `fallback`, else null. The
    /// object is borrowed: the table keeps it alive.
    Object *Find(const QString &identifier, bool fallback) const
    {
        const auto entry = m_entries.constFind(identifier);
        if (entry != m_entries.cend())
            return entry->Get();
        return fallback ? m_default.Get() : nullptr;
    }

    Object *GetDefault() const { return m_default.Get(); }
    void SetDefault(Object *object) { m_default = object; }

    /// Enters `object` under `identifier` unless the table holds the identifier already;
    /// false then, and the table is unchanged.
    bool InsertNew(const QString &identifier, Object *object)
    {
        const qsizetype before = m_entries.size();
        kvx::XPtr<Object> &entry = m_entries[identifier];
        if (m_entries.size() == before)
            return false;
        entry = object;
        return true;
    }

    qsizetype Size() const { return m_entries.size(); }

private:
    QHash<QString, kvx::XPtr<Object>> m_entries;
    kvx::XPtr<Object> m_default;
};

} // namespace ZT4
