#pragma once
// EmfCanvas: the canvas that records the chart's drawing as an enhanced metafile, over
// EmfWriter. Every coordinate is mapped to device pixels by the canvas state and written in
// sixteenths of a pixel (one world transform of 1/16 for the whole file), so drawings keep
// their sub-pixel placement. Lines become geometric pens (dashes as user styles in device
// units, caps, joins; compound pens as their bands, end decorations as filled shapes), solid
// fills become brushes on paths, and every other brush (gradients, hatches, textures) is
// drawn by QtCanvas into a picture of the shape's bounds and written as STRETCHDIBITS under
// the shape as a clip. Pictures with transparency are written as a mask and-ed in and their
// colours or-ed in. Text is laid out as QtCanvas lays it out and written line by line as
// EXTTEXTOUTW with the advances of its characters. Link comments pass through.
//
// The format knows no partial transparency of lines and fills: such colours are mixed with
// white, as on paper.

#include "Platform/Canvas/Canvas.h"

#include "Common/Emf/EmfWriter.h"

#include <QtCore/QByteArray>
#include <QtGui/QPainterPath>

#include <vector>

class QImage;

namespace kvx {

class EmfCanvas : public zt::gfx::Canvas
{
public:
    /// A device of `width` by `height` pixels at the resolution (also the reference device).
    EmfCanvas(double dpiX, double dpiY, double width, double height);
    ~EmfCanvas() override;

    zt::emf::EmfWriter &writer() { return m_writer; }
    /// The finished file (the canvas may draw on afterwards).
    QByteArray finish();

    /// Logical units per device pixel in the file.
    static constexpr int kSubPixels = 16;

protected:
    void strokePath(const char *operation, const zt::gfx::Pen &pen,
                    const zt::gfx::CanvasPath &path) override;
    void fillShape(const char *operation, const zt::gfx::Brush &brush,
                   const zt::gfx::CanvasPath &path) override;
    void paintImage(const std::shared_ptr<const QImage> &image, const zt::gfx::RectF &target,
                    const zt::gfx::RectF &source, double opacity) override;
    void paintText(const QString &text, const zt::gfx::FontSpec &font,
                   const zt::gfx::RectF &layout, const zt::gfx::TextFormat &format,
                   const zt::gfx::Brush &brush) override;
    void paintComment(const QByteArray &data) override;
    void stateChanged() override { m_clipDirty = true; }
    zt::gfx::RectF deviceBounds() const override { return m_bounds; }

private:
    void sync();
    zt::emf::POINTL logical(zt::gfx::PointF device) const;
    zt::emf::RECTL logicalRect(const zt::gfx::RectF &device) const;
    /// The figures of a device-space path as records inside the current path bracket.
    void addFigures(const zt::gfx::CanvasPath &devicePath);
    void addFigures(const QPainterPath &devicePath);
    void strokeDevice(const zt::gfx::Pen &pen, const zt::gfx::CanvasPath &devicePath,
                      double width);
    void fillRaster(const zt::gfx::Brush &brush, const zt::gfx::CanvasPath &path);
    /// A picture into a device rectangle, its transparent parts left out.
    void writePicture(const QImage &picture, const zt::gfx::RectF &device);

    zt::emf::EmfWriter m_writer;
    zt::gfx::RectF m_bounds;
    bool m_clipDirty = true;
    bool m_clipSaved = false;
    QPainterPath m_writtenClip; ///< the clip in force in the file, device pixels
};

} // namespace kvx
