#include "Common/Emf/EmfToWmf.h"

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfToWmfPass.h"

#include <algorithm>
#include <cmath>

namespace zt::emf {

QByteArray EmfToWmf::defaultEncode(QStringView text, uint8_t charSet)
{
    const bool latin = charSet == 0 || charSet == 1;
    const bool symbol = charSet == 2;
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (latin && u < 0x100))
            out.append(char(u));
        else if (symbol && u >= 0xF000 && u <= 0xF0FF)
            out.append(char(u & 0xFF));
        else if (!c.isLowSurrogate())
            out.append('?');
    }
    return out;
}

int EmfToWmf::unitsPerInchFor(double maxInches)
{
    // Room to spare below the 16-bit limit for strokes and text that reach past the bounds.
    constexpr double room = 30000.0;
    if (!(maxInches > 0))
        return kMaxUnitsPerInch;
    return int(std::clamp(std::floor(room / maxInches), 1.0, double(kMaxUnitsPerInch)));
}

QByteArray EmfToWmf::convert(const EmfReadResult &metafile, const TextEncoder &encoder,
                             qsizetype maxBytes)
{
    const ENHMETAHEADER &h = metafile.header;
    const double widthPixels = double(h.rclBounds.right) - h.rclBounds.left + 1;
    const double heightPixels = double(h.rclBounds.bottom) - h.rclBounds.top + 1;
    if (!metafile.ok() || !(widthPixels >= 1) || !(heightPixels >= 1))
        return {};
    // The reference device's resolution, from its size in pixels and in micrometres (or in
    // whole millimetres, when the header is of the shorter form).
    auto dpi = [](int32_t pixels, int32_t micrometres, int32_t millimetres) {
        if (pixels > 0 && micrometres > 0)
            return pixels * 25400.0 / micrometres;
        return pixels > 0 && millimetres > 0 ? pixels * 25.4 / millimetres : 96.0;
    };
    // The placeable header has one resolution: the horizontal one serves both directions
    // (our writer's devices have square pixels).
    const double dpiX =
        std::clamp(dpi(h.szlDevice.cx, h.szlMicrometers.cx, h.szlMillimeters.cx), 1.0, 1.0e5);
    const double inches = std::max(widthPixels, heightPixels) / dpiX;
    const int unitsPerInch = unitsPerInchFor(inches);
    const double unitsPerPixel = unitsPerInch / dpiX;
    auto units = [unitsPerPixel](double pixels) {
        return int(std::clamp(std::ceil(pixels * unitsPerPixel), 1.0, double(INT16_MAX)));
    };
    const int width = units(widthPixels), height = units(heightPixels);

    EmfToWmfPass pass(QPointF(h.rclBounds.left, h.rclBounds.top), unitsPerPixel, width, height,
                      unitsPerInch, encoder ? encoder : TextEncoder(&EmfToWmf::defaultEncode));
    for (const EmfRecord &record : metafile.records) {
        pass.play(record);
        if (maxBytes >= 0 && pass.bodySize() > maxBytes)
            return {};
    }
    QByteArray file = pass.finish();
    return maxBytes >= 0 && file.size() > maxBytes ? QByteArray() : file;
}

QByteArray EmfToWmf::convert(QByteArrayView emfBytes, const TextEncoder &encoder)
{
    return convert(EmfReader::read(emfBytes), encoder);
}

} // namespace zt::emf
