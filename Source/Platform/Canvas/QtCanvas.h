#pragma once
// QtCanvas: the canvas over a QPainter on any QPaintDevice (a widget, a QImage, a printer, a
// PDF writer). The canvas state is given to the painter before each drawing: the device
// transform, the clip in device pixels, antialiasing for the high-quality smoothing modes.
// Dashes follow the GDI+ patterns (dash 3-1, dot 1-1, ...), arrow and square end caps are
// filled shapes at the line ends, and a font's points scale with the world transform but
// not with the page unit or page scale (the callers size fonts for the page scale).
// A clip is given to the painter over the part of the device a drawing can reach (with the
// clip's own shapes), not over the whole device: the engine rasterises a clip over every
// line of the area it spans, and a tile is thousands of lines tall.

#include "Platform/Canvas/AxisDashRaster.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/DrawnCells.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QTransform>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPainterPath;
class QPaintDevice;

namespace zt::gfx {

/// Where and how a QtCanvas draws one text: its box in device pixels, the turn about the
/// box's corner (identity when the transform does not turn), the font at the device's size.
struct QtCanvasTextPlace
{
    RectF box;
    QTransform turn;
    /// The canvas's font made for the text (valid until its next text is placed).
    const QFont *font = nullptr;
    /// A font too large for the font engine's metrics is drawn this many times smaller, the
    /// painter scaled up by as much (1: as it is).
    double scale = 1.0;
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignTop;
};

/// What a clear before the first drawing (QtCanvas::clearFirst) writes.
enum class ClearScope
{
    /// Every pixel of the device.
    WholeDevice,
    /// On a raster (premultiplied ARGB32) that a canvas of this thread cleared to the same
    /// opaque colour and drew on last, unchanged since (its cache key the same; the caller
    /// writes to it through no pixel pointer kept from before): only the cells that canvas
    /// drew on (DrawnCells), the rest holding the colour already. Every pixel otherwise.
    DrawnSinceLast,
};

class QtCanvas : public Canvas
{
public:
    /// Draws on `painter`, which is active on its device for the canvas's whole life; its
    /// state is saved now and put back when the canvas ends.
    explicit QtCanvas(QPainter &painter);
    /// Opens a painter of its own on `device` (closed when the canvas ends).
    explicit QtCanvas(QPaintDevice &device);
    ~QtCanvas() override;

    /// The painter; a clear still waiting (clearFirst) is done first. What is drawn with it
    /// is not known to the canvas: no cells are left for the next clear (ClearScope).
    QPainter &painter();
    /// The device is to be cleared to `color` (as QImage::fill clears a raster) before the
    /// canvas draws on it: the clear waits for the first drawing, and when that drawing is an
    /// opaque fill of the whole device's pixels (a page's background over a tile), the fill
    /// is written once in place of both. The clear is done before any other drawing, at
    /// painter() and when the canvas ends, so the device holds the same pixels as if it had
    /// been cleared first. With ClearScope::DrawnSinceLast on a raster the canvas drew on
    /// last, the clear writes only what that canvas drew on (a tile's image painted again).
    void clearFirst(const QColor &color, ClearScope scope = ClearScope::WholeDevice);

protected:
    void strokePath(const char *operation, const Pen &pen, const CanvasPath &path) override;
    void fillShape(const char *operation, const Brush &brush, const CanvasPath &path) override;
    void paintImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                    const RectF &source, double opacity) override;
    void paintText(const QString &text, const FontSpec &font, const RectF &layout,
                   const TextFormat &format, const Brush &brush) override;
    /// Keeps a plain, unturned, untrimmed text laid out at its font's device size in `keep`
    /// (as the painter lays out a text in a rectangle) and draws it from there while later
    /// calls ask for the same text, font and width; every other text is laid out at each
    /// call, as paintText does.
    void paintKeptText(const QString &text, const FontSpec &font, const RectF &layout,
                       const TextFormat &format, const Brush &brush, KeptText &keep) override;
    void stateChanged() override { m_dirty = true; }
    RectF deviceBounds() const override { return m_bounds; }

private:
    void sync();
    /// The device box, turn, font and alignment of a text drawn in `layout`.
    void placeText(const FontSpec &font, const RectF &layout, const TextFormat &format,
                   QtCanvasTextPlace &place);
    void drawPlacedText(const QString &text, const TextFormat &format, const Brush &brush,
                        const QtCanvasTextPlace &place);
    void strokeBand(const Pen &pen, const CanvasPath &path, double offset, double width);
    /// Draws `path` with the painter's pen and brush, from a stamp (PaintStamps) where one
    /// stands for it and the path is curved or has at least kStampedSides elements.
    void paintPath(const QPainterPath &path);
    /// Fills the one rectangle of `path` with the colour `solid` (invalid when the brush is not
    /// one colour) as whole pixels where the smoothed fill covers whole pixels only; false,
    /// drawing nothing, otherwise.
    /// `uniform` tells whether the fill made the whole device its one opaque colour.
    bool fillWholePixels(const CanvasPath &path, const QColor &solid, bool &uniform);
    /// Puts the opaque `color` into the device pixels `pixels` of a premultiplied raster
    /// directly, writing only the rows that do not hold it already when `changedOnly`;
    /// false when the device is not one.
    bool writeRows(const QRect &pixels, const QColor &color, bool changedOnly);
    /// Does the clear clearFirst asked for, if it still waits. A raster's clear may leave
    /// the device pixels `spared` as they are: the caller's next drawing covers each of them
    /// wholly with an opaque colour.
    void clearNow(const QRect *spared = nullptr);
    /// Makes the whole raster the canvas owns the opaque `color`, writing only the cells
    /// drawn on where they are known (ClearScope), and starts its drawn cells afresh; false,
    /// writing nothing, when the device is not such a raster or the colour not opaque. The
    /// pixels of `spared` are left as clearNow says.
    bool clearRaster(const QColor &color, const QRect *spared = nullptr);
    /// The device pixels an opaque fill of the rectangle of `path` in `solid` covers wholly,
    /// drawn straight after a clear: those the clear may leave (clearNow). Under a clip of
    /// upright rectangles only those wholly inside it; empty when the fill may leave one of
    /// them otherwise (a clip of another shape, an opacity, a blend).
    QRect whollyFilled(const CanvasPath &path, const QColor &solid) const;
    /// The device pixels `area` may have been drawn on (DrawnCells).
    void drew(const QRectF &area);
    /// What a stroke of `path` may have drawn on, the pen reaching `reach` world units
    /// beyond each segment.
    void drewStroke(const CanvasPath &path, double reach);
    /// What makes the painter's clip now (its smoothing, plane and the canvas's clip shapes;
    /// empty when it has none); false when the canvas does not know it.
    bool painterClipShapes(std::vector<double> &out) const;
    /// Whether the clip is one rectangle holding the whole device (the painter is then given
    /// none).
    bool clipHoldsDevice() const;
    /// Whether the clip leaves no pixel of the device (a part excluded that holds it all, a
    /// rectangle intersected or replaced that misses it): a drawing under it puts down nothing.
    bool clipLeavesNothing() const;
    /// Whether the clip is upright rectangles (on device pixel edges), replaced or intersected.
    bool clipIsRectangles(bool onPixelEdges) const;
    static constexpr int kStampedSides = 16;
    /// Device pixels the plane of a clip reaches beyond the drawing (at least the two of a
    /// smoothed edge; more lets the next drawings nearby keep the clip).
    static constexpr int kClipMargin = 24;
    /// Gives the painter the canvas's clip over at least the device pixels `area` (null:
    /// the whole device), unless the clip it holds covers them already.
    void clipOver(const QRectF *area);
    /// The device pixels a drawing of `path` can touch, the pen reaching `reach` world
    /// units beyond the path.
    QRectF deviceArea(const CanvasPath &path, double reach) const;
    /// Puts a straight axis-aligned line with flat or square caps straight into the raster
    /// the painter draws on, as the stroker would draw it; false when it is not one.
    bool rasterAxisLine(const Pen &pen, const CanvasPath &path);
    /// The hairline raster's share of rasterAxisLine: every segment of `figure` along an axis.
    bool rasterHairlines(const Pen &pen, const CanvasPath::Figure &figure,
                         const QTransform &toDevice, QImage &image);

    /// The raster the canvas's own painter draws on (null for any other device), and its
    /// cache key before the painter opened it.
    QImage *m_image = nullptr;
    qint64 m_keyAtStart = 0;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter;
    RectF m_bounds;
    bool m_dirty = true;
    /// The canvas clips (its clip is not the whole device); the painter takes the clip
    /// drawing by drawing (clipOver).
    bool m_clipWanted = false;
    /// The painter's smoothing when the state was synced: the clip is rasterised with it.
    bool m_clipSmooth = false;
    /// The device pixels over which the painter holds the canvas's clip; empty: none.
    QRect m_clipPlane;
    /// The clip (State::clipSerial) the painter was last given, once a state was synced.
    bool m_syncedClip = false;
    std::uint64_t m_syncedClipSerial = 0;
    /// The painter was given a clip of the canvas's (now or at its next drawing).
    bool m_painterClips = false;
    /// The clip is upright rectangles, replaced or intersected.
    bool m_clipRectangles = false;
    /// The clip leaves no pixel of the device (clipLeavesNothing).
    bool m_clipEmpty = false;
    /// The clip takes whole device pixels (upright rectangles on pixel edges, intersected):
    /// stamps are blended through it.
    bool m_clipWholePixels = false;
    AxisDashRaster m_axisLines;
    /// clearFirst's colour, and whether its clear still waits.
    QColor m_clearColor;
    bool m_clearPending = false;
    ClearScope m_clearScope = ClearScope::WholeDevice;
    /// The cells of m_image drawn on since its last clear; m_drawnHere when that clear was
    /// this canvas's own (else they are the cells a canvas before left).
    DrawnCells m_drawn;
    bool m_drawnHere = false;
    /// The font placeText made last, and what it made it from.
    struct PlacedFont
    {
        bool made = false;
        QString face;
        double points = 0.0;
        int style = 0;
        QFont font;
        double scale = 1.0;
        /// Counts the fonts made (PainterText::fontSerial).
        std::uint64_t serial = 0;
    };
    PlacedFont m_placedFont;
    /// The text state a kept text left on the painter: its font is the placed font of
    /// `fontSerial` while `fontSet`.
    struct PainterText
    {
        bool fontSet = false;
        std::uint64_t fontSerial = 0;
    };
    PainterText m_painterText;
    /// The painter was handed out: what is drawn is no longer known.
    bool m_untracked = false;
};

} // namespace zt::gfx
