// The previews of box designs and sub-charts that the host hands out, and the sample of a box
// design drawn for design pickers. A preview is recorded as an enhanced metafile first; the
// old-format metafile made from it is the answer when the caller's buffer holds it, else the
// 8-bit bitmap file drawn from the same recording. A sub-chart showing more boxes than that
// metafile could hold is drawn straight into the bitmap, without a recording.

#include "Tessarin/Outputs/ChartPreviews.h"

#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfToWmf.h"
#include "ImageHelper/ImgTypes.h"
#include "Platform/Canvas/GdiDc.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxPreview.h"
#include "Tessarin/Outputs/PreviewBitmapFile.h"
#include "Tessarin/Outputs/PreviewMetafile.h"
#include "Tessarin/Outputs/ThumbnailFit.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>
#include <cstring>

namespace kvx {

namespace {

/// The sample position a box design presents for drawing; null without one.
XPtr<XChPosition> chartPreviewsSample(XChBoxDesign *design)
{
    XPtr<XChPosition> position;
    if (!design || !design->AsPosition(&position))
        return {};
    return position;
}

/// What a preview's subject is drawn from: a box design's sample or a whole sub-chart (drawn
/// straight as a picture of `width` × `height` fitted when its old-format metafile could not
/// fit `mostMetafileBytes`); empty for any other object.
CPreviewMetafile::SSubChartPreview chartPreviewsDrawing(XObj *object, long mostMetafileBytes,
                                                        int width, int height)
{
    if (auto *design = dynamic_cast<XChBoxDesign *>(object)) {
        const XPtr<XChPosition> sample = chartPreviewsSample(design);
        return {sample ? CPreviewMetafile::RecordBox(sample.Get()) : QByteArray(), {}};
    }
    if (auto *subChart = dynamic_cast<XChSubChart *>(object))
        return CPreviewMetafile::PreviewSubChart(subChart, mostMetafileBytes, width, height);
    return {};
}

/// `file` into the caller's buffer of `bufferSize`; false, leaving it, when it does not fit.
bool chartPreviewsPut(const QByteArray &file, void *buffer, long &bufferSize)
{
    if (file.isEmpty() || long(file.size()) > bufferSize)
        return false;
    std::memcpy(buffer, file.constData(), std::size_t(file.size()));
    bufferSize = long(file.size());
    return true;
}

/// The recording drawn over white into a picture of `width` × `height`.
QImage chartPreviewsRaster(const zt::emf::EmfReadResult &recording, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    zt::emf::EmfPlayer::play(recording, painter, QRectF(0, 0, width, height));
    return image;
}

} // namespace

zt::EImgType CChartPreviews::createPreview(void *buffer, long &bufferSize, int &width, int &height,
                                           XObj *object)
{
    if (!object || !buffer || bufferSize < 0)
        return zt::eImgUnknown;
    // A sub-chart too big for the old-format metafile in the caller's buffer is drawn
    // straight at the bitmap's size; else the recording is read once: its size, the
    // old-format metafile and the bitmap all come from the one reading.
    const CPreviewMetafile::SSubChartPreview drawing =
        chartPreviewsDrawing(object, bufferSize, width, height);
    if (!drawing.picture.isNull()) {
        if (!chartPreviewsPut(CPreviewBitmapFile::Encode(drawing.picture), buffer, bufferSize))
            return zt::eImgUnknown;
        width = drawing.picture.width();
        height = drawing.picture.height();
        return zt::eImgBmp;
    }
    const QByteArray &bytes = drawing.recording;
    if (bytes.isEmpty())
        return zt::eImgUnknown;
    const zt::emf::EmfReadResult recording = zt::emf::EmfReader::read(bytes);
    int metafileWidth = 0;
    int metafileHeight = 0;
    // A recording of no area (an empty box, an empty chart) has no proportions to keep.
    if (!CPreviewMetafile::PixelSize(recording, metafileWidth, metafileHeight))
        return zt::eImgUnknown;
    // Into a given buffer, the old-format metafile is made only while it still fits: a larger
    // one (a big chart's) would be thrown away for the bitmap.
    const QByteArray metafile =
        zt::emf::EmfToWmf::convert(recording, {}, bufferSize > 0 ? qsizetype(bufferSize) : -1);
    const long need = long(metafile.size());

    if (bufferSize == 0) {
        if (need == 0)
            return zt::eImgUnknown;
        void *made = std::malloc(std::size_t(need));
        if (!made)
            return zt::eImgUnknown;
        *static_cast<void **>(buffer) = made;
        buffer = made;
        bufferSize = need;
    }
    if (need > 0 && bufferSize >= need) {
        std::memcpy(buffer, metafile.constData(), std::size_t(need));
        bufferSize = need;
        width = metafileWidth;
        height = metafileHeight;
        return zt::eImgWmf;
    }

    int bitmapWidth = width;
    int bitmapHeight = height;
    if (!CThumbnailFit::FitPreviewBitmap(metafileWidth, metafileHeight, bitmapWidth, bitmapHeight))
        return zt::eImgUnknown;
    const long fileSize = CPreviewBitmapFile::FileSize(bitmapWidth, bitmapHeight);
    if (bufferSize < fileSize)
        return zt::eImgUnknown;
    const QByteArray file =
        CPreviewBitmapFile::Encode(chartPreviewsRaster(recording, bitmapWidth, bitmapHeight));
    if (long(file.size()) != fileSize || !chartPreviewsPut(file, buffer, bufferSize))
        return zt::eImgUnknown;
    width = bitmapWidth;
    height = bitmapHeight;
    return zt::eImgBmp;
}

void CChartPreviews::DrawBoxDesign(zt::gfx::GdiDc &dc, const zt::platform::Rect &rect,
                                   XChBoxDesign *design)
{
    const XPtr<XChPosition> sample = chartPreviewsSample(design);
    if (!sample)
        return;
    CZTBox box(nullptr, nullptr, sample.Get(), sample->GetLevel());
    box.SetTemporary(true);
    box.Layout(nullptr);
    CZTBoxPreview::DrawPreview(dc, rect, box);
}

} // namespace kvx
