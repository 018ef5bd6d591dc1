#include "Marquelle/Writer/PhotoRecord.h"

#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/ImgPlacement.h"
#include "ImageHelper/ZtImage.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopPhotoInfo::ChCopPhotoInfo(const kvx::CPictureStyle &style, kvxpu::IPUPicture *picture)
    : m_noAspectRatio((style.m_picture & kvx::CPictureStyle::bitStretched) != 0)
    , m_alignment(std::int32_t(style.m_picture & 6u))
    , m_width(style.m_sizeX)
    , m_height(style.m_sizeY)
{
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!image) {
        // A scale has no size without a picture to scale: the look names none (the reader
        // keeps the place the field is given), where the scale would be read as inches.
        if (style.m_picture & kvx::CPictureStyle::bitScaleMode)
            m_width = m_height = 0.0;
        return;
    }
    zt::ImgStyleView view;
    view.options = style.m_picture;
    view.width = style.m_sizeX;
    view.height = style.m_sizeY;
    view.background = style.m_color;
    image->getStyleSize(view, m_width, m_height);
}

bool ChCopPhotoInfo::IsEqual(const ChCop &other) const
{
    const auto *photo = dynamic_cast<const ChCopPhotoInfo *>(&other);
    return photo && photo->m_noAspectRatio == m_noAspectRatio &&
           photo->m_alignment == m_alignment && kvx::NearlyEqual(photo->m_width, m_width) &&
           kvx::NearlyEqual(photo->m_height, m_height);
}

std::size_t ChCopPhotoInfo::ExactHash() const
{
    return std::size_t(m_alignment) * 2 + std::size_t(m_noAspectRatio);
}

bool ChCopPhotoInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    using ZTML::CValueForms;
    xmlNodePtr item = BeginItem(writer, list, indent, "photoInfo");
    const QString align = m_alignment == 0   ? QStringLiteral("left")
                          : m_alignment == 2 ? QStringLiteral("right")
                                             : QStringLiteral("center");
    if (!item || !writer.SetAttribute(item, "align", align) ||
        !writer.SetAttribute(item, "retainAspectRatio", CValueForms::FormatBoolean(!m_noAspectRatio)))
        return false;
    xmlNodePtr size = writer.CreateElement("targetSize");
    return writer.AppendChild(item, size) &&
           writer.SetAttribute(size, "cx", CValueForms::FormatReal(float(m_width))) &&
           writer.SetAttribute(size, "cy", CValueForms::FormatReal(float(m_height)));
}

} // namespace ZT4_WRITE
