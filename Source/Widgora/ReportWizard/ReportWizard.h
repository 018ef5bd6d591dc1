#pragma once
// CReportWizard: the modal sheet "Report Settings" in which a user defines or changes one
// report of a chart. It works on the caller's edit copy of the report (the caller owns it,
// checks the name after OK and stores the copy; Cancel leaves it to be dropped). Its pages, in
// their order: Select Fields, Grouping, Sorting, Criteria, Report Summary (only when the
// report shows summaries only or the project has a money or amount field), Format and Range.
// The button row holds Constants (the chart's constants, any open cell editor closed first),
// OK (enabled only while the report has a column or a group) and Cancel. While it is open it
// watches the application's changes: a field type changed in the report's project retypes the
// fields inside the report's criteria (as a copy of their own), and the Criteria page shows
// them again.

#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>

namespace kvx {

class CReportPage;
class CReportWrap;
class CRepExpressionPg;
class CRepFontTreePg;
class CRepGroupPg;
class CRepRangePg;
class CRepSortPg;
class CRepSelFieldsPg;
class CRepSummaryPg;
class IConstantEdit;
class XChart;
class XProject;

class CReportWizard : public CExtHelpPropertySheet, public INotifyElement
{
public:
    static constexpr unsigned kConstantsId = 5602;
    static constexpr const char *kPlacement = "ReportWizard";

    /// The sheet over `report` for `chart` (required); `constants` is the chart's constants
    /// editor (may be null: Constants shows nothing).
    CReportWizard(CReportWrap &report, XChart *chart, IConstantEdit *constants, QWidget *parent,
                  unsigned firstPage = 0);
    ~CReportWizard() override;

    void EnableFinish(bool enable);
    void GetButtons(std::vector<ButtonInfo> &buttons) override;
    /// Closes an open cell editor of the sheet, then shows the chart's constants.
    void OnCallConstants();
    /// A change of the application: field type changes of the report's project reach the
    /// report's criteria; any other change is none of the sheet's business.
    void OnItemsChanged(XUpdator *updator) override;

    /// Whether the sheet adds the Report Summary page for `report` of `project`.
    static bool HasSummaryPage(const CReportWrap &report, XProject *project);

    CRepSelFieldsPg *SelectFieldsPage() const { return m_select.get(); }
    CRepGroupPg *GroupPage() const { return m_group.get(); }
    CRepSummaryPg *SummaryPage() const { return m_summary.get(); }
    CRepSortPg *SortPage() const { return m_sort.get(); }
    CRepExpressionPg *CriteriaPage() const { return m_criteria.get(); }
    CRepRangePg *RangePage() const { return m_range.get(); }
    CRepFontTreePg *FormatPage() const { return m_format.get(); }
    CReportWrap &Report() const { return m_report; }

protected:
    void OnInitDialog() override;

private:
    void CloseCellEditors();

    CReportWrap &m_report;
    XPtr<XChart> m_chart;
    XProject *m_project = nullptr;
    IConstantEdit *m_constants;
    std::unique_ptr<CRepSelFieldsPg> m_select;
    std::unique_ptr<CRepGroupPg> m_group;
    std::unique_ptr<CRepExpressionPg> m_criteria;
    std::unique_ptr<CRepSortPg> m_sort;
    std::unique_ptr<CRepRangePg> m_range;
    std::unique_ptr<CRepFontTreePg> m_format;
    std::unique_ptr<CRepSummaryPg> m_summary;
};

} // namespace kvx
