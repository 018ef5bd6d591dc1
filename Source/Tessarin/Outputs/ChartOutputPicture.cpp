// The chart saved as a bitmap picture: encoded by the image library's writer of the picture
// type and written through a temporary file. A failing encoder or write answers false and
// leaves what was at the path. The picture of a sub-chart drawn by a chart of its own is made
// with the chart (TessarinPicture.cpp).

#include "Common/Emf/EmfPlayer.h"
#include "ImageHelper/ImgTypes.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"

#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace kvx {

namespace {
/// The most pixels a thumbnail may have (a picture of 16384 by 16384).
constexpr qint64 pictureMaxThumbnailPixels = qint64(1) << 28;

/// The picture in exactly its type's format: a type without a writer is a failure, never
/// another format under its name.
bool pictureEncodeWithImageLibrary(const QImage &picture, QIODevice &device, int pictureType)
{
    return zt::CXImgConverter::encodeAs(picture, device, pictureType);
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

bool CChartOutput::savePictureFile(const QImage &picture, const QString &path, int pictureType)
{
    return pictureSave(picture, path, pictureType);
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
