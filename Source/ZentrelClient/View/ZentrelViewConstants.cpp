// The main chart view as the constants, criteria and formula editors reach it (their changes
// are steps of the document's chart model), as dialogs show their hints in the status bar, and
// as a picture dialog puts a picture into a box's picture field.

#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "ZentrelClient/Model/ConstantEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CConstantEditStep *CZentrelView::beginEdit(const QString &label)
{
    if (!m_pModel || !m_pModel->GetProject() || m_pModel->IsReadOnly())
        return nullptr;
    return new CConstantEditStep(*m_pModel, label);
}

bool CZentrelView::getConstants(XPtr<XIterator> *out)
{
    CZTView::getConstants(out);
    return m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly();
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

int CZentrelView::ReplacePicture(CZTField *field, const XVariant &picture)
{
    XChField *shown = field ? field->GetXField() : nullptr;
    if (!m_pModel || !shown || shown->GetType() != CZTField::ftPicture)
        return 0;
    CZTTransaction step(m_pModel, clientString(nmModelStepText::kChangePicture), this);
    // The hint of a change after which the boxes are laid out anew.
    constexpr int kPictureRelayoutHint = 6;
    if (!m_pModel->ChangeContents(picture, shown, kPictureRelayoutHint, this)) {
        step.Cancel();
        return 0;
    }
    return IsFailureCode(step.End()) ? 0 : 1;
}

} // namespace kvx
