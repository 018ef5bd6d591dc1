#include "ZentrelClient/App/CondFormatHlper.h"

#include "Platform/Prompter/Prompter.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/App/CondFormDlg.h"
#include "ZentrelClient/Model/CondCatcher.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/CondFormatTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CCondFormatHlper::CCondFormatHlper(CZentrelView *view, ICondCatcher *catcher)
    : m_view(view)
    , m_catcher(catcher)
{}

int CCondFormatHlper::RunDialog(QWidget *parent)
{
    CCondFormDlg dialog(parent, m_view, m_catcher);
    return zt::platform::prompter().RunModal(&dialog) == 1 ? 1 : 2;
}

bool CCondFormatHlper::ApplyChanges()
{
    CZTModel *model = m_view ? m_view->GetModel() : nullptr;
    if (!model || !m_catcher)
        return false;
    CZTViewUpdator updator(m_view);
    CZTTransaction step(model, condFormatString(nmCondFormatText::kStepName), m_view);
    // A part that could not be written takes the whole step back: the chart stays as it was.
    if (!m_catcher->Apply()) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
