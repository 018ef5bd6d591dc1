#include "Panovex/Reports/PreReport.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/Reports/XMLReportCreator.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChReport.h"

namespace Report {

CPreReport::CPreReport(kvx::XChReport *report, const QString &definition)
    : CBaseReport(report)
{
    kvx::XProject *chart = report ? kvx::XGetProject(report) : nullptr;
    CXMLReportCreator creator(chart, this);
    creator.Create(definition);
}

bool CPreReport::GetGroups(std::vector<GroupPtr> &out) const
{
    out = m_groups;
    return !out.empty();
}

bool CPreReport::GetSelectedItems(std::vector<SelectedItemPtr> &out) const
{
    out = m_selected;
    return !out.empty();
}

bool CPreReport::GetSortItems(std::vector<SortItemPtr> &out) const
{
    out = m_sorts;
    return !out.empty();
}

bool CPreReport::GetReportStyle(kvx::CReportStyle &style) const
{
    style = m_reportStyle;
    return true;
}

bool CPreReport::GetCriteria(kvx::XPtr<CExpression> &out) const
{
    out = m_reportStyle.m_expression ? m_reportStyle.m_expression->Copy()
                                     : kvx::XPtr<CExpression>();
    return static_cast<bool>(out);
}

bool CPreReport::GetTotalCountStyle(kvx::CTextStyle &style) const
{
    style = m_totalCountStyle;
    return true;
}

bool CPreReport::GetHeaderStyle(kvx::CTextStyle &style) const
{
    style = m_headerStyle;
    return true;
}

bool CPreReport::GetColumnStyle(kvx::CTextStyle &style) const
{
    style = m_columnStyle;
    return true;
}

bool CPreReport::GetCountStyle(kvx::CTextStyle &style) const
{
    style = m_countStyle;
    return true;
}

} // namespace Report
