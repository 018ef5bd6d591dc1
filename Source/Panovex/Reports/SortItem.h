#pragma once
// Report::CSortItem: one sort key of a report: over the report's sort item, or held (a
// predefined report's key: its field and direction).

#include "Panovex/Reports/ReportField.h"

namespace kvx {
class CRepSortItem;
}

namespace Report {

class CSortItem
{
public:
    explicit CSortItem(kvx::CRepSortItem *item);
    CSortItem(FieldDefPtr field, bool descending);

    bool IsDescending() const;
    /// The key's field id; over the model `out` (may be null) receives a field only when the
    /// chart has a definition for it; held, the held field.
    long GetFieldDef(FieldDefPtr *out) const;
    /// The model item; null for a held key.
    kvx::CRepSortItem *GetItem() const { return m_item; }

private:
    bool m_descending = false;
    FieldDefPtr m_field;
    kvx::CRepSortItem *m_item = nullptr;
};

using SortItemPtr = std::shared_ptr<CSortItem>;

} // namespace Report
