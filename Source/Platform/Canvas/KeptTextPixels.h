#pragma once

// KeptTextPixels: what one drawing of a kept text's lines put down on a raster, kept with the
// pixels it found there, and put down again by copying where a later drawing of the same lines
// finds the same pixels. Small texts cost the painter far more per glyph (its glyph cache, a
// blit each) than their few pixels: a box's title at a small zoom is a few dozen pixels.
//
// The raster engine's text drawing is a function of the pixels under it, the glyphs, the pen,
// the hints, the clip and where the lines start in device space. A line's start is cut to the
// 64th of a pixel towards zero and the glyphs' places are fixed-point sums from there, so a
// drawing whose starts are moved by whole pixels, each in the same 64th of its pixel, is the
// same drawing moved. A kept drawing is put down only at full opacity, source-over, with no
// transform (a kept text is drawn in device pixels) and a pen of one colour, on a premultiplied
// 32-bit raster, its lines' starts (on or right of and below the raster's corner) those of the
// kept drawing moved by whole pixels, the same pen and hints, and each pixel of its area found
// as the kept drawing found it (source-over gives each pixel a result of itself alone): so it
// puts down exactly what the drawing would. With no clip on the painter it may be anywhere;
// under a clip the canvas gave the painter, only at the same place under the same clip. A
// drawing is kept the second time it is asked for: a paint done once keeps nothing.

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace zt::gfx {

class KeptTextPixels
{
public:
    /// One drawing: where its lines start (device pixels), the pixels it may touch.
    struct Drawing
    {
        std::vector<QPointF> starts;
        QRect area;
        /// What makes the painter's clip (its shapes in device pixels, its smoothing), as the
        /// canvas gave it; empty when the painter has none.
        std::vector<double> clip;
    };

    /// The raster a drawing by `painter` now may be kept from or put down on: its device when
    /// a premultiplied 32-bit image with no transform, full opacity and source-over, and no
    /// clip unless `clipKnown` (the drawing tells what makes it); null otherwise.
    /// With `untransformed`, the painter's transform is not looked at (the caller draws with
    /// none).
    static QImage *rasterOf(QPainter &painter, bool clipKnown, bool untransformed);

    /// Puts down the kept drawing when `drawing` is the same moved by whole pixels, by the same
    /// pen and hints, over the same pixels; false, writing nothing, otherwise.
    bool putDown(QImage &raster, const QPen &pen, QPainter::RenderHints hints,
                 const Drawing &drawing) const;
    /// What tells `drawing` by `painter` apart from others (its starts within their pixels and
    /// from each other, its area, the clip and, under a clip, its place, the pen and hints):
    /// the caller notes it, and keeps the drawing when the same is asked for again (a paint
    /// done once keeps nothing). 0 when the drawing would not be kept (an area off the raster
    /// or too large, a pen not of one colour).
    static std::uint64_t seenKey(const QImage &raster, const QPainter &painter,
                                 const Drawing &drawing);
    /// Before `drawing` is drawn on `raster` by `painter`: the pixels it will find, or null when
    /// it is not kept (as seenKey says, or the kept pixels too many).
    static std::unique_ptr<KeptTextPixels> before(const QImage &raster, const QPainter &painter,
                                                  const Drawing &drawing);
    /// After it was drawn: keeps what it put down. False when it reached past its area.
    bool after(const QImage &raster);

    ~KeptTextPixels();
    KeptTextPixels(const KeptTextPixels &) = delete;
    KeptTextPixels &operator=(const KeptTextPixels &) = delete;

    /// The pixels one kept drawing may hold, and all that are kept together.
    static constexpr int kMaxPixels = 4096;
    static constexpr long kMaxKeptPixels = 8L << 20;
    /// How many pixels all kept drawings hold now.
    static long keptPixels();
    /// How many drawings this thread has put down (rather than drawn).
    static std::uint64_t putDownCount();

private:
    KeptTextPixels() = default;

    /// A drawing's starts in 64ths of a pixel from the pixel of its first start (`origin`);
    /// false when a start is left of or above the raster's corner, or far off.
    static bool startsOf(const Drawing &drawing, std::vector<std::int64_t> &starts, QPoint &origin);
    /// The key of `drawing` is this one's; `area` is then where it lies on the raster.
    bool sameDrawing(const QImage &raster, const QPen &pen, QPainter::RenderHints hints,
                     const Drawing &drawing, QRect &area) const;
    bool findsSame(const QImage &raster, QPoint at) const;

    std::vector<std::int64_t> m_starts; ///< x and y of each line from the origin, in 64ths
    QRect m_area;                       ///< from the origin
    std::vector<double> m_clip;         ///< Drawing::clip
    QPen m_pen;
    QPainter::RenderHints m_hints;
    /// The pixels found: one colour, or each of them.
    bool m_foundOneColour = false;
    std::uint32_t m_foundColour = 0;
    std::vector<std::uint32_t> m_found;
    std::vector<std::uint32_t> m_put;
    QPoint m_origin;    ///< on the raster where made (a clipped text is put down only there)
    long m_counted = 0; ///< the pixels this drawing counts in keptPixels
};

} // namespace zt::gfx
