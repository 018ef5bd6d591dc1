#pragma once
// Report::CStdReport: the view of a standard report: every list is read from the report's
// items at each call (a new item view over each), the rest asked of the report itself.

#include "Panovex/Reports/IReportWrap.h"

namespace kvx {
class CReport;
}

namespace Report {

class CStdReport final : public CBaseReport
{
public:
    explicit CStdReport(kvx::XChReport *report);

    bool IsPredefined() const override;
    bool GetGroups(std::vector<GroupPtr> &out) const override;
    bool IsShowGrid() const override;
    bool GetReportStyle(kvx::CReportStyle &style) const override;
    bool GetSelectedItems(std::vector<SelectedItemPtr> &out) const override;
    bool GetCriteria(kvx::XPtr<CExpression> &out) const override;
    bool GetSortItems(std::vector<SortItemPtr> &out) const override;
    bool IsExpand() const override;
    bool GetTotalCountStyle(kvx::CTextStyle &style) const override;
    bool GetHeaderStyle(kvx::CTextStyle &style) const override;
    bool GetColumnStyle(kvx::CTextStyle &style) const override;
    bool GetCountStyle(kvx::CTextStyle &style) const override;

private:
    kvx::CReport *model() const;
    bool partStyle(int kind, kvx::CTextStyle &style) const;
};

} // namespace Report
