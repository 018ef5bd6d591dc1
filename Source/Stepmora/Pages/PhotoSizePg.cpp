#include "Stepmora/Pages/PhotoSizePg.h"

#include "Stepmora/Texts/PicturePageTexts.h"

namespace kvx::PhotoManager {

CPhotoSizePg::CPhotoSizePg(XProperty *property)
    : CXPicture7Pg(property)
{
    setObjectName(QStringLiteral("photoSizePage"));
    const QString title = nmPicturePageText::picturePageString(nmPicturePageText::kPhotoSizePage);
    SetTemplate(QSize(260, 200), title);
    SetTitle(title);
}

CPhotoSizePg::~CPhotoSizePg() = default;

} // namespace kvx::PhotoManager
