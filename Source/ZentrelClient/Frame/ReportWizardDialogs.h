#pragma once
// CReportWizardDialogs: the report dialogs of the running program: the report settings sheet
// over a report's edit copy, and the manage dialog over the copies of every report (the
// Reports panel's Manage Reports), each change one step of the manager's applyer.

#include "ZentrelClient/Frame/ReportDialogs.h"

namespace kvx {

class CReportWizardDialogs final : public IReportDialogs
{
public:
    bool RunReportWizard(CReportWrap &wrap, XChart *chart, IConstantEdit *constants,
                         QWidget *parent) override;
    void RunManageDialog(XReportsHolder &holder, XProject *project, IApplyer *applyer,
                         IConstantEdit *constants, QWidget *parent) override;
};

} // namespace kvx
