#include "ZentrelClient/App/PictureSheetSource.h"

#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/ZtImage.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "ZentrelClient/Controllers/BaseFieldController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <algorithm>
#include <vector>

namespace kvx {

CPictureSheetSource::CPictureSheetSource(CZentrelView &view, IXPropEvent *forward)
    : m_view(view)
    , m_forward(forward)
{}

bool CPictureSheetSource::ApplyPropList(CStdPropList *list)
{
    return m_forward && m_forward->ApplyPropList(list);
}

QString CPictureSheetSource::UndoCaption() const
{
    return m_forward ? m_forward->UndoCaption() : QString();
}

CZTField *CPictureSheetSource::Field() const
{
    auto *tool = dynamic_cast<CBaseFieldController *>(m_view.Viewport().GetController());
    if (!tool)
        return nullptr;
    if (CZTField *active = tool->ActiveField(); active && active->IsPicture())
        return active;
    for (CZTField *field : tool->SelectedFields())
        if (field->IsPicture())
            return field;
    return nullptr;
}

int CPictureSheetSource::GetImageSource(SImageSource &source, bool &photo)
{
    photo = false;
    CZTField *field = Field();
    if (!field)
        return kNoSource;
    // A picture field the photo manager fills holds a person's photo.
    XPtr<XChFieldDef> definition;
    std::vector<long> photoFields;
    if (XChField *own = field->GetXField(); own && own->GetFieldDef(&definition) && definition &&
        PhotoManager::GetPhotoManagerGenFields(m_view.GetXChart(), photoFields))
        photo = std::find(photoFields.begin(), photoFields.end(), definition->GetId()) !=
                photoFields.end();
    kvxpu::IPUPicture *picture = field->GetPicture();
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (picture) {
        QString path;
        if (picture->GetPath(path))
            source.name = path;
        source.embedded = picture->GetSourceKind() == psData;
    }
    if (image) {
        double width = 0.0;
        double height = 0.0;
        source.hasPicture = image->getSizeInches(width, height);
        source.width = width;
        source.height = height;
        source.image = image->getGdiImage();
    }
    return kChangeableSource;
}

bool CPictureSheetSource::ChangeImageSource(QWidget *parent)
{
    CZTField *field = Field();
    CZTModel *model = m_view.GetModel();
    return field && model && model->ChangePicture(field, parent);
}

} // namespace kvx
