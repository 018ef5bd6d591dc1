#include "Platform/Canvas/AxisHairline.h"

#include "Platform/Canvas/PixelBytes.h"

#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zt::gfx {
namespace {

/// A device coordinate in 64ths of a pixel, cut toward zero.
inline int axisHairline64(double v)
{
    return int(v * 64.0);
}

/// The raster a line is blended into, each pixel on its own, those beyond it left out.
struct SAxisHairlineTarget
{
    std::uint32_t *bits;
    qsizetype perLine;
    int width, height;
    std::uint32_t color;
    int opacity; ///< 256ths

    /// The colour a coverage (0 to 255, before the pen's width) puts down.
    std::uint32_t source(int coverage) const
    {
        coverage = coverage * opacity >> 8;
        return coverage <= 0 ? 0u : pixelBytesTimes(color, std::uint32_t(coverage));
    }
    void blend(int x, int y, std::uint32_t c) const
    {
        if (c == 0 || x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::uint32_t &pixel = bits[y * perLine + x];
        pixel = c + pixelBytesTimes(pixel, 255u - qAlpha(c));
    }
    /// Blends `c` into the pixels `from` to `to` (past the end) along the row (`horizontal`)
    /// or column `across`, as blend does pixel by pixel.
    void blendRun(bool horizontal, int across, int from, int to, std::uint32_t c) const
    {
        const int alongExtent = horizontal ? width : height;
        const int acrossExtent = horizontal ? height : width;
        from = std::max(from, 0);
        to = std::min(to, alongExtent);
        if (c == 0 || from >= to || across < 0 || across >= acrossExtent)
            return;
        const qsizetype step = horizontal ? 1 : perLine;
        std::uint32_t *pixel =
            horizontal ? bits + across * perLine + from : bits + from * perLine + across;
        const std::uint32_t rest = 255u - qAlpha(c);
        for (int at = from; at < to; ++at, pixel += step)
            *pixel = c + pixelBytesTimes(*pixel, rest);
    }
};

} // namespace

bool AxisHairline::takes(const QImage &image, const QTransform &device, double width,
                         const QColor &color)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.width() <= 0 ||
        image.height() <= 0 || !color.isValid() || color.alpha() != 255 ||
        device.type() > QTransform::TxScale || !(width >= 0.0))
        return false;
    // The stroker takes a pen of at most a pixel, on a device that scales alike both ways.
    const double scale = device.type() <= QTransform::TxTranslate
                             ? 1.0
                             : std::max(std::fabs(device.m11()), std::fabs(device.m22()));
    if (device.type() == QTransform::TxScale && std::fabs(device.m11()) != std::fabs(device.m22()))
        return false;
    return width == 0.0 || width * scale <= 1.0;
}

bool AxisHairline::draw(QImage &image, const QTransform &device, const Line &line)
{
    if (!takes(image, device, line.width, line.color))
        return false;
    const double scale = device.type() <= QTransform::TxTranslate
                             ? 1.0
                             : std::max(std::fabs(device.m11()), std::fabs(device.m22()));
    const int opacity =
        line.width == 0.0 ? 256 : std::clamp(int(256 * line.width * scale), 0, 256);

    const QPointF a = device.map(line.from), b = device.map(line.to);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y()))
        return false;
    const bool horizontal = a.y() == b.y() && a.x() != b.x();
    const bool vertical = a.x() == b.x() && a.y() != b.y();
    if (!horizontal && !vertical)
        return false;

    // The pen's width in pixels (in 256ths) weakens each pixel's coverage.
    const SAxisHairlineTarget target{reinterpret_cast<std::uint32_t *>(image.bits()),
                                     image.bytesPerLine() / 4, image.width(), image.height(),
                                     qPremultiply(line.color.rgba()), opacity};

    // Along the line and across it, in device pixels; the line is cut to the device with a
    // pixel to spare on each side, and one beside it is not drawn at all.
    double p = horizontal ? a.x() : a.y(), q = horizontal ? b.x() : b.y();
    const double across = horizontal ? a.y() : a.x();
    const double lowAcross = -1.0, highAcross = (horizontal ? image.height() : image.width()) + 1.0;
    const double lowAlong = -1.0, highAlong = (horizontal ? image.width() : image.height()) + 1.0;
    if (across < lowAcross || across > highAcross)
        return true;
    if (p < lowAlong) {
        if (q <= lowAlong)
            return true;
        p = lowAlong;
    } else if (p > highAlong) {
        if (q >= highAlong)
            return true;
        p = highAlong;
    }
    if (q < lowAlong)
        q = lowAlong;
    else if (q > highAlong)
        q = highAlong;

    int start = axisHairline64(p), end = axisHairline64(q);
    const int middle = axisHairline64(across);
    if (start == end)
        return true;
    bool lowCap = line.startCap, highCap = line.endCap;
    if (start > end) {
        std::swap(start, end);
        std::swap(lowCap, highCap);
    }
    if (lowCap)
        start -= 32;
    if (highCap)
        end += 32;
    // The centre half a pixel up (left), in 16.16: the row (column) it falls in and its share
    // of the next one.
    const int centre = (middle - 32) * (1 << 10);
    const int first = centre >> 16;
    const int share = std::uint8_t(centre >> 8);
    const int from = start >> 6, to = end >> 6;
    const int startPart = from == to ? end - start : 64 - (start & 63);
    const int endPart = from == to ? 0 : (end & 63);
    auto put = [&](int along, std::uint32_t near, std::uint32_t far) {
        if (horizontal) {
            target.blend(along, first, near);
            target.blend(along, first + 1, far);
        } else {
            target.blend(first, along, near);
            target.blend(first + 1, along, far);
        }
    };
    auto part = [&](int along, int coverage) {
        put(along, target.source((255 - share) * coverage >> 6),
            target.source(share * coverage >> 6));
    };
    part(from, startPart);
    // The pixels between the ends take the same colours.
    const std::uint32_t near = target.source(255 - share), far = target.source(share);
    target.blendRun(horizontal, first, from + 1, to, near);
    target.blendRun(horizontal, first + 1, from + 1, to, far);
    if (endPart)
        part(to, endPart);
    return true;
}

} // namespace zt::gfx
