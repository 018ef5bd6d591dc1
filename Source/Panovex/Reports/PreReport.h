#pragma once
// Report::CPreReport: the view of a predefined report: a report of the project that carries
// only a predefined name; its columns, groups, sort keys, styles and criteria come from the
// definition text the predefined-report cache keeps under that name, read once when the view
// is made (CXMLReportCreator). A text that does not read fully leaves what was read before
// the failure; an empty or unreadable text leaves every list empty.

#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Reports/IReportWrap.h"

#include <QtCore/QString>

namespace Report {

class CPreReport final : public CBaseReport
{
public:
    /// Reads `definition` for `report`'s project.
    CPreReport(kvx::XChReport *report, const QString &definition);

    bool IsPredefined() const override { return true; }
    bool GetGroups(std::vector<GroupPtr> &out) const override;
    bool IsShowGrid() const override { return m_reportStyle.m_showGrid != 0; }
    bool GetReportStyle(kvx::CReportStyle &style) const override;
    bool GetSelectedItems(std::vector<SelectedItemPtr> &out) const override;
    bool GetCriteria(kvx::XPtr<CExpression> &out) const override;
    bool GetSortItems(std::vector<SortItemPtr> &out) const override;
    bool IsExpand() const override { return m_reportStyle.m_expand != 0; }
    bool GetTotalCountStyle(kvx::CTextStyle &style) const override;
    bool GetHeaderStyle(kvx::CTextStyle &style) const override;
    bool GetColumnStyle(kvx::CTextStyle &style) const override;
    bool GetCountStyle(kvx::CTextStyle &style) const override;

private:
    friend class CXMLReportCreator;

    QString m_name;
    std::vector<SelectedItemPtr> m_selected;
    std::vector<GroupPtr> m_groups;
    std::vector<SortItemPtr> m_sorts;
    kvx::CTextStyle m_columnStyle{0};
    kvx::CTextStyle m_headerStyle{0};
    kvx::CTextStyle m_countStyle{0};
    kvx::CTextStyle m_totalCountStyle{0};
    kvx::CReportStyle m_reportStyle{0};
};

} // namespace Report
