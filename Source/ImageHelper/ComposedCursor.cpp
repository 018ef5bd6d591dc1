#include "ComposedCursor.h"

#include <QtGui/QPixmap>

#include <algorithm>

namespace zt {

namespace composedcursor {
namespace {

/// No cursor is anywhere near this large; a larger one comes from a wild offset.
constexpr int largestCursorSide = 1024;
constexpr int smallCursorSide = 32;
/// Offsets are held within this much either way: far enough that an overlay beyond it
/// makes no cursor (or lies off it), near enough that no sum of coordinates overflows.
constexpr qint64 farthestOffset = qint64(1) << 24;
constexpr QRgb rgbBits = 0x00FFFFFF;

enum class Combine { And, Xor };
enum class SourceKind { Mask, Colour };

/// The drawn size of an icon: its colour picture's, or the upper half of a monochrome
/// mask. Empty when the icon cannot be used.
QSize iconSize(const IconInfo *icon)
{
    if (!icon || icon->mask.isNull())
        return QSize();
    const QSize size = icon->color.isNull() ? QSize(icon->mask.width(), icon->mask.height() / 2)
                                            : icon->color.size();
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

/// The bits a source pixel brings: a mask pixel is all ones unless it is black; a
/// colour pixel is its colour over opaque black.
QRgb sourceBits(QRgb pixel, SourceKind kind)
{
    if (kind == SourceKind::Mask)
        return (pixel & rgbBits) != 0 ? rgbBits : 0;
    return qPremultiply(pixel) & rgbBits;
}

/// Combines `size` pixels of `source` starting at `from` into the canvas at `at`,
/// clipped to the canvas and to the source.
void combine(QImage &canvas, const QImage &source, QPoint from, QSize size, QPoint at, Combine op,
             SourceKind kind)
{
    const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const int sy = from.y() + y;
        const int cy = at.y() + y;
        if (sy < 0 || sy >= pixels.height() || cy < 0 || cy >= canvas.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(sy));
        auto *out = reinterpret_cast<QRgb *>(canvas.scanLine(cy));
        for (int x = 0; x < size.width(); ++x) {
            const int sx = from.x() + x;
            const int cx = at.x() + x;
            if (sx < 0 || sx >= pixels.width() || cx < 0 || cx >= canvas.width())
                continue;
            const QRgb bits = sourceBits(in[sx], kind);
            out[cx] = 0xFF000000 | (op == Combine::And ? (out[cx] & bits) : (out[cx] ^ bits));
        }
    }
}

/// The base's colour picture with every pixel its mask shows lightened (each channel
/// halved and raised by 128), so the overlay stands out over it.
QImage lightened(const IconInfo &base, QSize size)
{
    const QImage colour = base.color.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = base.mask.convertToFormat(QImage::Format_ARGB32);
    QImage result(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = colour.pixel(x, y);
            const bool shown =
                x < mask.width() && y < mask.height() && (mask.pixel(x, y) & rgbBits) == 0;
            result.setPixel(x, y, shown ? (0xFF808080 | ((pixel >> 1) & 0x7F7F7F)) : pixel);
        }
    }
    return result;
}

/// Combines an icon's picture: its colour picture, or a monochrome icon's lower half.
void combinePicture(QImage &canvas, const IconInfo &icon, QSize size, QPoint at)
{
    if (icon.color.isNull())
        combine(canvas, icon.mask, QPoint(0, size.height()), size, at, Combine::Xor,
                SourceKind::Mask);
    else
        combine(canvas, icon.color, QPoint(0, 0), size, at, Combine::Xor, SourceKind::Colour);
}

std::optional<QCursor> compose(const IconInfo *base, const IconInfo *overlay, QPoint offset,
                               int sideLimit)
{
    const QSize baseSize = iconSize(base);
    const QSize overlaySize = iconSize(overlay);
    if (baseSize.isEmpty() || overlaySize.isEmpty())
        return std::nullopt;
    const qint64 wide =
        std::max<qint64>(baseSize.width(), qint64(offset.x()) + overlaySize.width());
    const qint64 high =
        std::max<qint64>(baseSize.height(), qint64(offset.y()) + overlaySize.height());
    if (wide > largestCursorSide || high > largestCursorSide)
        return std::nullopt;
    const QSize size(int(std::min<qint64>(wide, sideLimit)),
                     int(std::min<qint64>(high, sideLimit)));

    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    combine(mask, base->mask, QPoint(0, 0), baseSize, QPoint(0, 0), Combine::And, SourceKind::Mask);
    combine(mask, overlay->mask, QPoint(0, 0), overlaySize, offset, Combine::And, SourceKind::Mask);

    QImage colour(size, QImage::Format_RGB32);
    colour.fill(Qt::black);
    combine(colour, base->mask, QPoint(0, 0), baseSize, QPoint(0, 0), Combine::And,
            SourceKind::Mask);
    if (base->color.isNull())
        combinePicture(colour, *base, baseSize, QPoint(0, 0));
    else
        combine(colour, lightened(*base, baseSize), QPoint(0, 0), baseSize, QPoint(0, 0),
                Combine::Xor, SourceKind::Colour);
    combine(colour, overlay->mask, QPoint(0, 0), overlaySize, offset, Combine::And,
            SourceKind::Mask);
    combinePicture(colour, *overlay, overlaySize, offset);

    // Where the mask lets the screen through, a black pixel is transparent. A pixel that
    // would invert the screen cannot be had with a colour cursor here: it shows its colour.
    QImage cursor(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = colour.pixel(x, y) & rgbBits;
            const bool through = (mask.pixel(x, y) & rgbBits) != 0;
            cursor.setPixel(x, y, through && c == 0 ? 0u : (0xFF000000 | c));
        }
    }
    // A negative hot spot would mean "the centre" to Qt: keep it on the cursor. The sum
    // is taken in 64 bits, since an icon may bring any hot spot.
    const qint64 hotX = qint64(overlay->hotSpot.x()) + offset.x();
    const qint64 hotY = qint64(overlay->hotSpot.y()) + offset.y();
    return QCursor(QPixmap::fromImage(cursor), int(std::clamp<qint64>(hotX, 0, size.width() - 1)),
                   int(std::clamp<qint64>(hotY, 0, size.height() - 1)));
}

} // namespace
} // namespace composedcursor

std::optional<QCursor> g_fnCreateCursor(const IconInfo *base, const IconInfo *overlay, int mode)
{
    return composedcursor::compose(base, overlay, QPoint(0, 0),
                                   mode == 0 ? composedcursor::smallCursorSide
                                             : composedcursor::largestCursorSide);
}

std::optional<QCursor> g_fnCreateCursor(const IconInfo *base, const IconInfo *overlay, QPoint a,
                                        QPoint b)
{
    // The difference of two extreme points overflows an int: take it in 64 bits.
    const auto held = [](qint64 value) {
        return int(
            std::clamp(value, -composedcursor::farthestOffset, composedcursor::farthestOffset));
    };
    const QPoint offset(held(qint64(a.x()) - b.x()), held(qint64(a.y()) - b.y()));
    return composedcursor::compose(base, overlay, offset, composedcursor::largestCursorSide);
}

} // namespace zt
