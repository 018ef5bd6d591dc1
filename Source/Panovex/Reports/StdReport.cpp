#include "Panovex/Reports/StdReport.h"

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSelItem.h"
#include "Corvalin/Annotations/RepSortItem.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Expression/Expression.h"

namespace Report {

namespace {

// The report's text parts read by kind.
constexpr int kTotalCountKind = 28;
constexpr int kHeaderKind = 35;
constexpr int kColumnKind = 37;
constexpr int kCountKind = 38;

/// A new view over each item of `items` that is of the class Item, in the list's order.
template <class Item, class View>
bool viewsOf(const std::vector<kvx::XPtr<kvx::CDataUnknown>> &items,
             std::vector<std::shared_ptr<View>> &out)
{
    for (const kvx::XPtr<kvx::CDataUnknown> &entry : items)
        if (auto *item = dynamic_cast<Item *>(entry.Get()))
            out.push_back(std::make_shared<View>(item));
    return !out.empty();
}

} // namespace

CStdReport::CStdReport(kvx::XChReport *report)
    : CBaseReport(report)
{}

kvx::CReport *CStdReport::model() const
{
    return dynamic_cast<kvx::CReport *>(GetReport());
}

bool CStdReport::IsPredefined() const
{
    kvx::CReport *report = model();
    return report && report->IsPredefined();
}

bool CStdReport::GetGroups(std::vector<GroupPtr> &out) const
{
    out.clear();
    kvx::CReport *report = model();
    return report &&
           viewsOf<kvx::CRepGroupItem>(report->Items(kvx::ciRepGroupItem), out);
}

bool CStdReport::GetSelectedItems(std::vector<SelectedItemPtr> &out) const
{
    out.clear();
    kvx::CReport *report = model();
    return report && viewsOf<kvx::CRepSelItem>(report->Items(kvx::ciRepSelItem), out);
}

bool CStdReport::GetSortItems(std::vector<SortItemPtr> &out) const
{
    out.clear();
    kvx::CReport *report = model();
    return report && viewsOf<kvx::CRepSortItem>(report->Items(kvx::ciRepSortItem), out);
}

bool CStdReport::IsShowGrid() const
{
    kvx::CReport *report = model();
    return report && report->IsShowGrid();
}

bool CStdReport::IsExpand() const
{
    kvx::CReport *report = model();
    return report && report->IsExpand();
}

bool CStdReport::GetReportStyle(kvx::CReportStyle &style) const
{
    kvx::CReport *report = model();
    return report && report->GetReportStyle(style);
}

bool CStdReport::GetCriteria(kvx::XPtr<CExpression> &out) const
{
    out.Release();
    kvx::CReport *report = model();
    return report && report->GetFilter(&out) && out;
}

bool CStdReport::partStyle(int kind, kvx::CTextStyle &style) const
{
    kvx::CReport *report = model();
    if (!report) {
        style.m_members = 0;
        return false;
    }
    if (style.m_members == 0)
        style.m_members = kvx::CTextStyle::AllMembers;
    return report->GetPartTextStyle(kind, style);
}

bool CStdReport::GetTotalCountStyle(kvx::CTextStyle &style) const
{
    return partStyle(kTotalCountKind, style);
}

bool CStdReport::GetHeaderStyle(kvx::CTextStyle &style) const
{
    return partStyle(kHeaderKind, style);
}

bool CStdReport::GetColumnStyle(kvx::CTextStyle &style) const
{
    return partStyle(kColumnKind, style);
}

bool CStdReport::GetCountStyle(kvx::CTextStyle &style) const
{
    return partStyle(kCountKind, style);
}

} // namespace Report
