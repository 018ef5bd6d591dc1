#include "Panovex/Profile/HtmlFieldValue.h"

#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/Profile/ProfileRow.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtGui/QImage>

namespace kvx {
namespace {

/// The field type of pictures.
constexpr int kPictureFieldType = 5;

} // namespace

CHtmlFieldValue CHtmlFieldValue::Of(const QString &text, const QString &link)
{
    CHtmlFieldValue value;
    value.m_text = text;
    value.m_link = link;
    return value;
}

CHtmlFieldValue CHtmlFieldValue::Read(XChPosition *position, XChFieldDef &definition,
                                      bool &found)
{
    CHtmlFieldValue value;
    const XPtr<XChFieldVal> held = CProfileRow::FieldValue(position, int(definition.GetId()));
    found = bool(held);
    if (!held)
        return value;
    if (definition.FieldType() == kPictureFieldType) {
        auto *element = dynamic_cast<XObject *>(held.Get());
        XVariant shown;
        if (element && element->GetValueWatched(shown) && shown.GetKind() == xvObject) {
            auto *picture = dynamic_cast<kvxpu::IPUPicture *>(shown.GetObject());
            if (picture && picture->GetSourceKind() >= pkFile &&
                picture->GetSourceKind() <= pkHeld) {
                value.m_pictureKind = picture->GetSourceKind();
                picture->GetPath(value.m_pictureName);
                value.m_picture = XPtr<XObj>(static_cast<XObj *>(picture));
            }
        }
        return value;
    }
    value.m_text = CProfileRow::FieldText(position, definition);
    value.m_link = CProfileRow::FieldLink(position, definition, value.m_text).trimmed();
    return value;
}

bool CHtmlFieldValue::WritePicture(const QString &path) const
{
    auto *picture = dynamic_cast<kvxpu::IPUPicture *>(m_picture.Get());
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return false;
    const QImage drawn = image->getGdiImage();
    return !drawn.isNull() && drawn.save(path, "JPG");
}

} // namespace kvx
