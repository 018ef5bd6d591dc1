#pragma once
// RecordingCanvas: a canvas that draws nothing and keeps a text log of each operation with
// its arguments, preceded by the state in force whenever it changed (page unit, page scale,
// world transform, smoothing, clip). Tests compare logs exactly: layer order, shadow passes,
// clips and restored state all show in them. Numbers are written with six significant
// digits, so logs do not depend on the last bits of a computation.

#include "Platform/Canvas/Canvas.h"

#include <QtCore/QStringList>

namespace zt::gfx {

class RecordingCanvas : public Canvas
{
public:
    /// A device of `width` by `height` pixels (0 for one without bounds) at the resolution.
    explicit RecordingCanvas(double dpiX = 96.0, double dpiY = 96.0, double width = 0.0,
                             double height = 0.0);

    const QStringList &log() const { return m_log; }
    /// The log as one text, a line per entry.
    QString text() const { return m_log.join(QLatin1Char('\n')); }
    void clearLog();

    /// Text forms shared with the golden logs.
    static QString formatNumber(double value);
    static QString formatPen(const Pen &pen);
    static QString formatBrush(const Brush &brush);
    static QString formatPath(const CanvasPath &path);
    static QString formatState(const State &state);

protected:
    void strokePath(const char *operation, const Pen &pen, const CanvasPath &path) override;
    void fillShape(const char *operation, const Brush &brush, const CanvasPath &path) override;
    void paintImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                    const RectF &source, double opacity) override;
    void paintText(const QString &text, const FontSpec &font, const RectF &layout,
                   const TextFormat &format, const Brush &brush) override;
    void paintComment(const QByteArray &data) override;
    void paintNote(const QString &text) override;
    void stateChanged() override { m_stateDirty = true; }
    void saved(int token) override;
    void restored(int token) override;
    void dropped(const char *operation) override;
    RectF deviceBounds() const override { return m_bounds; }

private:
    void add(const QString &line);

    QStringList m_log;
    RectF m_bounds;
    bool m_stateDirty = true;
};

} // namespace zt::gfx
