#include "GifWriter.h"

#include <QtCore/QIODevice>

#include <gif_lib.h>

#include <vector>

namespace zt {

namespace {

constexpr int gifMaxSide = 65535;

int gifDeviceWrite(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *device = static_cast<QIODevice *>(gif->UserData);
    const qint64 written = device->write(reinterpret_cast<const char *>(bytes), length);
    return written == length ? length : 0;
}

/// The bits of the smallest colour table holding `colours` entries (GIF tables have 2 to 256
/// entries, a power of two).
int gifTableBits(int colours)
{
    int bits = 1;
    while ((1 << bits) < colours && bits < 8)
        ++bits;
    return bits;
}

} // namespace

bool CGifWriter::write(const QImage &picture, QIODevice &device)
{
    if (picture.isNull() || picture.width() > gifMaxSide || picture.height() > gifMaxSide)
        return false;
    QImage indexed = picture.format() == QImage::Format_Indexed8
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    if (indexed.isNull())
        return false;
    const QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > 256)
        return false;
    const int bits = gifTableBits(int(table.size()));
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < table.size(); ++i)
        colours[std::size_t(i)] = GifColorType{GifByteType(qRed(table[i])),
                                               GifByteType(qGreen(table[i])),
                                               GifByteType(qBlue(table[i]))};

    int error = 0;
    GifFileType *gif = EGifOpen(&device, &gifDeviceWrite, &error);
    if (!gif)
        return false;
    EGifSetGifVersion(gif, true);
    ColorMapObject *map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) ==
                         GIF_OK;
    GifFreeMapObject(map);
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) ==
                   GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_OK;
    // Closing writes the trailer and frees the handle, also after a failure.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return ok && closed;
}

} // namespace zt
