#pragma once
// CReportWizardDialogs: the report dialogs of the running program: the report settings sheet
// over a report's edit copy. The manage dialog is not part of the program yet, so the Reports
// panel keeps Manage Reports disabled and its answer here is never asked for.

#include "ZentrelClient/Frame/ReportDialogs.h"

namespace kvx {

class CReportWizardDialogs final : public IReportDialogs
{
public:
    bool RunReportWizard(CReportWrap &wrap, XChart *chart, IConstantEdit *constants,
                         QWidget *parent) override;
    void RunManageDialog(XReportsHolder &, XProject *, IConstantEdit *, QWidget *) override {}
};

} // namespace kvx
