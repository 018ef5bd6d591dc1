#include "ZentrelClient/Frame/Ribbon/LoadedTemplateBit.h"

#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Outputs/ChartPreviews.h"
#include "Tessarin/Outputs/ZTBitmap.h"
#include "Tessarin/Outputs/ZTPicture.h"
#include "ZentrelClient/Frame/Ribbon/LoadedTemplateList.h"

namespace kvx::nmUtils::Load {
namespace {

/// The thumbnail is drawn this many times larger than it shows.
constexpr int kDrawnScale = 4;

} // namespace

CLoadedTemplateBit::CLoadedTemplateBit(const QString &path, const CLoadedTemplateList &list,
                                       XIFHolder *host)
    : m_path(path)
    , m_list(list)
{
    if (!host)
        return;
    const QSize shown = list.ThumbnailSize();
    const std::unique_ptr<CZTBitmap> drawn = CChartPreviews::createThumbnail(
        host, path, list.TemplateType(),
        zt::platform::Size{shown.width() * kDrawnScale, shown.height() * kDrawnScale}, false,
        nullptr);
    if (!drawn || drawn->IsNull())
        return;
    QImage image = drawn->GetImage()
                       .scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    // White is the picture's background: it takes the gallery's own.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu)
                line[x] = qRgba(255, 255, 255, 0);
    }
    m_thumbnail = image;
}

} // namespace kvx::nmUtils::Load
