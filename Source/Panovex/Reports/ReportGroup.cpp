#include "Panovex/Reports/ReportGroup.h"

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Reports/ReportModelItems.h"
#include "Smorvale/Model/XIterator.h"

#include <utility>

namespace Report {

namespace {

constexpr long kNoFieldId = -3;

} // namespace

CGroup::CGroup(kvx::CRepGroupItem *item)
    : m_item(item)
{}

CGroup::CGroup(FieldDefPtr field, const QString &name, const kvx::CTextStyle &style,
               const kvx::CRepGroupStyle &groupStyle, const std::vector<SummaryPtr> &summaries)
    : m_groupStyle(groupStyle)
    , m_summaries(summaries)
    , m_style(style)
    , m_field(std::move(field))
    , m_name(name)
{}

long CGroup::GetFieldDef(FieldDefPtr *out)
{
    if (!m_item) {
        if (out)
            *out = m_field;
        return m_field ? m_field->GetFieldDefId() : kNoFieldId;
    }
    const long id = m_item->GetId();
    if (!out)
        return id;
    if (kvx::XChFieldDef *definition = ModelItems::FieldOf(m_item))
        *out = std::make_shared<CFieldDef>(definition);
    else
        *out = std::make_shared<CFieldDef>(id);
    return id;
}

bool CGroup::GetTextStyle(kvx::CTextStyle &style) const
{
    if (m_item)
        return ModelItems::TextStyleOf(m_item, style);
    style = m_style;
    return true;
}

bool CGroup::GetRepGroupStyle(kvx::CRepGroupStyle &style) const
{
    if (!m_item) {
        style = m_groupStyle;
        return true;
    }
    kvx::XPropAuto<kvx::CRepGroupStyleProp> property(kvx::CRepGroupStyle::AllMembers);
    if (!m_item->GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

long CGroup::GetSummaries(std::vector<SummaryPtr> &out) const
{
    out.clear();
    if (!m_item) {
        out = m_summaries;
        return static_cast<long>(out.size());
    }
    kvx::XPtr<kvx::XIterator> summaries;
    m_item->GetSummaries(&summaries);
    if (summaries) {
        summaries->Reset();
        kvx::XPtr<kvx::XObj> next;
        while (summaries->Next(next)) {
            kvx::CDataUnknown *data = next ? next->AsDataUnknown() : nullptr;
            if (auto *summary = dynamic_cast<kvx::CRepSummary *>(data))
                out.push_back(std::make_shared<CSummary>(summary));
        }
    }
    return static_cast<long>(out.size());
}

bool CGroup::GetSummary(kvx::ESummaryType type, SummaryPtr &out) const
{
    if (m_item) {
        kvx::CRepSummary *summary = m_item->GetSummary(type);
        if (!summary)
            return false;
        out = std::make_shared<CSummary>(summary);
        return true;
    }
    for (const SummaryPtr &summary : m_summaries)
        if (summary && summary->GetType() == type) {
            out = summary;
            return true;
        }
    return false;
}

} // namespace Report
