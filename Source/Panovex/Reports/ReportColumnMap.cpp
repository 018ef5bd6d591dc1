#include "Panovex/Reports/ReportColumnMap.h"

#include "Panovex/Reports/SelectedItem.h"

namespace ReportControl {

namespace {
/// Keys by id and keys by field object never meet: an object key has the top bit set.
constexpr std::uint64_t kObjectKeyBit = std::uint64_t(1) << 63;
} // namespace

CColumnMap::CColumnMap(ColumnItems *items)
    : m_items(items)
{}

void CColumnMap::Reset(bool byId, int firstColumn)
{
    Clear();
    m_byId = byId;
    m_firstColumn = firstColumn;
}

void CColumnMap::Clear()
{
    m_index.clear();
    m_entries.clear();
}

std::uint64_t CColumnMap::keyOf(const Report::FieldDefPtr &field, long fieldId) const
{
    if (!field)
        return std::uint64_t(std::uint32_t(fieldId));
    if (m_byId)
        return std::uint64_t(std::uint32_t(field->GetFieldDefId()));
    return kObjectKeyBit | std::uint64_t(reinterpret_cast<std::uintptr_t>(field.get()));
}

int CColumnMap::Lookup(const Report::FieldDefPtr &field, long fieldId,
                       const std::shared_ptr<Report::CSelectedItem> &item)
{
    const std::uint64_t key = keyOf(field, fieldId);
    if (const auto found = m_index.find(key); found != m_index.end()) {
        ColDescr &descr = m_entries[found->second].descr;
        if (descr.headerName.isEmpty() && item && m_items)
            (*m_items)[descr.column] = item;
        return descr.column;
    }
    SEntry entry;
    entry.field = field;
    entry.fieldId = field ? field->GetFieldDefId() : fieldId;
    entry.descr.column = m_firstColumn + int(m_entries.size());
    if (item)
        item->GetName(entry.descr.headerName);
    else if (field)
        field->GetName(entry.descr.headerName);
    if (m_items)
        (*m_items)[entry.descr.column] = item;
    m_index.emplace(key, m_entries.size());
    m_entries.push_back(std::move(entry));
    return m_entries.back().descr.column;
}

} // namespace ReportControl
