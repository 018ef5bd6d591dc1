#pragma once
// QtCanvas: the canvas over a QPainter on any QPaintDevice (a widget, a QImage, a printer, a
// PDF writer). The canvas state is given to the painter before each drawing: the device
// transform, the clip in device pixels, antialiasing for the high-quality smoothing modes.
// Dashes follow the GDI+ patterns (dash 3-1, dot 1-1, ...), arrow and square end caps are
// filled shapes at the line ends, and a font's points scale with the world transform but
// not with the page unit or page scale (the callers size fonts for the page scale).

#include "Platform/Canvas/AxisDashRaster.h"
#include "Platform/Canvas/Canvas.h"

#include <QtGui/QFont>
#include <QtGui/QTransform>

#include <memory>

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
    QFont font;
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignTop;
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

    QPainter &painter() { return *m_painter; }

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
    /// Fills the one rectangle of `path` with the painter's solid brush as whole pixels where
    /// the smoothed fill covers whole pixels only; false, drawing nothing, otherwise.
    bool fillWholePixels(const CanvasPath &path);
    /// Whether the clip is one rectangle holding the whole device (the painter is then given
    /// none).
    bool clipHoldsDevice() const;
    static constexpr int kStampedSides = 16;
    /// Puts a straight axis-aligned line with flat or square caps straight into the raster
    /// the painter draws on, as the stroker would draw it; false when it is not one.
    bool rasterAxisLine(const Pen &pen, const CanvasPath &path);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter;
    RectF m_bounds;
    bool m_dirty = true;
    AxisDashRaster m_axisLines;
};

} // namespace zt::gfx
