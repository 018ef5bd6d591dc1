#include "Panovex/Reports/SortItem.h"

#include "Corvalin/Annotations/RepSortItem.h"
#include "Panovex/Reports/ReportModelItems.h"

#include <utility>

namespace Report {

namespace {

constexpr long kNoFieldId = -3;

} // namespace

CSortItem::CSortItem(kvx::CRepSortItem *item)
    : m_item(item)
{}

CSortItem::CSortItem(FieldDefPtr field, bool descending)
    : m_descending(descending)
    , m_field(std::move(field))
{}

bool CSortItem::IsDescending() const
{
    return m_item ? m_item->IsDescending() : m_descending;
}

long CSortItem::GetFieldDef(FieldDefPtr *out) const
{
    if (!m_item) {
        if (out)
            *out = m_field;
        return m_field ? m_field->GetFieldDefId() : kNoFieldId;
    }
    if (out)
        if (kvx::XChFieldDef *definition = ModelItems::FieldOf(m_item))
            *out = std::make_shared<CFieldDef>(definition);
    return m_item->GetId();
}

} // namespace Report
