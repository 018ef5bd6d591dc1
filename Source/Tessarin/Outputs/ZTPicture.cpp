#include "Tessarin/Outputs/ZTPicture.h"

#include "ImageHelper/ImgTypes.h"

#include <QtCore/QByteArray>

namespace kvx {

std::unique_ptr<CZTPicture> CZTPicture::FromBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    QImage image = zt::g_fnDecodePicture(bytes);
    if (image.isNull())
        return nullptr;
    return std::make_unique<CZTPicture>(std::move(image));
}

} // namespace kvx
