// The main chart view as the constants, criteria and formula editors reach it (their changes
// are steps of the document's chart model), and as dialogs show their hints in the status bar.

#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Model/ConstantEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CConstantEditStep *CZentrelView::beginEdit(const QString &label)
{
    if (!m_pModel || !m_pModel->GetProject() || m_pModel->IsReadOnly())
        return nullptr;
    return new CConstantEditStep(*m_pModel, label);
}

void CZentrelView::setConstant(XChConstant *constant, const QString *name, XVariant value,
                               int type)
{
    if (m_pModel && getXProject())
        CConstantEditStep::Apply(*m_pModel, constant, name, value, type);
}

void CZentrelView::endEdit(CConstantEditStep *step)
{
    delete step;
}

void CZentrelView::DrawStatusString(const QString &text)
{
    // The application's main window, when it is the program's main frame.
    auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
    if (auto *frame = app ? dynamic_cast<CMainFrameBase *>(app->GetMainWnd()) : nullptr)
        frame->SetStatusBarText(&text, true);
}

} // namespace kvx
