// The thumbnails of chart and template files for the template lists and galleries: the
// preview a file stores (or a picture the caller has) drawn on the host's template background.

#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Outputs/ChartPreviews.h"
#include "Tessarin/Outputs/ThumbnailFit.h"
#include "Tessarin/Outputs/ZTBitmap.h"
#include "Tessarin/Outputs/ZTPicture.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

#include <new>
#include <string>

namespace kvx {

namespace {

/// The template type a file's information record gives: the high half of the file-type word
/// for a template file type (its low half, signed, above 0 and leaving 2 divided by 4), else -1.
int chartThumbnailsTemplateType(const CProjectFileInfo &info)
{
    const auto fileType = std::int16_t(std::uint32_t(info.version) & 0xFFFF);
    if (fileType > 0 && fileType % 4 == 2)
        return std::int16_t(std::uint32_t(info.version) >> 16);
    return -1;
}

/// Fills `info` with the preview of the file at `path`: from the opened file for a template of
/// type 2 opened on request, else from what the file tells without opening it.
bool chartThumbnailsFileInfo(XIFHolder *host, const QString &path, int templateType, bool open,
                             CProjectFileInfo &info)
{
    const std::wstring file = path.toStdWString();
    if (templateType == 2 && open) {
        XChartApp *app = host ? host->getApp() : nullptr;
        XProject *opened = nullptr;
        if (!app ||
            !IsResultSuccess(XOpenProjectFile(&opened, app, file.c_str(), 0, templateType)) ||
            !opened)
            return false;
        auto *own = dynamic_cast<CProject *>(opened->AsDataUnknown());
        if (own) {
            own->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
            own->ClearHistory(true, true);
        }
        opened->Release();
        return own != nullptr;
    }
    return XGetProjectFileInfo(&info, file.c_str(), CProjectFileInfo::frPreview) == 0;
}

QColor chartThumbnailsColor(std::uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

/// The picture drawn at `place` into a new bitmap of `size` on `background`.
std::unique_ptr<CZTBitmap> chartThumbnailsDraw(const CZTPicture &picture,
                                               const CThumbnailFit::SPlacement &place,
                                               zt::platform::Size size, std::uint32_t colorRef)
{
    const QColor background = chartThumbnailsColor(colorRef);
    QImage scaled(place.width, place.height, QImage::Format_RGB32);
    auto result = std::make_unique<CZTBitmap>(size.cx, size.cy, colorRef);
    if (scaled.isNull() || result->IsNull())
        return nullptr;
    scaled.fill(background);
    {
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, place.width, place.height), picture.GetImage());
    }
    {
        QPainter painter(&result->Image());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPoint(place.x, place.y), scaled);
        if (place.framed) {
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(place.x, place.y, place.width - 1, place.height - 1);
        }
    }
    return result;
}

} // namespace

std::unique_ptr<CZTBitmap> CChartPreviews::createThumbnail(XIFHolder *host, const QString &path,
                                                           int templateType,
                                                           zt::platform::Size size, bool open,
                                                           std::unique_ptr<CZTPicture> picture)
{
    const int compared = templateType == 3 ? 0 : templateType;
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (picture) {
        pictureWidth = picture->GetWidth();
        pictureHeight = picture->GetHeight();
    } else {
        CProjectFileInfo info;
        if (!chartThumbnailsFileInfo(host, path, compared, open, info))
            return nullptr;
        auto *stored = dynamic_cast<CPreviewImage *>(info.preview.picture.Get());
        if (chartThumbnailsTemplateType(info) != compared || !stored)
            return nullptr;
        pictureWidth = info.preview.width;
        pictureHeight = info.preview.height;
        // A stored preview without a size gives no proportions; one that cannot be read, no
        // picture.
        if (pictureWidth <= 0 || pictureHeight <= 0)
            return nullptr;
        picture = CZTPicture::FromBytes(stored->Data());
        if (!picture)
            return nullptr;
    }

    CThumbnailFit::SPlacement place;
    if (!CThumbnailFit::FitThumbnail(pictureWidth, pictureHeight, templateType, size.cx, size.cy,
                                     place))
        return nullptr;
    XBacking *backing = host ? host->getBacking() : nullptr;
    const std::uint32_t background = backing ? backing->GetTemplatesBkColor() : 0xFFFFFF;

    // Out of memory on the way, the thumbnail is given up.
    try {
        return chartThumbnailsDraw(*picture, place, size, background);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace kvx
