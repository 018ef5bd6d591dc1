#include "Common/Emf/EmfDib.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfStructs.h"

#include <QtGui/QImage>

#include <cstdlib>
#include <vector>

namespace zt::emf {

void EmfDib::encode(const QImage &image, QByteArray &info, QByteArray &bits)
{
    info.clear();
    bits.clear();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width(), height = rgb.height();
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = uint32_t(stride * height);
    h.biXPelsPerMeter = h.biYPelsPerMeter = 3780;
    EmfOutStream out(info);
    put(out, h);
    bits.resize(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        const uchar *from = rgb.constScanLine(height - 1 - y);
        char *to = bits.data() + stride * y;
        for (int x = 0; x < width; ++x) {
            to[3 * x] = char(from[3 * x + 2]);
            to[3 * x + 1] = char(from[3 * x + 1]);
            to[3 * x + 2] = char(from[3 * x]);
        }
    }
}

QImage EmfDib::decode(QByteArrayView info, QByteArrayView bits)
{
    EmfInStream in(info);
    BITMAPINFOHEADER h;
    if (!get(in, h) || h.biSize < 40 || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return {};
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return {};
    const int64_t width = h.biWidth;
    const int64_t height = std::llabs(int64_t(h.biHeight));
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return {};
    const int64_t stride = (width * bpp + 31) / 32 * 4;
    if (stride * height > bits.size())
        return {};
    std::vector<QRgb> palette;
    if (bpp <= 8) {
        const int64_t colours = h.biClrUsed ? h.biClrUsed : (int64_t(1) << bpp);
        if (colours > (int64_t(1) << bpp))
            return {};
        in.seek(h.biSize);
        for (int64_t i = 0; i < colours; ++i) {
            const uint8_t b = in.u8(), g = in.u8(), r = in.u8();
            in.u8();
            palette.push_back(qRgb(r, g, b));
        }
        if (!in.ok())
            return {};
    }
    QImage out(int(width), int(height), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    const bool bottomUp = h.biHeight > 0;
    for (int64_t y = 0; y < height; ++y) {
        const auto *row =
            reinterpret_cast<const uint8_t *>(bits.data() + stride * (bottomUp ? height - 1 - y : y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(int(y)));
        for (int64_t x = 0; x < width; ++x) {
            if (bpp == 24) {
                to[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else if (bpp == 32) {
                to[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
            } else {
                const int perByte = 8 / bpp;
                const int shift = 8 - bpp * int(x % perByte + 1);
                const size_t index = (row[x / perByte] >> shift) & ((1 << bpp) - 1);
                to[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            }
        }
    }
    return out;
}

} // namespace zt::emf
