#include "Widgora/ReportWizard/RepLaterPg.h"

#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CRepLaterPg::CRepLaterPg(unsigned templateId, const QString &title, CReportWrap &report)
    : CReportPage(templateId, title, report)
{
    SetTemplate(QSize(300, 200), title);
}

bool CRepLaterPg::InitControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(nmReportWizardText::reportWizardString(
                                     nmReportWizardText::kLaterPage),
                                 this));
    layout->addStretch(1);
    return true;
}

} // namespace kvx
