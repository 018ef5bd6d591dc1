// The report settings sheet as the holders' report dialog, registered when the library loads.

#include "Platform/Prompter/Prompter.h"
#include "Widgora/Holders/HolderFaces.h"
#include "Widgora/ReportWizard/ReportWizard.h"

#include <QtWidgets/QDialog>

namespace kvx {
namespace {

class CReportWizardFace final : public IReportWizardFace
{
public:
    bool RunReportWizard(CReportWrap &report, XChart *chart, IConstantEdit *constants,
                         QWidget *parent) override
    {
        if (!chart)
            return false;
        CReportWizard sheet(report, chart, constants, parent, 0);
        return zt::platform::prompter().RunModal(&sheet) == QDialog::Accepted;
    }
};

CReportWizardFace &reportWizardFace()
{
    static CReportWizardFace face;
    return face;
}

[[maybe_unused]] const bool reportWizardFaceRegistered =
    (SetReportWizardFace(&reportWizardFace()), true);

} // namespace
} // namespace kvx
