#include "Panovex/Reports/SelectedItem.h"

#include "Corvalin/Annotations/RepSelItem.h"
#include "Panovex/Reports/ReportModelItems.h"

#include <utility>

namespace Report {

namespace {

constexpr long kRelationshipId = -2;
constexpr long kNoFieldId = -3;

} // namespace

CSelectedItem::CSelectedItem(kvx::CRepSelItem *item)
    : m_item(item)
{}

CSelectedItem::CSelectedItem(FieldDefPtr field, const QString &name, const kvx::CTextStyle &style)
    : m_name(name)
    , m_style(style)
    , m_field(std::move(field))
{}

long CSelectedItem::GetFieldDef(FieldDefPtr *out)
{
    if (!m_item) {
        const long id = m_field ? m_field->GetFieldDefId() : kNoFieldId;
        if (out && id != kRelationshipId)
            *out = m_field;
        return id;
    }
    const long id = m_item->GetId();
    if (!out)
        return id;
    if (kvx::XChFieldDef *definition = ModelItems::FieldOf(m_item)) {
        *out = std::make_shared<CFieldDef>(definition);
        return id;
    }
    if (!m_field)
        m_field = std::make_shared<CFieldDef>(id);
    *out = m_field;
    return id;
}

bool CSelectedItem::GetTextStyle(kvx::CTextStyle &style) const
{
    if (m_item)
        return ModelItems::TextStyleOf(m_item, style);
    style = m_style;
    return true;
}

void CSelectedItem::GetName(QString &out) const
{
    out = m_item ? ModelItems::NameOf(m_item) : m_name;
}

} // namespace Report
