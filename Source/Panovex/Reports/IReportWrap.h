#pragma once
// Report::IReportWrap: one read-only view of a report of the project, whatever its source: a
// standard report reads the project's report items, a predefined report the definition text
// the predefined-report cache keeps under its name. Every list operation empties the vector
// it is given first. Views are made per request by CReportsFactory::GetReportWrap.

#include "Panovex/Reports/ReportGroup.h"
#include "Panovex/Reports/SelectedItem.h"
#include "Panovex/Reports/SortItem.h"

#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <vector>

class CExpression;

namespace kvx {
class CReportStyle;
class CTextStyle;
class XChReport;
} // namespace kvx

namespace Report {

class IReportWrap
{
public:
    IReportWrap() = default;
    IReportWrap(const IReportWrap &) = default;
    IReportWrap &operator=(const IReportWrap &) = default;
    virtual ~IReportWrap() = default;

    /// The report the view was made for.
    virtual kvx::XChReport *GetReport() const = 0;
    virtual bool IsPredefined() const = 0;
    /// The grouping levels, outermost first; whether there are any.
    virtual bool GetGroups(std::vector<GroupPtr> &out) const = 0;
    virtual bool IsShowGrid() const = 0;
    /// The report style into `style`; whether it was copied.
    virtual bool GetReportStyle(kvx::CReportStyle &style) const = 0;
    /// The columns, in column order; whether there are any.
    virtual bool GetSelectedItems(std::vector<SelectedItemPtr> &out) const = 0;
    /// A new copy of the criteria into `out`; false and `out` empty without criteria.
    virtual bool GetCriteria(kvx::XPtr<CExpression> &out) const = 0;
    /// The sort keys, in priority order; whether there are any.
    virtual bool GetSortItems(std::vector<SortItemPtr> &out) const = 0;
    virtual bool IsExpand() const = 0;
    virtual bool GetTotalCountStyle(kvx::CTextStyle &style) const = 0;
    virtual bool GetHeaderStyle(kvx::CTextStyle &style) const = 0;
    virtual bool GetColumnStyle(kvx::CTextStyle &style) const = 0;
    virtual bool GetCountStyle(kvx::CTextStyle &style) const = 0;
};

using ReportWrapPtr = std::shared_ptr<IReportWrap>;

/// What the two kinds of report share: the report they were made for (borrowed).
class CBaseReport : public IReportWrap
{
public:
    explicit CBaseReport(kvx::XChReport *report)
        : m_report(report)
    {}
    kvx::XChReport *GetReport() const override { return m_report; }

private:
    kvx::XChReport *m_report;
};

} // namespace Report
