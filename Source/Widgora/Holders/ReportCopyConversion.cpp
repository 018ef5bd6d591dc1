#include "Widgora/Holders/ReportCopyConversion.h"

#include "Panovex/Reports/ReportField.h"
#include "Panovex/Reports/ReportSummary.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/ReportWrap.h"

namespace kvx::nmReportCopy {

namespace {

long itemFieldId(Report::CItemBase &item, Report::FieldDefPtr *field = nullptr)
{
    return item.GetFieldDef(field);
}

} // namespace

XPtr<XChFieldDef> ProjectField(XProject *project, long id)
{
    XPtr<XChFieldDef> field;
    XChFieldDef *raw = nullptr;
    if (project && id >= 0 && project->GetFieldDef(id, &raw) && raw)
        field.Attach(raw);
    return field;
}

bool AllFieldsMapped(const Report::IReportWrap &definition)
{
    std::vector<Report::SelectedItemPtr> selected;
    definition.GetSelectedItems(selected);
    for (const Report::SelectedItemPtr &item : selected)
        if (!item || itemFieldId(*item) < 0)
            return false;
    return true;
}

void TakePredefinedDefinition(CReportWrap &copy, const Report::IReportWrap &definition,
                              XProject *project)
{
    // The style, never saved as hidden and without the catalogue's extra value.
    CReportStyle style(CReportStyle::AllMembers);
    if (definition.GetReportStyle(style)) {
        static_cast<CReportStyle &>(copy) = style;
        copy.m_extraValue = XVariant();
        copy.m_members &= ~CReportStyle::mExtraFlag;
        copy.m_extraFlag = 0;
    }

    // The columns whose fields the project has.
    std::vector<Report::SelectedItemPtr> selected;
    definition.GetSelectedItems(selected);
    for (const Report::SelectedItemPtr &item : selected) {
        if (!item)
            continue;
        const XPtr<XChFieldDef> field = ProjectField(project, itemFieldId(*item));
        if (!field)
            continue;
        CRepSelWrap column;
        column.m_field = field;
        item->GetName(column.m_caption);
        item->GetTextStyle(column.m_font);
        copy.m_selected.push_back(std::move(column));
    }

    // The grouping levels, by the field each groups on.
    std::vector<Report::GroupPtr> groups;
    definition.GetGroups(groups);
    for (const Report::GroupPtr &group : groups) {
        if (!group)
            continue;
        const long id = itemFieldId(*group);
        const bool relationship = id == rftRelationship;
        XPtr<CRepGroupWrap> level(
            new CRepGroupWrap(project, relationship ? rftRelationship : rftField));
        CRepGroupStyle groupStyle(CRepGroupStyle::AllMembers);
        if (group->GetRepGroupStyle(groupStyle))
            static_cast<CRepGroupStyle &>(*level) = groupStyle;
        level->m_members = CRepGroupStyle::AllMembers;
        group->GetTextStyle(level->m_font);
        std::vector<Report::SummaryPtr> summaries;
        group->GetSummaries(summaries);
        for (const Report::SummaryPtr &summary : summaries) {
            const int kind = summary ? int(summary->GetType()) : -1;
            if (kind < 0 || kind >= summaryKindCount)
                continue;
            CRepSumWrap &slot = level->m_summaries[std::size_t(kind)];
            summary->GetTextStyle(slot.m_font);
            std::vector<Report::FieldDefPtr> fields;
            summary->GetFieldDefs(fields);
            for (const Report::FieldDefPtr &summed : fields)
                if (summed)
                    if (const XPtr<XChFieldDef> field = ProjectField(project, summed->GetFieldDefId()))
                        slot.Add(field.Get());
        }
        if (relationship) {
            copy.m_groups.push_back(level);
        } else if (const XPtr<XChFieldDef> field = ProjectField(project, id)) {
            level->m_field = field;
            copy.m_groups.push_back(level);
        } else if (id == -1) {
            copy.m_totals = level;
        }
    }

    XPtr<CExpression> criteria;
    if (definition.GetCriteria(criteria) && criteria) {
        copy.m_expression = criteria;
        copy.m_members |= CReportStyle::mExpression;
    }
}

void AppendSortKeys(CReportWrap &copy, const Report::IReportWrap &definition, XProject *project)
{
    std::vector<Report::SortItemPtr> sorts;
    definition.GetSortItems(sorts);
    for (const Report::SortItemPtr &sort : sorts) {
        if (!sort)
            continue;
        const XPtr<XChFieldDef> field = ProjectField(project, sort->GetFieldDef(nullptr));
        if (!field)
            continue;
        CRepSortWrap key;
        key.m_field = field;
        key.m_descending = sort->IsDescending();
        copy.m_sorts.push_back(std::move(key));
    }
}

} // namespace kvx::nmReportCopy
