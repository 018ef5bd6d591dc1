#pragma once
// ReportControl::CColumnMap: the report grid's field columns by field: a field is keyed by its
// definition's id (ordinary reports) or by its field object (predefined reports; an item
// without a field object by its field id), and takes the next free column the first time it
// is needed, headed with its item's name or, without an item, the field's own name. So two
// items on one field share a column, and the columns stand in the order of first use: the
// selected items in order, then fields that only summaries use.
// ReportControl::GoupVal: one open group of a fill: its value, its first row object, the grid
// row of its header.

#include "Panovex/Reports/ReportField.h"
#include "Panovex/Reports/ReportItemBase.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Report {
class CSelectedItem;
}

namespace ReportControl {

struct ColDescr
{
    int column = 0;
    QString headerName;
};

struct GoupVal
{
    kvx::XVariant value;
    int firstIndex = 0;
    int headerRow = 0;
};

using ColumnItems = std::map<int, std::shared_ptr<Report::CItemBase>>;

class CColumnMap
{
public:
    explicit CColumnMap(ColumnItems *items);

    /// Empties the map; `byId` chooses the key (see above); `firstColumn` the first field
    /// column.
    void Reset(bool byId, int firstColumn);
    void SetFirstColumn(int column) { m_firstColumn = column; }
    bool IsById() const { return m_byId; }
    /// The column of `field` (the field id `fieldId` when the item hands out no field),
    /// entered when new.
    int Lookup(const Report::FieldDefPtr &field, long fieldId,
               const std::shared_ptr<Report::CSelectedItem> &item);
    /// Every entry with its key's field, in column order.
    struct SEntry
    {
        Report::FieldDefPtr field;
        long fieldId = 0;
        ColDescr descr;
    };
    const std::vector<SEntry> &Entries() const { return m_entries; }
    void Clear();

private:
    std::uint64_t keyOf(const Report::FieldDefPtr &field, long fieldId) const;

    ColumnItems *m_items = nullptr;
    bool m_byId = true;
    int m_firstColumn = 2;
    std::unordered_map<std::uint64_t, std::size_t> m_index;
    std::vector<SEntry> m_entries;
};

} // namespace ReportControl
