#include "Corvalin/Boundary/DownloadSettings.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QByteArray>

namespace kvx {

void ApplyDownloadSettings(CProject &project)
{
    zt::IZtImgMgr *manager = project.GetImageMgr();
    if (!manager)
        return;
    CProjectParameters &parameters = project.Parameters();
    XVariant value;
    if (parameters.GetParamValue(paramDownloadPicture, -1, value) && value.GetKind() == xvBytes) {
        const QByteArray picture(reinterpret_cast<const char *>(value.GetBytes()),
                                 static_cast<qsizetype>(value.GetBytesLength()));
        manager->setDefaultPicture(picture, 0);
        manager->setDefaultPicture(picture, 1);
    }
    value = XVariant();
    if (parameters.GetParamValue(paramDownloadWaitTicks, -1, value) && value.GetKind() == xvInt)
        manager->setWaitTicks(value.GetInt());
    value = XVariant();
    if (parameters.GetParamValue(paramDownloadCookies, -1, value) && value.GetKind() == xvText)
        manager->setCookies(value.GetText());
}

} // namespace kvx
