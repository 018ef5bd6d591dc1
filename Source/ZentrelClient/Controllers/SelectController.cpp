#include "ZentrelClient/Controllers/SelectController.h"

#include "Corvalin/Styles/PUPicture.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Smorvale/Model/XObj.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Controllers/ChartLinks.h"
#include "ZentrelClient/Controllers/SelectControllerLinks.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace kvx {

CSelectController::CSelectController() = default;

CSelectController::~CSelectController() = default;

bool CSelectController::HandleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // The move only matters while the left button holds a press.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton) && m_press != EPress::None)
            ForgetPress();
        break;
    }
    case QEvent::KeyPress:
        m_keyRepeat = std::max(1, static_cast<QKeyEvent *>(event)->count());
        break;
    default:
        break;
    }
    return CSelController::HandleEvent(event);
}

bool CSelectController::CanEnterMRBChild()
{
    // A multi-record box selected with its records has its last record active.
    return !IsReadOnly() &&
           CSelectControllerBoxes::IsMultiRecord(CSelectControllerBoxes::BoxOf(GetActiveElement()));
}

bool CSelectController::CanEditPicture()
{
    return CSelectControllerBoxes::HasPictureField(GetActiveElement());
}

bool CSelectController::IsPictureEmpty()
{
    auto *field = dynamic_cast<CZTField *>(
        CSelectControllerBoxes::FirstPictureField(GetActiveElement()));
    kvxpu::IPUPicture *picture = field ? field->GetPicture() : nullptr;
    return field && (!picture || !picture->GetImage());
}

void CSelectController::EditPicture()
{
    XPtr<CZTController> self(this);
    CZTModel *model = GetModel();
    CZTElement *field = CSelectControllerBoxes::FirstPictureField(GetActiveElement());
    if (model && field && !IsReadOnly() && IsChartEditable())
        model->ChangePicture(field, GetView());
}

CZTElement *CSelectController::Find(XObj *object) const
{
    return CSelectControllerBoxes::Find(GetChart(), object);
}

void CSelectController::ForgetPress()
{
    m_press = EPress::None;
    m_pressObject.Release();
    m_pressPart.Release();
    m_pressCode = 0;
    m_pressOnField = false;
    m_pressPicture = false;
    m_wasSelected = false;
    m_bPendingClick = false;
}

void CSelectController::OpenLink(const QString &link)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    CZTModel *model = GetModel();
    CChartLinks::Open(model ? model->GetDocument() : nullptr, dynamic_cast<CZTView *>(view), view,
                      link, view->Links().GetLinkLauncher());
}

} // namespace kvx
