#include "ZentrelClient/Frame/ReportWizardDialogs.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "Widgora/Manage/ManageDialog.h"
#include "Widgora/ReportWizard/ReportWizard.h"

namespace kvx {

bool CReportWizardDialogs::RunReportWizard(CReportWrap &wrap, XChart *chart,
                                           IConstantEdit *constants, QWidget *parent)
{
    if (!chart)
        return false;
    CReportWizard sheet(wrap, chart, constants, parent, 0);
    return zt::platform::prompter().RunModal(&sheet) == QDialog::Accepted;
}

void CReportWizardDialogs::RunManageDialog(XReportsHolder &holder, XProject *project,
                                           IApplyer *applyer, IConstantEdit *constants,
                                           QWidget *parent)
{
    CManageDialog dialog(CManageDialog::dtReports, &holder, applyer, project, true, constants,
                         parent);
    zt::platform::prompter().RunModal(&dialog);
}

} // namespace kvx
