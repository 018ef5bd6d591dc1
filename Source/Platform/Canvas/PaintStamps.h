#pragma once
// PaintStamps: curved outlines and their fills painted once and stamped where they come again.
// The raster engine flattens a curve given in world units far larger than a device pixel (the
// inch of the chart's page unit) into hundreds of segments, strokes and fills it; a chart
// draws the same outline (equal boxes, one zoom) thousands of times. A stamp is what one
// drawing of the painter puts down, painted by the painter itself onto a clear raster: its
// premultiplied colour scaled by the coverage of each pixel. Blended over a raster with the
// source-over rule it gives each pixel what the drawing itself gives it (the colour times the
// coverage, over the pixel times what the coverage leaves), so a stamp stands for any later
// drawing of the same outline, pen or brush at the same position within the device pixel.
//
// A stamp is made the second time a drawing is asked for, and only for drawings it stands
// for exactly: one pass of the painter (a fill with a solid brush and no pen, or a stroke with
// a solid pen wider than a device pixel and no brush), onto a premultiplied 32-bit image, no
// clip or one that takes whole pixels (the stamp is then blended through it), full opacity, source-over, a transform without turn or shear. The outline is known by
// its points in device pixels from the pixel its first point lies in, to a 4096th of a pixel.

#include <QtCore/QLine>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <string>
#include <unordered_map>

class QPainter;
class QPainterPath;

namespace zt::gfx {

class PaintStamps
{
public:
    /// The stamps of the calling thread (painting is done by one thread at a time per canvas;
    /// the stamps outlive the canvases, as tiles and repaints come one after another).
    static PaintStamps &forThread();

    /// Puts down what painter.drawPath(path) would with the painter's pen and brush, from a
    /// stamp; false, drawing nothing, where no stamp stands for it (yet). `clipTakesWholePixels`:
    /// the painter's clip, if it has one, takes each device pixel wholly or not at all (an
    /// upright rectangle on pixel edges), so that a stamp blended through it puts down what the
    /// drawing under it does; without it a painter with a clip is never stamped.
    bool drawPath(QPainter &painter, const QPainterPath &path, bool clipTakesWholePixels = false);
    /// The same for painter.drawEllipse(rect), painter.drawRect(rect) and painter.drawLine(line).
    bool drawEllipse(QPainter &painter, const QRectF &rect, bool clipTakesWholePixels = false);
    bool drawRect(QPainter &painter, const QRectF &rect, bool clipTakesWholePixels = false);
    bool drawLine(QPainter &painter, const QLineF &line, bool clipTakesWholePixels = false);

    int stampCount() const { return m_stampCount; }
    void clear();

    /// Limits: the drawings known, the pixels of every stamp together, one stamp's pixels.
    static constexpr int kMaxKnown = 8192;
    static constexpr long kMaxPixels = 16L << 20;
    static constexpr long kMaxStampPixels = 1L << 20;

private:
    struct Stamp
    {
        int seen = 0;
        QImage image;   ///< null until made
        QPoint offset;  ///< the image's corner from the pixel of the outline's first point
    };

    /// How the painter is asked to draw the outline.
    enum class Call : int { Path = 0, Ellipse = 1, Rect = 2, Line = 3 };
    struct Drawing
    {
        Call call = Call::Path;
        QRectF rect;
        QLineF line;
    };

    bool draw(QPainter &painter, const QPainterPath &outline, const Drawing &drawing,
              bool clipTakesWholePixels);

    std::unordered_map<std::string, Stamp> m_stamps;
    long m_pixels = 0;
    int m_stampCount = 0;
};

} // namespace zt::gfx
