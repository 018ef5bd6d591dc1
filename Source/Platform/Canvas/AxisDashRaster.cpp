#include "Platform/Canvas/AxisDashRaster.h"

#include "Platform/Canvas/PixelBytes.h"

#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zt::gfx {
namespace {

constexpr std::int64_t kAxisDashOne = 65536; ///< a pixel in 16.16 fixed point

/// A non-negative device coordinate in 16.16 fixed point, cut toward zero.
inline std::int64_t axisDashFixed(double v)
{
    return std::int64_t(v * double(kAxisDashOne));
}

/// Whether two coordinates lie within a 64th of a pixel, where the rasterizer draws nothing.
inline bool axisDashTooThin(double a, double b)
{
    return int((b - a) * 64) == 0;
}

/// The painter's walk along a line from `from` to `to` (device coordinates along the axis):
/// the ends of its dashes, before caps. The pattern and the offset are in pen widths, `width`
/// in device pixels; the dash that reaches the end is cut there, at the end itself.
void axisDashWalk(double from, double to, const QList<qreal> &pattern, double width,
                  double offset, std::vector<std::pair<double, double>> &dashes)
{
    double sum = 0;
    for (const qreal v : pattern)
        sum += v;
    double into = std::fmod(offset, sum);
    if (into < 0)
        into += sum;
    qsizetype at = 0;
    bool inDash = true;
    while (into >= pattern[at]) {
        into -= pattern[at];
        if (++at >= pattern.size())
            at = 0;
        inDash = !inDash;
    }
    const double direction = to >= from ? 1.0 : -1.0;
    double start = from, left = std::fabs(to - from);
    while (left > 0) {
        const bool drawn = inDash;
        double dash = (pattern[at] - into) * width;
        double end;
        if (dash >= left) {
            dash = left;
            left = 0;
            end = to;
        } else {
            into = 0;
            inDash = !inDash;
            if (++at >= pattern.size())
                at = 0;
            left -= dash;
            end = start + direction * dash;
        }
        if (drawn && dash > 0 && end != start)
            dashes.emplace_back(start, end);
        start = end;
    }
}

} // namespace

bool AxisDashRaster::draw(QImage &image, const QTransform &device, const Line &line)
{
    if ((image.format() != QImage::Format_ARGB32_Premultiplied &&
         image.format() != QImage::Format_RGB32) ||
        image.width() <= 0 || image.height() <= 0)
        return false;
    // Only a device that scales alike in both directions keeps the pen as wide as it is long.
    if (device.type() > QTransform::TxScale || std::fabs(device.m11()) != std::fabs(device.m22()) ||
        !(line.width > 0.0) || !line.color.isValid())
        return false;
    const QPointF a = device.map(line.from), b = device.map(line.to);
    const bool horizontal = a.y() == b.y(), vertical = a.x() == b.x();
    if (horizontal == vertical)
        return false; // slanted, or no length
    const double width = line.width * std::fabs(device.m11());
    // A pen no wider than a pixel goes to the painter's one-pixel stroker instead.
    if (!(width > 1.0) || !std::isfinite(width))
        return false;
    const double from = horizontal ? a.x() : a.y(), to = horizontal ? b.x() : b.y();
    const double length = std::fabs(to - from);
    if (!std::isfinite(length) || !std::isfinite(from) || !std::isfinite(horizontal ? a.y() : a.x()))
        return false;

    m_dashes.clear();
    if (line.pattern.isEmpty()) {
        m_dashes.emplace_back(from, to);
    } else {
        double sum = 0;
        for (const qreal v : line.pattern) {
            if (!(v >= 0))
                return false;
            sum += v;
        }
        // No pattern to speak of, or more dashes than are worth walking one by one.
        if ((line.pattern.size() & 1) || !(sum * width > 1e-3) || length / (sum * width) > 5000)
            return false;
        axisDashWalk(from, to, line.pattern, width, line.offset, m_dashes);
    }

    // Each dash is a rectangle of the raster, covered and blended on its own as the painter
    // rasterizes them one after another: columns and rows measured in 16.16 fixed point within
    // the raster, the coverage of a pixel the product of its column's width and its row's
    // height cut to 0..255. Rectangles thinner than a 64th of a pixel draw nothing.
    const double across = horizontal ? a.y() : a.x();
    const double cap = line.squareCaps ? width / 2 : 0.0;
    const int columns = image.width(), rows = image.height();
    const double rasterWidth = columns, rasterHeight = rows;
    const std::uint32_t color = qPremultiply(line.color.rgba());
    const bool opaque = qAlpha(color) == 255;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The line's pixels are asked of memory all at once, before any is blended: a long line
    // down the raster meets a new cache line in every row.
    {
        const double p = std::min(from, to) - cap, q = std::max(from, to) + cap;
        auto inside = [](double v, int size) { return int(std::clamp(v, 0.0, size - 1.0)); };
        const int x0 = inside(horizontal ? p : across - width / 2, columns);
        const int x1 = inside(horizontal ? q : across + width / 2, columns);
        const int y0 = inside(horizontal ? across - width / 2 : p, rows);
        const int y1 = inside(horizontal ? across + width / 2 : q, rows);
        for (int y = y0; y <= y1; ++y) {
            const uchar *row = bits + y * stride;
            for (int x = x0 & ~15; x <= x1; x += 16)
                __builtin_prefetch(row + x * 4, 1);
        }
    }
    for (const auto &[s, e] : m_dashes) {
        const double p = std::min(s, e) - cap, q = std::max(s, e) + cap;
        double left = horizontal ? p : across - width / 2;
        double right = horizontal ? q : across + width / 2;
        double top = horizontal ? across - width / 2 : p;
        double bottom = horizontal ? across + width / 2 : q;
        left = std::clamp(left, 0.0, rasterWidth);
        right = std::clamp(right, 0.0, rasterWidth);
        top = std::clamp(top, 0.0, rasterHeight);
        bottom = std::clamp(bottom, 0.0, rasterHeight);
        if (axisDashTooThin(left, right) || axisDashTooThin(top, bottom))
            continue;
        const int iLeft = int(left), iRight = int(right);
        const std::int64_t fLeft = axisDashFixed(left), fRight = axisDashFixed(right);
        const std::int64_t fTop = axisDashFixed(top), fBottom = axisDashFixed(bottom);
        const int iTop = int(top), iBottom = std::min(int(bottom), rows - 1);
        for (int y = iTop; y <= iBottom; ++y) {
            const std::int64_t rowTop = std::int64_t(y) * kAxisDashOne;
            const std::int64_t height =
                std::min(rowTop + kAxisDashOne, fBottom) - std::max(rowTop, fTop);
            if (height <= 0)
                continue;
            auto *row = reinterpret_cast<std::uint32_t *>(bits + y * stride);
            for (int x = iLeft; x <= iRight && x < columns; ++x) {
                std::int64_t columnWidth;
                if (iLeft == iRight)
                    columnWidth = fRight - fLeft;
                else if (x == iLeft)
                    columnWidth = std::int64_t(iLeft + 1) * kAxisDashOne - fLeft;
                else if (x == iRight)
                    columnWidth = fRight - std::int64_t(iRight) * kAxisDashOne;
                else
                    columnWidth = kAxisDashOne;
                const int coverage = int((height * (columnWidth * 255)) >> 32);
                if (coverage <= 0)
                    continue;
                std::uint32_t &pixel = row[x];
                if (coverage >= 255 && opaque) {
                    pixel = color;
                    continue;
                }
                const std::uint32_t c = pixelBytesTimes(color, std::uint32_t(std::min(coverage, 255)));
                pixel = c + pixelBytesTimes(pixel, 255u - qAlpha(c));
            }
        }
    }
    return true;
}

} // namespace zt::gfx
