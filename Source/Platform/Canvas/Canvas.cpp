#include "Platform/Canvas/Canvas.h"

#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace zt::gfx {
namespace {

/// Stands for "everywhere" where a device has no bounds.
constexpr double canvasPlaneExtent = 1.0e7;

QPainterPath canvasQtPath(const CanvasPath &path)
{
    QPainterPath out;
    out.setFillRule(path.isWinding() ? Qt::WindingFill : Qt::OddEvenFill);
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            out.moveTo(f.points[0].x, f.points[0].y);
            for (size_t i = 1; i < f.points.size(); ++i)
                out.lineTo(f.points[i].x, f.points[i].y);
            if (f.closed)
                out.closeSubpath();
        } else {
            const QRectF r = QRectF(QPointF(f.points[0].x, f.points[0].y),
                                    QPointF(f.points[1].x, f.points[1].y))
                                 .normalized();
            if (f.kind == CanvasPath::Figure::Kind::Rectangle)
                out.addRect(r);
            else
                out.addEllipse(r);
        }
    }
    return out;
}

bool canvasPathVisible(const CanvasPath &path)
{
    return path.isFinite();
}

/// The device rectangle of a clip step that replaces or intersects with one upright rectangle;
/// false for any other step.
bool clipStepRectangle(const Canvas::State::ClipStep &step, QRectF &r)
{
    if (step.mode == CombineMode::Exclude || step.devicePath.figures().size() != 1)
        return false;
    const CanvasPath::Figure &f = step.devicePath.figures().front();
    if (f.kind != CanvasPath::Figure::Kind::Rectangle)
        return false;
    r = QRectF(QPointF(f.points[0].x, f.points[0].y), QPointF(f.points[1].x, f.points[1].y))
            .normalized();
    return true;
}

/// For a clip of upright rectangles, each replacing or intersecting, where each rectangle
/// holds the part before it (a tile's area over the device, to a rounding) or lies within it
/// (a cell's rectangle inside a tile's area): the innermost rectangle as the shape the paths'
/// intersection gives (the same corners, winding when one of the shapes winds), without
/// working the intersection out. False, leaving `out` as it is, for any other clip, and where
/// a rectangle within the part before is all but equal to it (the intersection then answers
/// either as it stands).
bool canvasNestedRectangles(const std::vector<Canvas::State::ClipStep> &clip,
                            const RectF &bounds, QPainterPath &out)
{
    const QRectF plane(bounds.x, bounds.y, bounds.width, bounds.height);
    if (clip.empty() || plane.isEmpty())
        return false;
    QRectF inner = plane;
    bool winding = false;
    // Within `share` of the first rectangle's size on every edge.
    auto within = [](const QRectF &a, const QRectF &b, double share) {
        const double dx = share * a.width(), dy = share * a.height();
        return std::fabs(a.left() - b.left()) <= dx && std::fabs(a.right() - b.right()) <= dx &&
               std::fabs(a.top() - b.top()) <= dy && std::fabs(a.bottom() - b.bottom()) <= dy;
    };
    for (const Canvas::State::ClipStep &step : clip) {
        QRectF r;
        if (!clipStepRectangle(step, r))
            return false;
        const QRectF before = step.mode == CombineMode::Replace ? plane : inner;
        if (step.mode == CombineMode::Replace)
            winding = false;
        if (r.isEmpty())
            return false;
        // The same rectangle to a rounding (a tile's area over the whole device), or one
        // holding the part before, leaves that part as it stands; one within it, not all but
        // equal to it (where the intersection may answer either), becomes it.
        if (within(before, r, 1e-12) || r.contains(before))
            inner = before;
        else if (!within(before, r, 1e-3) && before.contains(r))
            inner = r;
        else
            return false;
        winding = winding || step.devicePath.isWinding();
    }
    out = QPainterPath();
    out.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
    out.addRect(inner);
    return true;
}

/// The part of the device (`bounds`, the whole plane when empty) a clip of upright
/// rectangles, each replacing or intersecting, leaves; false for any other clip, or one that
/// leaves nothing.
bool canvasClipRectangle(const std::vector<Canvas::State::ClipStep> &clip, const RectF &bounds,
                         QRectF &out)
{
    const QRectF plane = bounds.isEmpty()
                             ? QRectF(-canvasPlaneExtent, -canvasPlaneExtent,
                                      2 * canvasPlaneExtent, 2 * canvasPlaneExtent)
                             : QRectF(bounds.x, bounds.y, bounds.width, bounds.height);
    out = plane;
    for (const Canvas::State::ClipStep &step : clip) {
        QRectF r;
        if (!clipStepRectangle(step, r))
            return false;
        out = (step.mode == CombineMode::Replace ? plane : out).intersected(r);
        if (out.isEmpty())
            return false;
    }
    return true;
}

} // namespace

Canvas::Canvas(double dpiX, double dpiY)
    : m_dpiX(std::isfinite(dpiX) && dpiX > 0 ? dpiX : 96.0)
    , m_dpiY(std::isfinite(dpiY) && dpiY > 0 ? dpiY : 96.0)
{}

Canvas::~Canvas() = default;

bool Canvas::reject(const char *operation)
{
    ++m_dropped;
    dropped(operation);
    return true;
}

void Canvas::setPageUnit(PageUnit unit)
{
    if (unit == PageUnit::World) // not a page unit in GDI+ either: refused, nothing changes
        return;
    m_state.unit = unit;
    stateChanged();
}

void Canvas::setPageScale(double scale)
{
    if (!std::isfinite(scale) || !(scale > 0.0)) {
        reject("setPageScale");
        return;
    }
    m_state.pageScale = scale;
    stateChanged();
}

void Canvas::setWorldTransform(const Matrix &matrix)
{
    if (!matrix.isFinite()) {
        reject("setWorldTransform");
        return;
    }
    m_state.world = matrix;
    stateChanged();
}

void Canvas::prependTranslation(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        reject("translate");
        return;
    }
    m_state.world = m_state.world.prepended(Matrix::translation(dx, dy));
    stateChanged();
}

void Canvas::setSmoothing(SmoothingMode mode)
{
    m_state.smoothing = mode;
    stateChanged();
}

double Canvas::unitFactorX() const
{
    switch (m_state.unit) {
    case PageUnit::Point: return m_dpiX / 72.0;
    case PageUnit::Inch: return m_dpiX;
    case PageUnit::Document: return m_dpiX / 300.0;
    case PageUnit::Millimeter: return m_dpiX / 25.4;
    default: return 1.0;
    }
}

double Canvas::unitFactorY() const
{
    switch (m_state.unit) {
    case PageUnit::Point: return m_dpiY / 72.0;
    case PageUnit::Inch: return m_dpiY;
    case PageUnit::Document: return m_dpiY / 300.0;
    case PageUnit::Millimeter: return m_dpiY / 25.4;
    default: return 1.0;
    }
}

Matrix Canvas::deviceTransform() const
{
    return m_state.world.then(Matrix::scaling(unitFactorX() * m_state.pageScale,
                                              unitFactorY() * m_state.pageScale));
}

int Canvas::save()
{
    const int token = m_nextToken++;
    // A drawing saves and restores around itself: the entry a restore left is written over,
    // its clip's room used again.
    if (m_savedCount < m_saved.size()) {
        m_saved[m_savedCount].first = token;
        m_saved[m_savedCount].second = m_state;
    } else {
        m_saved.emplace_back(token, m_state);
    }
    ++m_savedCount;
    saved(token);
    return token;
}

void Canvas::restore(int token)
{
    const auto end = m_saved.begin() + std::ptrdiff_t(m_savedCount);
    const auto it = std::find_if(m_saved.begin(), end,
                                 [token](const auto &entry) { return entry.first == token; });
    if (it == end)
        return;
    m_state = it->second;
    m_savedCount = std::size_t(it - m_saved.begin());
    restored(token);
    stateChanged();
}

void Canvas::addClipStep(CanvasPath devicePath, CombineMode mode)
{
    if (mode == CombineMode::Replace)
        m_state.clip.clear();
    m_state.clip.push_back({mode, std::move(devicePath)});
    m_state.clipSerial = ++m_lastClipSerial;
    stateChanged();
}

void Canvas::setClip(const RectF &rect, CombineMode mode)
{
    if (!isFinite(rect)) {
        reject("setClip");
        return;
    }
    CanvasPath path;
    path.addRectangle(rect);
    setClip(path, mode);
}

void Canvas::setClip(const CanvasPath &path, CombineMode mode)
{
    if (!canvasPathVisible(path)) {
        reject("setClip");
        return;
    }
    const Matrix device = deviceTransform();
    // A rectangle under a transform without rotation stays a rectangle; otherwise its
    // corners become a polygon.
    CanvasPath mapped;
    mapped.setWinding(path.isWinding());
    const auto &e = device.elements();
    const bool axisAligned = e[1] == 0.0 && e[2] == 0.0;
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            std::vector<PointF> points;
            for (PointF p : f.points)
                points.push_back(device.map(p));
            mapped.addLines(points, true);
        } else if (axisAligned || f.kind == CanvasPath::Figure::Kind::Ellipse) {
            const RectF r = device.mapRect(RectF::spanning(f.points[0], f.points[1]));
            if (f.kind == CanvasPath::Figure::Kind::Rectangle)
                mapped.addRectangle(r);
            else
                mapped.addEllipse(r);
        } else {
            const RectF r = RectF::spanning(f.points[0], f.points[1]);
            mapped.addPolygon({device.map({r.x, r.y}), device.map({r.right(), r.y}),
                               device.map({r.right(), r.bottom()}), device.map({r.x, r.bottom()})});
        }
    }
    addClipStep(std::move(mapped), mode);
}

void Canvas::setDeviceClip(const RectF &deviceRect, CombineMode mode)
{
    if (!isFinite(deviceRect)) {
        reject("setDeviceClip");
        return;
    }
    CanvasPath path;
    path.addRectangle(deviceRect);
    addClipStep(std::move(path), mode);
}

void Canvas::resetClip()
{
    m_state.clip.clear();
    m_state.clipSerial = ++m_lastClipSerial;
    stateChanged();
}

void Canvas::deviceClipPath(QPainterPath &out) const
{
    const RectF bounds = deviceBounds();
    if (bounds.isEmpty())
        deviceClipPath(out, RectF{-canvasPlaneExtent, -canvasPlaneExtent, 2 * canvasPlaneExtent,
                                  2 * canvasPlaneExtent});
    else
        deviceClipPath(out, bounds);
}

void Canvas::deviceClipPath(QPainterPath &out, const RectF &bounds) const
{
    QPainterPath plane;
    plane.addRect(bounds.x, bounds.y, bounds.width, bounds.height);
    if (canvasNestedRectangles(m_state.clip, bounds, out))
        return;
    out = plane;
    for (const State::ClipStep &step : m_state.clip) {
        const QPainterPath shape = canvasQtPath(step.devicePath);
        switch (step.mode) {
        case CombineMode::Replace: out = plane.intersected(shape); break;
        case CombineMode::Intersect: out = out.intersected(shape); break;
        case CombineMode::Exclude: out = out.subtracted(shape); break;
        }
    }
}

bool Canvas::isVisible(const RectF &rect) const
{
    if (!isFinite(rect))
        return false;
    RectF device = deviceTransform().mapRect(rect);
    // A line's rectangle may have no width: it is visible when its pixels are.
    device.width = std::max(device.width, 1e-3);
    device.height = std::max(device.height, 1e-3);
    const QRectF probe(device.x, device.y, device.width, device.height);
    const RectF bounds = deviceBounds();
    if (!bounds.isEmpty() &&
        !probe.intersects(QRectF(bounds.x, bounds.y, bounds.width, bounds.height)))
        return false;
    if (m_state.clip.empty())
        return true;
    // A clip of upright rectangles (a tile's or a view's area, a cell's) is their common
    // part: a probe that overlaps it or stays apart from it by more than the rounding of the
    // shape's corners is answered without the shape; one on its edge is left to the shape.
    QRectF common;
    if (canvasClipRectangle(m_state.clip, bounds, common)) {
        constexpr double slack = 1e-6;
        if (probe.left() > common.right() + slack || probe.right() < common.left() - slack ||
            probe.top() > common.bottom() + slack || probe.bottom() < common.top() - slack)
            return false;
        if (probe.left() < common.right() - slack && probe.right() > common.left() + slack &&
            probe.top() < common.bottom() - slack && probe.bottom() > common.top() + slack)
            return true;
    }
    QPainterPath clip;
    deviceClipPath(clip);
    return clip.intersects(probe);
}

bool Canvas::deviceClipRectangle(RectF &out) const
{
    QRectF common;
    if (!canvasClipRectangle(m_state.clip, deviceBounds(), common))
        return false;
    out = {common.x(), common.y(), common.width(), common.height()};
    return true;
}

RectF Canvas::clipBounds() const
{
    QPainterPath clip;
    deviceClipPath(clip);
    const QRectF b = clip.boundingRect();
    Matrix inverse;
    if (!deviceTransform().inverted(inverse))
        return {};
    return inverse.mapRect({b.x(), b.y(), b.width(), b.height()});
}

void Canvas::drawLine(const Pen &pen, PointF from, PointF to)
{
    if (!isFinite(from) || !isFinite(to) || !isFinite(pen.width)) {
        reject("drawLine");
        return;
    }
    CanvasPath path;
    path.addLines({from, to}, false);
    strokePath("drawLine", pen, path);
}

void Canvas::drawLines(const Pen &pen, const std::vector<PointF> &points)
{
    if (!isFinite(pen.width) ||
        !std::all_of(points.begin(), points.end(), [](PointF p) { return isFinite(p); })) {
        reject("drawLines");
        return;
    }
    CanvasPath path;
    path.addLines(points, false);
    if (!path.isEmpty())
        strokePath("drawLines", pen, path);
}

void Canvas::drawPolygon(const Pen &pen, const std::vector<PointF> &points)
{
    if (!isFinite(pen.width) ||
        !std::all_of(points.begin(), points.end(), [](PointF p) { return isFinite(p); })) {
        reject("drawPolygon");
        return;
    }
    CanvasPath path;
    path.addPolygon(points);
    if (!path.isEmpty())
        strokePath("drawPolygon", pen, path);
}

void Canvas::drawRectangle(const Pen &pen, const RectF &rect)
{
    if (!isFinite(rect) || !isFinite(pen.width)) {
        reject("drawRectangle");
        return;
    }
    CanvasPath path;
    path.addRectangle(rect);
    strokePath("drawRectangle", pen, path);
}

void Canvas::drawEllipse(const Pen &pen, const RectF &rect)
{
    if (!isFinite(rect) || !isFinite(pen.width)) {
        reject("drawEllipse");
        return;
    }
    CanvasPath path;
    path.addEllipse(rect);
    strokePath("drawEllipse", pen, path);
}

void Canvas::drawPath(const Pen &pen, const CanvasPath &path)
{
    if (!path.isFinite() || !isFinite(pen.width)) {
        reject("drawPath");
        return;
    }
    if (!path.isEmpty())
        strokePath("drawPath", pen, path);
}

void Canvas::fillRectangle(const Brush &brush, const RectF &rect)
{
    if (!isFinite(rect)) {
        reject("fillRectangle");
        return;
    }
    CanvasPath path;
    path.addRectangle(rect);
    fillShape("fillRectangle", brush, path);
}

void Canvas::fillPolygon(const Brush &brush, const std::vector<PointF> &points)
{
    if (!std::all_of(points.begin(), points.end(), [](PointF p) { return isFinite(p); })) {
        reject("fillPolygon");
        return;
    }
    CanvasPath path;
    path.addPolygon(points);
    if (!path.isEmpty())
        fillShape("fillPolygon", brush, path);
}

void Canvas::fillEllipse(const Brush &brush, const RectF &rect)
{
    if (!isFinite(rect)) {
        reject("fillEllipse");
        return;
    }
    CanvasPath path;
    path.addEllipse(rect);
    fillShape("fillEllipse", brush, path);
}

void Canvas::fillPath(const Brush &brush, const CanvasPath &path)
{
    if (!path.isFinite()) {
        reject("fillPath");
        return;
    }
    if (!path.isEmpty())
        fillShape("fillPath", brush, path);
}

void Canvas::drawImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                       const RectF &source, double opacity)
{
    if (!isFinite(target) || !isFinite(source) || !std::isfinite(opacity)) {
        reject("drawImage");
        return;
    }
    if (image)
        paintImage(image, target, source, std::clamp(opacity, 0.0, 1.0));
}

void Canvas::drawText(const QString &text, const FontSpec &font, const RectF &layout,
                      const TextFormat &format, const Brush &brush)
{
    if (!isFinite(layout) || !std::isfinite(font.points)) {
        reject("drawText");
        return;
    }
    if (!text.isEmpty())
        paintText(text, font, layout, format, brush);
}

void Canvas::drawText(const QString &text, const FontSpec &font, const RectF &layout,
                      const TextFormat &format, const Brush &brush, KeptText *keep)
{
    if (!keep) {
        drawText(text, font, layout, format, brush);
        return;
    }
    if (!isFinite(layout) || !std::isfinite(font.points)) {
        reject("drawText");
        return;
    }
    if (!text.isEmpty())
        paintKeptText(text, font, layout, format, brush, *keep);
}

void Canvas::addComment(const QByteArray &data)
{
    paintComment(data);
}

void Canvas::note(const QString &text)
{
    paintNote(text);
}

} // namespace zt::gfx
