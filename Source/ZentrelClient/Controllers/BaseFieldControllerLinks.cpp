// The field tools' commands on the active field's picture (Select/Replace Picture) and on its
// link (Edit Hyperlink, Open Hyperlink, Copy Hyperlink).

#include "Corvalin/Styles/PUPicture.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "ZentrelClient/Controllers/BaseFieldController.h"
#include "ZentrelClient/Controllers/ChartLinks.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <memory>

namespace kvx {
namespace {

/// The address the active `field` links to; empty when it is no link field or keeps none.
QString fieldAddress(CZTField *field)
{
    QString address;
    if (field && field->GetXField() && IsLinkField(field->GetXField()))
        GetFieldLink(field->GetXField(), address);
    return address;
}

} // namespace

bool CBaseFieldController::CanEditPicture()
{
    CZTField *field = ActiveField();
    return field && GetModel() && field->IsPicture() && field->GetXField() && !IsReadOnly() &&
           IsChartEditable();
}

bool CBaseFieldController::IsPictureEmpty()
{
    if (!CanEditPicture())
        return false;
    kvxpu::IPUPicture *picture = ActiveField()->GetPicture();
    return !picture || !picture->GetImage();
}

void CBaseFieldController::EditPicture()
{
    XPtr<CZTController> self(this);
    CZTModel *model = GetModel();
    if (model && CanEditPicture())
        model->ChangePicture(ActiveField(), GetView());
}

bool CBaseFieldController::CanOpenHyperlink()
{
    return GetModel() && !fieldAddress(ActiveField()).isEmpty();
}

void CBaseFieldController::OpenHyperlink()
{
    XPtr<CZTController> self(this);
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    const QString address = fieldAddress(ActiveField());
    if (!view || !model || address.isEmpty())
        return;
    CChartLinks::Open(model->GetDocument(), dynamic_cast<CZTView *>(view), view, address,
                      view->Links().GetLinkLauncher());
}

bool CBaseFieldController::CanEditHyperlink()
{
    CZTField *field = ActiveField();
    return field && field->IsLinkField() && GetModel() && !IsReadOnly() && IsChartEditable();
}

void CBaseFieldController::EditHyperlink()
{
    XPtr<CZTController> self(this);
    if (CanEditHyperlink())
        CFieldHyperlink::EditActive(*this);
}

void CBaseFieldController::CopyHyperlink()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString address = fieldAddress(ActiveField());
    if (!clipboard || !GetModel() || address.isEmpty())
        return;
    auto data = std::make_unique<QMimeData>();
    data->setText(address);
    clipboard->setMimeData(data.release());
}

} // namespace kvx
