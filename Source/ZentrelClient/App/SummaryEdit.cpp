#include "ZentrelClient/App/SummaryEdit.h"

#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/Summary/SummaryDlg.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/SummaryEditTexts.h"

namespace kvx {

bool CSummaryEdit::EditSummary(XProject *project, XChSummary *summary)
{
    if (!project || !m_models.ActiveModel())
        return false;
    CZTModel *model = m_models.ModelOfProject(project);
    if (!model || model->GetProject() != project || !CChartEditStep::Editable(*model))
        return false;
    // A summary of another project, or one deleted, is not edited.
    if (auto *element = summary ? dynamic_cast<XObject *>(static_cast<XObj *>(summary)) : nullptr;
        summary && (!element || element->IsDeleted() || element->GetProject() != project))
        return false;
    CZTTransaction step(model, summaryEditString(nmSummaryEditText::kEditSummaryStep));
    if (!DoCallSummaryDlg(project, summary, m_parent ? m_parent() : nullptr)) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End(1));
}

} // namespace kvx
