#pragma once
// AxisDashRaster: a straight line along an axis of an unturned device, stroked with flat or
// square caps and a dash pattern, put straight into a 32-bit raster. The dashes fall where
// the painter's raster engine puts those of a straight line: walked in device pixels (lengths
// and gaps in pen widths, the pattern's offset, a last dash cut at the end, caps on every
// dash), each dash's anti-aliased coverage blended on its own, one after another. Anything it
// does not take (a turned, sheared or unevenly scaled device, a pen no wider than a device
// pixel, a raster format other than RGB32 or premultiplied ARGB32) is refused and left to the
// painter.

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QColor>

#include <utility>
#include <vector>

class QImage;
class QTransform;

namespace zt::gfx {

class AxisDashRaster
{
public:
    struct Line
    {
        QPointF from, to;          ///< world units
        double width = 0;          ///< world units
        QList<qreal> pattern;      ///< dash, gap, ... in widths; an even count, none for solid
        double offset = 0;         ///< into the pattern, in widths
        bool squareCaps = false;   ///< each dash extended by half the width at both ends
        QColor color;
    };

    /// Draws `line` under `device` (world to raster pixels) onto `image`; false, drawing
    /// nothing, when the line is not one this raster takes.
    bool draw(QImage &image, const QTransform &device, const Line &line);

private:
    std::vector<std::pair<double, double>> m_dashes; ///< reused between lines
};

} // namespace zt::gfx
