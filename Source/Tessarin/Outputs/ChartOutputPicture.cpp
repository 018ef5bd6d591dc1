// The chart saved as a bitmap picture: drawn by QtCanvas at 96 dots per inch (the resolution
// the chart's metafiles are rasterised at), its longer side kept to 2048 pixels, encoded by
// the image library's writer of the picture type and written through a temporary file. A
// failing encoder or write answers false and leaves what was at the path.

#include "Common/Emf/EmfPlayer.h"
#include "ImageHelper/ImgTypes.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Resources/ZTWaitCursor.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
constexpr double pictureDpi = 96.0;
constexpr double pictureLongestSide = 2048.0;
/// The most pixels a thumbnail may have (a picture of 16384 by 16384).
constexpr qint64 pictureMaxThumbnailPixels = qint64(1) << 28;

bool pictureEncodeWithImageLibrary(const QImage &picture, QIODevice &device, int pictureType)
{
    QByteArray format;
    if (!zt::CXImgConverter::getEncoderCLSID(pictureType, format))
        return false;
    QImageWriter writer(&device, format);
    return writer.write(picture);
}

CChartOutput::PictureEncoder g_pictureEncoder = nullptr;

/// Encodes the picture into the file through a temporary file: a failure leaves the old file.
bool pictureSave(const QImage &picture, const QString &path, int pictureType)
{
    CChartOutput::PictureEncoder encoder =
        g_pictureEncoder ? g_pictureEncoder : &pictureEncodeWithImageLibrary;
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly) && encoder(picture, file, pictureType);
    saved = saved && file.commit();
    if (!saved)
        file.cancelWriting();
    return saved;
}
} // namespace

CChartOutput::PictureEncoder CChartOutput::SetPictureEncoder(PictureEncoder encoder)
{
    PictureEncoder old = g_pictureEncoder ? g_pictureEncoder : &pictureEncodeWithImageLibrary;
    g_pictureEncoder = encoder;
    return old;
}

int CChartOutput::PictureTypeOfFileType(int fileType)
{
    switch (fileType) {
    case 261:
        return zt::eImgBmp;
    case 262:
        return zt::eImgGif;
    case 263:
        return zt::eImgTiff;
    case 264:
        return zt::eImgPng;
    default:
        return zt::eImgJpeg;
    }
}

bool CChartOutput::CreatePicture(const QString &path, XChSubChart *subChart, int fileType,
                                 bool background, CTessarinAttr *attributes, CDSize *outSize,
                                 double *outRatio)
{
    if (path.isEmpty() || !subChart)
        return false;
    CZTWaitCursor wait;
    CTessarin chart(subChart, attributes);
    chart.Init();

    QImage picture;
    {
        const bool symbols = chart.IsEnableShowSymbols();
        chart.RemoveViewMargins();
        chart.EnableShowSymbols(false);
        const CDPoint origin = chart.GetOrigin();
        const CDSize size = chart.GetSizeWithMargins();
        const double longest = pictureDpi * std::max(size.cx, size.cy);
        const double scale = longest > pictureLongestSide ? pictureLongestSide / longest : 1.0;
        const int width = std::max(1, int(std::ceil(size.cx * pictureDpi * scale)));
        const int height = std::max(1, int(std::ceil(size.cy * pictureDpi * scale)));

        picture = QImage(width, height, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(pictureDpi / 0.0254));
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
        picture.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(picture);
            chart.InitGraphics(canvas, nullptr, nullptr);
            if (scale < 1.0)
                canvas.setPageScale(scale);
            canvas.setClip(zt::gfx::RectF{origin.x, origin.y, size.cx, size.cy},
                           zt::gfx::CombineMode::Intersect);
            CViewInfo viewInfo(1.0);
            viewInfo.m_dcMetafile = true;
            viewInfo.m_enableBackground = background;
            chart.Render(&canvas, &viewInfo);
            CChartOutputScope::FillCornerMarks(
                canvas, CDRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy), 0.001);
        }
        chart.EnableShowSymbols(symbols);
        chart.RestoreViewMargins();
    }

    const bool saved = pictureSave(picture, path, PictureTypeOfFileType(fileType));

    if (outSize)
        *outSize = chart.GetSizeWithMargins();
    if (outRatio)
        *outRatio = chart.GetBoxRatio(false);
    return saved;
}

bool CChartOutput::SavePicture(const QString &path, int width, int height, int pictureType)
{
    if (path.isEmpty() || width <= 0 || height <= 0 ||
        qint64(width) * height > pictureMaxThumbnailPixels)
        return false;
    const CEnhMetaFileHandle metafile = RenderToMetaFile(true, EEmfType::EmfOnly, false, false);
    if (metafile.IsNull())
        return false;
    // The thumbnail: the whole metafile stretched to the size, on white.
    QImage thumbnail(width, height, QImage::Format_ARGB32);
    thumbnail.fill(Qt::white);
    {
        QPainter painter(&thumbnail);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!zt::emf::EmfPlayer::play(metafile.Bytes(), painter, QRectF(0, 0, width, height)).ok())
            return false;
    }
    return pictureSave(thumbnail, path, pictureType);
}

} // namespace kvx
