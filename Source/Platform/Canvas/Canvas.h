#pragma once
// zt::gfx::Canvas stands for the GDI+ Graphics object the chart code draws with: page unit and
// page scale, world transform, resolution, smoothing, clips by rectangle and path (replace,
// intersect, exclude) with a visibility test, saved states, and the drawing of lines, paths,
// fills, images and text. A backend (QtCanvas over a QPainter, RecordingCanvas as a text
// log) does the drawing; this base keeps the state, so every backend places a drawing alike.
//
// Contract: a point given to a drawing operation is in world units; it is mapped by the world
// transform, then by the page unit (at the canvas's resolution) and the page scale to device
// pixels. Any NaN or infinite coordinate, width, scale or transform element makes the call
// draw nothing (or change nothing): the call is counted and reported to the backend as
// dropped. A canvas is used by one thread at a time.

#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Canvas/Matrix.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class QPainterPath;

namespace zt::gfx {

class KeptText;

class Canvas
{
public:
    /// The drawing state a Save keeps and a Restore brings back.
    struct State
    {
        struct ClipStep
        {
            CombineMode mode = CombineMode::Replace;
            CanvasPath devicePath; ///< in device pixels
        };
        PageUnit unit = PageUnit::Display;
        double pageScale = 1.0;
        Matrix world;
        SmoothingMode smoothing = SmoothingMode::Default;
        std::vector<ClipStep> clip; ///< empty: no clip
        /// Names the clip's content: two states of one canvas with the same number clip the
        /// same (0: no clip was ever set).
        std::uint64_t clipSerial = 0;
    };

    Canvas(double dpiX, double dpiY);
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // Resolution of the device, pixels per inch.
    double dpiX() const { return m_dpiX; }
    double dpiY() const { return m_dpiY; }

    // State
    PageUnit pageUnit() const { return m_state.unit; }
    void setPageUnit(PageUnit unit);
    double pageScale() const { return m_state.pageScale; }
    /// A scale that is not finite or not above 0 is dropped.
    void setPageScale(double scale);
    const Matrix &worldTransform() const { return m_state.world; }
    void setWorldTransform(const Matrix &matrix);
    /// GDI+ TranslateTransform with MatrixOrderPrepend: the translation acts first.
    void prependTranslation(double dx, double dy);
    SmoothingMode smoothing() const { return m_state.smoothing; }
    void setSmoothing(SmoothingMode mode);
    /// World units to device pixels under the state in force.
    Matrix deviceTransform() const;
    /// Pixels per page unit (without the page scale) along each axis.
    double unitFactorX() const;
    double unitFactorY() const;

    /// Keeps the state; answers the token that restore takes.
    int save();
    /// Brings back the state of `token`, dropping every state saved after it; an unknown
    /// token changes nothing.
    void restore(int token);
    int saveDepth() const { return int(m_savedCount); }
    const State &state() const { return m_state; }

    // Clip
    void setClip(const RectF &rect, CombineMode mode);
    void setClip(const CanvasPath &path, CombineMode mode);
    /// Clips in device pixels, whatever the transform (the GDI device-context clips).
    void setDeviceClip(const RectF &deviceRect, CombineMode mode);
    void resetClip();
    bool hasClip() const { return !m_state.clip.empty(); }
    /// GDI+ IsVisible: whether any of the rectangle lies inside the clip and the device.
    bool isVisible(const RectF &rect) const;
    /// The bounds of the clip in world units (the device's area without a clip).
    RectF clipBounds() const;

    // Drawing, in world units
    void drawLine(const Pen &pen, PointF from, PointF to);
    void drawLines(const Pen &pen, const std::vector<PointF> &points);
    void drawPolygon(const Pen &pen, const std::vector<PointF> &points);
    void drawRectangle(const Pen &pen, const RectF &rect);
    void drawEllipse(const Pen &pen, const RectF &rect);
    void drawPath(const Pen &pen, const CanvasPath &path);
    void fillRectangle(const Brush &brush, const RectF &rect);
    void fillPolygon(const Brush &brush, const std::vector<PointF> &points);
    void fillEllipse(const Brush &brush, const RectF &rect);
    void fillPath(const Brush &brush, const CanvasPath &path);
    /// The part `source` (image pixels; empty for the whole image) of the image into
    /// `target`, its alpha kept, times `opacity` (0 to 1).
    void drawImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                   const RectF &source = {}, double opacity = 1.0);
    /// The text laid out in `layout` with `format`; the font's size is in points.
    void drawText(const QString &text, const FontSpec &font, const RectF &layout,
                  const TextFormat &format, const Brush &brush);
    /// The same, the backend keeping the text's layout in `keep` (null: none kept) and
    /// drawing from it while later calls ask for the same layout (see KeptText).
    void drawText(const QString &text, const FontSpec &font, const RectF &layout,
                  const TextFormat &format, const Brush &brush, KeptText *keep);
    /// A metafile comment (GDI+ AddMetafileComment); screens ignore it.
    void addComment(const QByteArray &data);
    /// A remark for recordings (what a GDI call did); backends that draw ignore it.
    void note(const QString &text);

    /// Calls that drew nothing because of a non-finite value.
    int droppedCount() const { return m_dropped; }

protected:
    // The backend's drawing, every coordinate in world units under state().
    virtual void strokePath(const char *operation, const Pen &pen, const CanvasPath &path) = 0;
    virtual void fillShape(const char *operation, const Brush &brush, const CanvasPath &path) = 0;
    virtual void paintImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                            const RectF &source, double opacity) = 0;
    virtual void paintText(const QString &text, const FontSpec &font, const RectF &layout,
                           const TextFormat &format, const Brush &brush) = 0;
    /// paintText with a slot for the text's layout; the backends that keep none paint it.
    virtual void paintKeptText(const QString &text, const FontSpec &font, const RectF &layout,
                               const TextFormat &format, const Brush &brush, KeptText &keep)
    {
        (void)keep;
        paintText(text, font, layout, format, brush);
    }
    virtual void paintComment(const QByteArray &data) { (void)data; }
    virtual void paintNote(const QString &text) { (void)text; }
    /// The state changed (unit, scale, transform, smoothing, clip, or a restore).
    virtual void stateChanged() {}
    /// A save or restore took place (for recordings).
    virtual void saved(int token) { (void)token; }
    virtual void restored(int token) { (void)token; }
    /// A call was dropped because of a non-finite value.
    virtual void dropped(const char *operation) { (void)operation; }
    /// The device's extent in pixels; empty for one without bounds.
    virtual RectF deviceBounds() const { return {}; }

    /// The part of the device a clip of upright rectangles leaves, in device pixels; false
    /// for any other clip, or one that leaves nothing (the device's bounds without a clip).
    bool deviceClipRectangle(RectF &out) const;
    /// The clip as a device-space shape (the whole plane without a clip).
    void deviceClipPath(QPainterPath &out) const;
    /// The clip as a device-space shape within `plane` (device pixels): the same shape as
    /// deviceClipPath's wherever the plane holds the device.
    void deviceClipPath(QPainterPath &out, const RectF &plane) const;

private:
    bool reject(const char *operation);
    void addClipStep(CanvasPath devicePath, CombineMode mode);

    double m_dpiX;
    double m_dpiY;
    State m_state;
    /// The saved states are the first m_savedCount entries; those past it are left over from
    /// states restored before, kept so that the next save copies into their room.
    std::vector<std::pair<int, State>> m_saved;
    std::size_t m_savedCount = 0;
    int m_nextToken = 1;
    /// The number the last change of the clip gave it (State::clipSerial).
    std::uint64_t m_lastClipSerial = 0;
    int m_dropped = 0;
};

} // namespace zt::gfx
