#pragma once
// One conversion of an enhanced metafile into an old-format one (EmfToWmf): the state the
// enhanced records build (world transform, saved states, the object table, the path being
// built, the clip) and the old-format records each record becomes.

#include "Common/Emf/EmfStructs.h"
#include "Common/Emf/EmfToWmf.h"
#include "Common/Emf/WmfWriter.h"

#include <QtCore/QPointF>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <map>
#include <optional>
#include <vector>

namespace zt::emf {

class EmfToWmfPass
{
public:
    /// `origin` is the device pixel at the picture's top left, `unitsPerPixel` the logical
    /// units of a device pixel; `width` and `height` the picture in logical units.
    EmfToWmfPass(QPointF origin, double unitsPerPixel, int width, int height, int unitsPerInch,
                 const EmfToWmf::TextEncoder &encoder);

    void play(const EmfRecord &record);
    QByteArray finish() const { return m_out.finish(); }
    /// The bytes of the records converted so far.
    qsizetype bodySize() const { return m_out.bodySize(); }

private:
    struct Pen
    {
        bool null = false;
        WmfPen wmf;
        double widthPixels = 0;        ///< device pixels
        std::vector<double> dashes;   ///< on, off, ... in device pixels; empty: solid
    };
    struct Figure
    {
        std::vector<QPointF> points; ///< device pixels
        bool closed = false;
    };
    struct Object
    {
        enum class Kind { Pen, Brush, Font } kind = Kind::Pen;
        Pen pen;
        WmfBrush brush;
        LOGFONTW font;
    };
    struct State
    {
        QTransform world;
        Pen pen;
        WmfBrush brush;
        std::optional<LOGFONTW> font;
        std::optional<QPainterPath> clip; ///< device pixels
        uint16_t polyFillMode = 1;
    };

    QPointF device(double x, double y) const { return m_state.world.map(QPointF(x, y)); }
    WmfPoint out(QPointF devicePoint) const;
    WmfRect outRect(const QRectF &deviceRect) const;
    double worldScale() const;

    void createObject(uint32_t index, Object object);
    void selectObject(uint32_t index);
    void restore(int relative);
    void combineClip(const QPainterPath &shape, uint32_t mode);

    // Shapes: into the path being built, or drawn at once (closed ones filled and stroked).
    void shape(std::vector<Figure> figures);
    /// Points from the current position on (LINETO, POLYLINETO, POLYBEZIERTO).
    void continueFigure(const std::vector<QPointF> &points);
    void polyRecord(const EmfRecord &record);
    void polyPolyRecord(const EmfRecord &record);
    void boxRecord(const EmfRecord &record);
    void fill(const std::vector<Figure> &figures);
    void stroke(const std::vector<Figure> &figures);
    std::vector<WmfPoint> outPoints(const std::vector<QPointF> &points) const;

    void text(const EmfRecord &record);
    void picture(const EmfRecord &record);
    void comment(const EmfRecord &record);

    WmfWriter m_out;
    QPointF m_origin;
    double m_unitsPerPixel;
    EmfToWmf::TextEncoder m_encoder;
    State m_state;
    std::vector<State> m_saved;
    std::map<uint32_t, Object> m_objects;
    bool m_inPath = false;
    std::vector<Figure> m_path;
    QPointF m_position;        ///< the current position, logical units
    bool m_figureOpen = false; ///< the path's last figure goes on from the position
    std::optional<uint8_t> m_pendingCharSet;
};

} // namespace zt::emf
