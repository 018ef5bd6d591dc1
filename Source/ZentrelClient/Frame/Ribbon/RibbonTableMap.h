#pragma once
// The lookup the ribbon's fillers share: a table of id rows copied into a map on its first
// use (kept for the process), looked up by the exact id text.

#include "ZentrelClient/Frame/Ribbon/RibbonTables.h"

#include <QtCore/QHash>
#include <QtCore/QString>

namespace kvx::nmZTUI::Ribbons::Tables {

template <class TRecord> class CTableMap
{
public:
    explicit CTableMap(std::span<const SRow<TRecord>> rows)
    {
        m_map.reserve(qsizetype(rows.size()));
        for (const SRow<TRecord> &row : rows)
            m_map.insert(QString::fromLatin1(row.id), row.record);
    }
    /// Copies the record of `id` into `record`; false, the record left alone, for an id the
    /// table does not hold.
    bool Find(const QString &id, TRecord &record) const
    {
        const auto found = m_map.constFind(id);
        if (found == m_map.constEnd())
            return false;
        record = *found;
        return true;
    }

private:
    QHash<QString, TRecord> m_map;
};

} // namespace kvx::nmZTUI::Ribbons::Tables
