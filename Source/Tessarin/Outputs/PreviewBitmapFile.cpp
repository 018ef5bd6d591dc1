#include "Tessarin/Outputs/PreviewBitmapFile.h"

#include <QtGui/QImage>

namespace kvx {

namespace {

constexpr int previewBitmapPaletteSize = 256;
constexpr int previewBitmapCubeSize = 216;
constexpr int previewBitmapCubeStep = 51;

void previewBitmapPut16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void previewBitmapPut32(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

int previewBitmapCubeLevel(int channel)
{
    return (channel + previewBitmapCubeStep / 2) / previewBitmapCubeStep;
}

} // namespace

std::uint8_t CPreviewBitmapFile::PaletteIndex(std::uint32_t argb)
{
    const int red = int((argb >> 16) & 0xFF);
    const int green = int((argb >> 8) & 0xFF);
    const int blue = int(argb & 0xFF);
    if (red == green && green == blue && red >= previewBitmapCubeSize)
        return std::uint8_t(red);
    return std::uint8_t(36 * previewBitmapCubeLevel(red) + 6 * previewBitmapCubeLevel(blue) +
                        previewBitmapCubeLevel(green));
}

QByteArray CPreviewBitmapFile::Encode(const QImage &pixels)
{
    if (pixels.isNull() || pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    const QImage image = pixels.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const long rowSize = RowSize(width);
    const long fileSize = FileSize(width, height);

    QByteArray out;
    out.reserve(int(fileSize));
    previewBitmapPut16(out, 19778); // "BM"
    previewBitmapPut32(out, std::uint32_t(fileSize));
    previewBitmapPut16(out, 0);
    previewBitmapPut16(out, 0);
    previewBitmapPut32(out, std::uint32_t(kBitsOffset));

    previewBitmapPut32(out, 40);
    previewBitmapPut32(out, std::uint32_t(width));
    previewBitmapPut32(out, std::uint32_t(height));
    previewBitmapPut16(out, 1);
    previewBitmapPut16(out, 8);
    previewBitmapPut32(out, 0);
    previewBitmapPut32(out, std::uint32_t(rowSize * height));
    previewBitmapPut32(out, 0);
    previewBitmapPut32(out, 0);
    previewBitmapPut32(out, previewBitmapPaletteSize);
    previewBitmapPut32(out, previewBitmapPaletteSize);

    // Palette entries are blue, green, red and a reserved 0.
    for (int entry = 0; entry < previewBitmapPaletteSize; ++entry) {
        int red = entry, green = entry, blue = entry;
        if (entry < previewBitmapCubeSize) {
            red = previewBitmapCubeStep * (entry / 36);
            blue = previewBitmapCubeStep * (entry / 6 % 6);
            green = previewBitmapCubeStep * (entry % 6);
        }
        out.append(char(blue));
        out.append(char(green));
        out.append(char(red));
        out.append('\0');
    }

    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out.append(char(PaletteIndex(line[x])));
        for (long pad = width; pad < rowSize; ++pad)
            out.append(char(0xFF));
    }
    return out;
}

} // namespace kvx
