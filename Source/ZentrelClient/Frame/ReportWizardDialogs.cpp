#include "ZentrelClient/Frame/ReportWizardDialogs.h"

#include "Platform/Prompter/Prompter.h"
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

} // namespace kvx
