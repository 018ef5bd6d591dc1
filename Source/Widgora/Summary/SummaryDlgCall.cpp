// Opening the summary settings dialog on the project's summary, or on a new one, and saving
// the edited copy after OK.

#include "Widgora/Summary/SummaryDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/Texts/SummaryDlgTexts.h"

namespace kvx {

bool DoCallSummaryDlg(XProject *project, XChSummary *summary, QWidget *parent)
{
    if (!project)
        return false;
    XPtr<XSummary> copy;
    if (summary)
        copy = XSummary::Load(summary);
    else
        copy = XPtr<XSummary>(new XSummary(
            nmSummaryDlgText::summaryDlgString(nmSummaryDlgText::kNewSummaryName), project));
    if (!copy)
        return false;
    CSummaryDlg dialog(project, copy.Get(), parent);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    // A new summary given no row is none.
    if (!summary && copy->Items().empty())
        return false;
    copy->SetModified();
    return copy->Save(project);
}

} // namespace kvx
