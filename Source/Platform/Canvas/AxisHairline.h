#pragma once
// AxisHairline: a straight, solid line along an axis of an unturned device, no wider than a
// device pixel, put straight into a premultiplied 32-bit raster as the painter's one-pixel
// stroker puts it there when smoothing: the ends in 64ths of a pixel, the line spread over
// the two rows (or columns) its centre falls between, the end pixels covered by the part of
// them the line takes, caps half a pixel long, each coverage weakened by the pen's width in
// pixels (in 256ths), each pixel blended on its own. Anything else (a dashed, translucent or
// wider pen, a turned or unevenly scaled device, another raster format) is refused and left
// to the painter.

#include <QtCore/QPointF>
#include <QtGui/QColor>

class QImage;
class QTransform;

namespace zt::gfx {

class AxisHairline
{
public:
    struct Line
    {
        QPointF from, to;      ///< world units
        double width = 0;      ///< world units; 0: one device pixel
        bool startCap = false; ///< square or round caps: half a pixel beyond the end
        bool endCap = false;
        QColor color;          ///< opaque
    };

    /// Draws `line` under `device` (world to raster pixels) onto `image`; false, drawing
    /// nothing, when the line is not one this raster takes.
    static bool draw(QImage &image, const QTransform &device, const Line &line);
    /// Whether lines of that pen width and colour along an axis of `device` are taken by
    /// draw on `image` (only their places are left to look at).
    static bool takes(const QImage &image, const QTransform &device, double width,
                      const QColor &color);
};

} // namespace zt::gfx
