#include "Panovex/Reports/ReportSummary.h"

#include "Corvalin/Annotations/RepSummary.h"
#include "Panovex/Reports/ReportModelItems.h"

namespace Report {

CSummary::CSummary(kvx::CRepSummary *summary)
    : m_item(summary)
{}

CSummary::CSummary(kvx::ESummaryType type, const kvx::CTextStyle &style,
                   const std::vector<FieldDefPtr> &fields)
    : m_type(type)
    , m_style(style)
    , m_fields(fields)
{}

kvx::ESummaryType CSummary::GetType() const
{
    return m_item ? static_cast<kvx::ESummaryType>(m_item->GetType()) : m_type;
}

bool CSummary::GetTextStyle(kvx::CTextStyle &style) const
{
    if (m_item)
        return ModelItems::TextStyleOf(m_item, style);
    style = m_style;
    return true;
}

long CSummary::GetFieldDefs(std::vector<FieldDefPtr> &out) const
{
    out.clear();
    if (!m_item) {
        out = m_fields;
        return static_cast<long>(out.size());
    }
    for (const kvx::XPtr<kvx::CDataUnknown> &entry : m_item->FieldDefs())
        if (kvx::XChFieldDef *definition = ModelItems::AsField(entry.Get()))
            out.push_back(std::make_shared<CFieldDef>(definition));
    return static_cast<long>(out.size());
}

} // namespace Report
