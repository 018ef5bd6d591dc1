#include "Common/Emf/EmfToWmfPass.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfRecordTypes.h"

#include <algorithm>
#include <cmath>

namespace zt::emf {
namespace {

constexpr uint16_t passPenNull = 5;     // PS_NULL
constexpr uint16_t passBrushNull = 1;   // BS_NULL
constexpr int passBezierSteps = 12;

QTransform passTransform(const XFORM &x)
{
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

bool passFinite(const QTransform &t)
{
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(v))
            return false;
    return true;
}

/// The points of a poly record (16 or 32-bit, as its type says).
std::vector<QPointF> passPoints(EmfInStream &in, uint64_t count, bool small)
{
    std::vector<QPointF> points;
    if (count * (small ? 4 : 8) > uint64_t(in.remaining()))
        return points;
    points.reserve(size_t(count));
    for (uint64_t i = 0; i < count && in.ok(); ++i) {
        const double x = small ? in.i16() : in.i32();
        const double y = small ? in.i16() : in.i32();
        points.emplace_back(x, y);
    }
    return points;
}

bool passIsSmall(uint32_t type)
{
    return type >= EMR_POLYBEZIER16 && type <= EMR_POLYDRAW16;
}

/// A cubic from `from` through the controls, flattened (without its start).
void passFlattenCubic(QPointF from, QPointF c1, QPointF c2, QPointF to, std::vector<QPointF> &out)
{
    for (int i = 1; i <= passBezierSteps; ++i) {
        const double t = double(i) / passBezierSteps, u = 1 - t;
        out.push_back(from * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                      to * (t * t * t));
    }
}

/// The on-runs of a dashed line along `points` (closed: back to the first).
std::vector<std::vector<QPointF>> passDashRuns(std::vector<QPointF> points, bool closed,
                                               const std::vector<double> &dashes)
{
    std::vector<std::vector<QPointF>> runs;
    double period = 0;
    for (double d : dashes)
        period += d;
    if (points.size() < 2 || !(period > 0))
        return runs;
    if (closed)
        points.push_back(points.front());
    size_t entry = 0;
    double left = dashes[0];
    bool on = true;
    std::vector<QPointF> run{points.front()};
    // Very many dashes are not worth the records: past the budget the rest is one run.
    size_t budget = 20000;
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1];
        const QPointF b = points[i];
        double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        while (length > left && budget > 0) {
            const QPointF at = a + (b - a) * (left / length);
            if (on) {
                run.push_back(at);
                runs.push_back(std::move(run));
                run.clear();
                --budget;
            } else {
                run = {at};
            }
            length -= left;
            a = at;
            on = !on;
            entry = (entry + 1) % dashes.size();
            left = dashes[entry];
        }
        left -= length;
        if (on)
            run.push_back(b);
        else if (budget == 0)
            run = {b};
    }
    if (on && run.size() >= 2)
        runs.push_back(std::move(run));
    return runs;
}

} // namespace

EmfToWmfPass::EmfToWmfPass(QPointF origin, double unitsPerPixel, int width, int height,
                           int unitsPerInch, const EmfToWmf::TextEncoder &encoder)
    : m_out(width, height, unitsPerInch)
    , m_origin(origin)
    , m_unitsPerPixel(unitsPerPixel)
    , m_encoder(encoder)
{
    m_state.pen.wmf = {0, 0, 0};           // the device's black pen
    m_state.brush = {0, 0x00FFFFFFu, 0};   // and white brush
}

WmfPoint EmfToWmfPass::out(QPointF p) const
{
    return {WmfWriter::clamp16((p.x() - m_origin.x()) * m_unitsPerPixel),
            WmfWriter::clamp16((p.y() - m_origin.y()) * m_unitsPerPixel)};
}

WmfRect EmfToWmfPass::outRect(const QRectF &r) const
{
    const WmfPoint a = out(r.topLeft()), b = out(r.bottomRight());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double EmfToWmfPass::worldScale() const
{
    return std::sqrt(std::fabs(m_state.world.determinant()));
}

std::vector<WmfPoint> EmfToWmfPass::outPoints(const std::vector<QPointF> &points) const
{
    std::vector<WmfPoint> result;
    result.reserve(points.size());
    for (const QPointF &p : points) {
        const WmfPoint q = out(p);
        if (result.empty() || !(result.back() == q))
            result.push_back(q);
    }
    if (result.size() == 1 && points.size() >= 2)
        result.push_back(result.front()); // a line shorter than a unit still shows its dot
    return result;
}

void EmfToWmfPass::play(const EmfRecord &r)
{
    EmfInStream in(r.data);
    switch (r.iType) {
    case EMR_SETWORLDTRANSFORM: {
        XFORM x;
        if (get(in, x) && passFinite(passTransform(x)))
            m_state.world = passTransform(x);
        break;
    }
    case EMR_MODIFYWORLDTRANSFORM: {
        XFORM x;
        const bool read = get(in, x);
        const uint32_t mode = in.u32();
        const QTransform t = passTransform(x);
        if (!read || !in.ok() || !passFinite(t))
            break;
        if (mode == MWT_IDENTITY)
            m_state.world = QTransform();
        else if (mode == MWT_LEFTMULTIPLY)
            m_state.world = t * m_state.world;
        else if (mode == MWT_RIGHTMULTIPLY)
            m_state.world = m_state.world * t;
        else if (mode == MWT_SET)
            m_state.world = t;
        break;
    }
    case EMR_SAVEDC:
        m_saved.push_back(m_state);
        m_out.saveDC();
        break;
    case EMR_RESTOREDC: restore(in.i32()); break;
    case EMR_SETBKMODE: m_out.setBkMode(uint16_t(in.u32())); break;
    case EMR_SETPOLYFILLMODE:
        m_state.polyFillMode = uint16_t(in.u32()) == WINDING ? WINDING : ALTERNATE;
        break;
    case EMR_SETTEXTALIGN: m_out.setTextAlign(uint16_t(in.u32())); break;
    case EMR_SETTEXTCOLOR: m_out.setTextColor(in.u32()); break;
    case EMR_SETBKCOLOR: m_out.setBkColor(in.u32()); break;
    case EMR_SETSTRETCHBLTMODE: m_out.setStretchBltMode(uint16_t(in.u32())); break;
    case EMR_CREATEPEN: {
        const uint32_t index = in.u32();
        LOGPEN pen;
        if (!get(in, pen))
            break;
        Object object;
        const uint32_t style = pen.lopnStyle & PS_STYLE_MASK;
        object.pen.null = style == PS_NULL;
        object.pen.widthPixels = pen.lopnWidth.x * worldScale();
        object.pen.wmf = {uint16_t(style <= PS_DASHDOTDOT ? style : PS_SOLID),
                          WmfWriter::clamp16(object.pen.widthPixels * m_unitsPerPixel),
                          pen.lopnColor};
        createObject(index, object);
        break;
    }
    case EMR_EXTCREATEPEN: {
        const uint32_t index = in.u32();
        in.skip(16); // no pattern bitmap of ours
        const uint32_t style = in.u32(), width = in.u32(), brushStyle = in.u32();
        const uint32_t color = in.u32();
        in.skip(4);
        const uint32_t entries = in.u32();
        if (!in.ok() || uint64_t(entries) * 4 > uint64_t(in.remaining()))
            break;
        Object object;
        const uint32_t dash = style & PS_STYLE_MASK;
        const bool geometric = style & PS_GEOMETRIC;
        object.pen.null = dash == PS_NULL || brushStyle == BS_NULL;
        object.pen.widthPixels = geometric ? width * worldScale() : 0.0;
        const double w = std::max(object.pen.widthPixels, 1.0);
        if (dash == PS_USERSTYLE) {
            for (uint32_t i = 0; i < entries; ++i)
                object.pen.dashes.push_back(std::max(in.u32() * worldScale(), 0.05));
            if (object.pen.dashes.size() % 2)
                object.pen.dashes.push_back(object.pen.dashes.back());
        } else if (geometric && dash >= PS_DASH && dash <= PS_DASHDOTDOT) {
            static const std::vector<double> patterns[] = {
                {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
            for (double d : patterns[dash - PS_DASH])
                object.pen.dashes.push_back(d * w);
        }
        const uint16_t kept = geometric || !object.pen.dashes.empty()
                                  ? uint16_t(PS_SOLID)
                                  : uint16_t(dash <= PS_DASHDOTDOT ? dash : PS_SOLID);
        const uint16_t capsAndJoin = geometric ? uint16_t(style & (PS_ENDCAP_MASK | PS_JOIN_MASK)) : 0;
        object.pen.wmf = {uint16_t(kept | capsAndJoin),
                          WmfWriter::clamp16(object.pen.widthPixels * m_unitsPerPixel), color};
        createObject(index, object);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        const uint32_t index = in.u32();
        LOGBRUSH brush;
        if (!get(in, brush))
            break;
        Object object;
        object.kind = Object::Kind::Brush;
        const bool known = brush.lbStyle == BS_SOLID || brush.lbStyle == BS_NULL ||
                           brush.lbStyle == BS_HATCHED;
        object.brush = {uint16_t(known ? brush.lbStyle : BS_NULL), brush.lbColor,
                        uint16_t(brush.lbHatch <= HS_DIAGCROSS ? brush.lbHatch : 0)};
        createObject(index, object);
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        const uint32_t index = in.u32();
        Object object;
        object.kind = Object::Kind::Font;
        if (get(in, object.font))
            createObject(index, object);
        break;
    }
    case EMR_SELECTOBJECT: selectObject(in.u32()); break;
    case EMR_DELETEOBJECT: m_objects.erase(in.u32()); break;
    case EMR_BEGINPATH:
        m_inPath = true;
        m_path.clear();
        m_figureOpen = false;
        break;
    case EMR_ENDPATH: m_inPath = false; break;
    case EMR_ABORTPATH:
        m_inPath = false;
        m_path.clear();
        break;
    case EMR_CLOSEFIGURE:
        if (m_figureOpen && !m_path.empty())
            m_path.back().closed = true;
        m_figureOpen = false;
        break;
    case EMR_FILLPATH: fill(m_path); m_path.clear(); break;
    case EMR_STROKEPATH: stroke(m_path); m_path.clear(); break;
    case EMR_STROKEANDFILLPATH:
        fill(m_path);
        stroke(m_path);
        m_path.clear();
        break;
    case EMR_SELECTCLIPPATH: {
        QPainterPath clip;
        clip.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        for (const Figure &f : m_path)
            clip.addPolygon(QPolygonF(QList<QPointF>(f.points.begin(), f.points.end())));
        combineClip(clip, in.u32());
        m_path.clear();
        break;
    }
    case EMR_INTERSECTCLIPRECT: {
        RECTL r;
        if (!get(in, r))
            break;
        QPainterPath clip;
        clip.addPolygon(m_state.world.map(QPolygonF(QRectF(QPointF(r.left, r.top),
                                                           QPointF(r.right, r.bottom)))));
        combineClip(clip, RGN_AND);
        break;
    }
    case EMR_MOVETOEX: {
        POINTL p;
        if (get(in, p))
            m_position = QPointF(p.x, p.y);
        m_figureOpen = false;
        break;
    }
    case EMR_LINETO: {
        POINTL p;
        if (get(in, p))
            continueFigure({QPointF(p.x, p.y)});
        break;
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE: boxRecord(r); break;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16:
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16: polyPolyRecord(r); break;
    case EMR_EXTTEXTOUTW: text(r); break;
    case EMR_STRETCHDIBITS: picture(r); break;
    case EMR_GDICOMMENT: comment(r); break;
    default:
        if ((r.iType >= EMR_POLYBEZIER && r.iType <= EMR_POLYLINETO) ||
            (r.iType >= EMR_POLYBEZIER16 && r.iType <= EMR_POLYLINETO16))
            polyRecord(r);
        break;
    }
}

void EmfToWmfPass::createObject(uint32_t index, Object object)
{
    if (index == 0 || (index & ENHMETA_STOCK_OBJECT))
        return;
    m_objects[index] = std::move(object);
}

void EmfToWmfPass::selectObject(uint32_t index)
{
    if (index & ENHMETA_STOCK_OBJECT) {
        const uint32_t stock = index & ~ENHMETA_STOCK_OBJECT;
        if (stock <= NULL_BRUSH) {
            const uint32_t grey[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0};
            m_state.brush = stock == NULL_BRUSH ? WmfBrush{passBrushNull, 0, 0}
                                                : WmfBrush{0, grey[stock], 0};
        } else if (stock <= NULL_PEN) {
            m_state.pen = Pen();
            m_state.pen.null = stock == NULL_PEN;
            m_state.pen.wmf = {0, 0, stock == WHITE_PEN ? 0xFFFFFFu : 0u};
        } else {
            m_state.font.reset();
        }
        return;
    }
    const auto found = m_objects.find(index);
    if (found == m_objects.end())
        return;
    const Object &object = found->second;
    if (object.kind == Object::Kind::Pen)
        m_state.pen = object.pen;
    else if (object.kind == Object::Kind::Brush)
        m_state.brush = object.brush;
    else
        m_state.font = object.font;
}

void EmfToWmfPass::restore(int relative)
{
    // A negative number counts back from the latest saved state; a positive one names a state
    // by its place from the first.
    size_t keep = relative < 0 ? (size_t(-int64_t(relative)) > m_saved.size()
                                      ? m_saved.size()
                                      : m_saved.size() - size_t(-int64_t(relative)))
                               : size_t(std::max(relative, 1) - 1);
    if (relative == 0 || keep >= m_saved.size())
        return;
    while (m_saved.size() > keep) {
        m_state = m_saved.back();
        m_saved.pop_back();
        m_out.restoreDC();
    }
}

void EmfToWmfPass::combineClip(const QPainterPath &shape, uint32_t mode)
{
    // The old format narrows its clip only: a copy after a restored state and an intersection
    // both narrow what the records before allowed; an added or removed area clips nothing.
    if (mode != RGN_AND && mode != RGN_COPY)
        return;
    m_state.clip = mode == RGN_AND && m_state.clip ? m_state.clip->intersected(shape) : shape;
    const QRectF box = shape.boundingRect();
    const WmfPoint a = out(box.topLeft());
    const WmfPoint b{WmfWriter::clamp16(std::ceil((box.right() - m_origin.x()) * m_unitsPerPixel)),
                     WmfWriter::clamp16(std::ceil((box.bottom() - m_origin.y()) * m_unitsPerPixel))};
    m_out.intersectClipRect({a.x, a.y, b.x, b.y});
}

void EmfToWmfPass::continueFigure(const std::vector<QPointF> &points)
{
    std::vector<QPointF> mapped;
    for (const QPointF &p : points)
        mapped.push_back(device(p.x(), p.y()));
    if (m_inPath && m_figureOpen && !m_path.empty()) {
        auto &figure = m_path.back().points;
        figure.insert(figure.end(), mapped.begin(), mapped.end());
    } else {
        Figure figure{{device(m_position.x(), m_position.y())}, false};
        figure.points.insert(figure.points.end(), mapped.begin(), mapped.end());
        if (m_inPath) {
            m_path.push_back(std::move(figure));
            m_figureOpen = true;
        } else {
            stroke({figure});
        }
    }
    if (!points.empty())
        m_position = points.back();
}

void EmfToWmfPass::shape(std::vector<Figure> figures)
{
    m_figureOpen = false;
    if (m_inPath) {
        for (Figure &f : figures)
            m_path.push_back(std::move(f));
        return;
    }
    std::vector<Figure> closed;
    for (const Figure &f : figures)
        if (f.closed)
            closed.push_back(f);
    fill(closed);
    stroke(figures);
}

void EmfToWmfPass::polyRecord(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint32_t count = in.u32();
    if (!in.ok())
        return;
    const std::vector<QPointF> points = passPoints(in, count, passIsSmall(r.iType));
    const uint32_t type = passIsSmall(r.iType) ? r.iType - (EMR_POLYBEZIER16 - EMR_POLYBEZIER)
                                               : r.iType;
    if (type == EMR_POLYLINETO) {
        continueFigure(points);
        return;
    }
    if (type == EMR_POLYBEZIERTO || type == EMR_POLYBEZIER) {
        std::vector<QPointF> flat;
        size_t first = 0;
        QPointF from = m_position;
        if (type == EMR_POLYBEZIER) {
            if (points.empty())
                return;
            from = points[0];
            first = 1;
            m_position = from;
            m_figureOpen = false;
        }
        for (size_t i = first; i + 2 < points.size(); i += 3) {
            passFlattenCubic(from, points[i], points[i + 1], points[i + 2], flat);
            from = points[i + 2];
        }
        continueFigure(flat);
        return;
    }
    Figure figure;
    for (const QPointF &p : points)
        figure.points.push_back(device(p.x(), p.y()));
    figure.closed = type == EMR_POLYGON;
    if (figure.points.size() >= 2)
        shape({std::move(figure)});
}

void EmfToWmfPass::polyPolyRecord(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint32_t polygons = in.u32();
    in.skip(4);
    if (!in.ok() || uint64_t(polygons) * 4 > uint64_t(in.remaining()))
        return;
    std::vector<uint32_t> counts;
    for (uint32_t i = 0; i < polygons; ++i)
        counts.push_back(in.u32());
    const bool closed = r.iType == EMR_POLYPOLYGON || r.iType == EMR_POLYPOLYGON16;
    const bool small = passIsSmall(r.iType);
    std::vector<Figure> figures;
    for (uint32_t count : counts) {
        Figure figure;
        for (const QPointF &p : passPoints(in, count, small))
            figure.points.push_back(device(p.x(), p.y()));
        figure.closed = closed;
        if (!in.ok())
            return;
        figures.push_back(std::move(figure));
    }
    shape(std::move(figures));
}

void EmfToWmfPass::boxRecord(const EmfRecord &r)
{
    EmfInStream in(r.data);
    RECTL rect;
    if (!get(in, rect))
        return;
    const QRectF box(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    Figure figure;
    figure.closed = true;
    if (r.iType == EMR_RECTANGLE) {
        for (const QPointF &p : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
            figure.points.push_back(device(p.x(), p.y()));
    } else {
        QPainterPath ellipse;
        ellipse.addEllipse(box.normalized());
        const QList<QPolygonF> flat = ellipse.toSubpathPolygons(m_state.world);
        if (flat.isEmpty())
            return;
        figure.points.assign(flat.front().begin(), flat.front().end());
    }
    shape({std::move(figure)});
}

void EmfToWmfPass::fill(const std::vector<Figure> &figures)
{
    if (figures.empty() || m_state.brush.style == passBrushNull)
        return;
    std::vector<std::vector<WmfPoint>> polygons;
    for (const Figure &f : figures) {
        std::vector<WmfPoint> points = outPoints(f.points);
        if (points.size() >= 3)
            polygons.push_back(std::move(points));
    }
    if (polygons.empty())
        return;
    m_out.selectPen({passPenNull, 0, 0});
    m_out.selectBrush(m_state.brush);
    m_out.setPolyFillMode(m_state.polyFillMode);
    m_out.polyPolygon(polygons);
}

void EmfToWmfPass::stroke(const std::vector<Figure> &figures)
{
    const Pen &pen = m_state.pen;
    if (figures.empty() || pen.null)
        return;
    m_out.selectPen(pen.wmf);
    m_out.selectBrush({passBrushNull, 0, 0});
    for (const Figure &f : figures) {
        if (!pen.dashes.empty()) {
            for (const auto &run : passDashRuns(f.points, f.closed, pen.dashes))
                m_out.polyline(outPoints(run));
            continue;
        }
        const std::vector<WmfPoint> points = outPoints(f.points);
        if (f.closed && points.size() >= 3)
            m_out.polygon(points);
        else
            m_out.polyline(points);
    }
}

} // namespace zt::emf
