// QtCanvas's clip: given to the painter drawing by drawing, over the part of the device the
// drawing reaches (see QtCanvas.h).

#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace zt::gfx {

QRectF QtCanvas::deviceArea(const CanvasPath &path, double reach) const
{
    const RectF b = path.bounds();
    const Matrix device = deviceTransform();
    const RectF d = device.mapRect({b.x - reach, b.y - reach, b.width + 2 * reach,
                                    b.height + 2 * reach});
    return QRectF(d.x, d.y, d.width, d.height);
}

void QtCanvas::clipOver(const QRectF *area)
{
    if (!m_clipWanted)
        return;
    const QRect device = QRectF(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height)
                             .toAlignedRect();
    QRect plane = device;
    if (!m_clipRectangles && area && std::isfinite(area->left()) && std::isfinite(area->right()) &&
        std::isfinite(area->top()) && std::isfinite(area->bottom())) {
        // The plane holds the drawing and every clip shape that is not an upright rectangle,
        // so that the clip's outline within the drawing is the one over the whole device. A
        // clip of rectangles only is given over the whole device: the engine takes one
        // rectangle as such (its edges rounded), which the plane's edges must not change.
        double left = area->left(), top = area->top();
        double right = area->right(), bottom = area->bottom();
        for (const State::ClipStep &step : state().clip)
            for (const CanvasPath::Figure &f : step.devicePath.figures()) {
                if (f.kind == CanvasPath::Figure::Kind::Rectangle)
                    continue;
                for (const PointF &p : f.points) {
                    left = std::min(left, p.x);
                    top = std::min(top, p.y);
                    right = std::max(right, p.x);
                    bottom = std::max(bottom, p.y);
                }
            }
        if (right - left < 1e7 && bottom - top < 1e7)
            plane = QRectF(QPointF(left, top), QPointF(right, bottom))
                        .toAlignedRect()
                        .adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin) &
                    device;
    }
    if (!m_clipPlane.isEmpty() && m_clipPlane.contains(plane))
        return;
    QPainterPath clip;
    deviceClipPath(clip, RectF{double(plane.x()), double(plane.y()), double(plane.width()),
                               double(plane.height())});
    const QTransform transform = m_painter->transform();
    const bool smooth = m_painter->testRenderHint(QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::Antialiasing, m_clipSmooth);
    m_painter->resetTransform();
    m_painter->setClipPath(clip);
    m_painter->setTransform(transform);
    m_painter->setRenderHint(QPainter::Antialiasing, smooth);
    m_clipPlane = plane;
}

bool QtCanvas::painterClipShapes(std::vector<double> &out) const
{
    out.clear();
    if (!m_painter->hasClipping())
        return true;
    // The painter holds the clip clipOver gave it: the canvas's shapes over the plane.
    if (!m_clipWanted || m_clipPlane.isEmpty())
        return false;
    out.insert(out.end(),
               {m_clipSmooth ? 1.0 : 0.0, double(m_clipPlane.x()), double(m_clipPlane.y()),
                double(m_clipPlane.width()), double(m_clipPlane.height())});
    for (const State::ClipStep &step : state().clip) {
        out.insert(out.end(), {double(int(step.mode)), step.devicePath.isWinding() ? 1.0 : 0.0,
                               double(step.devicePath.figures().size())});
        for (const CanvasPath::Figure &f : step.devicePath.figures()) {
            out.insert(out.end(),
                       {double(int(f.kind)), f.closed ? 1.0 : 0.0, double(f.points.size())});
            for (const PointF &p : f.points)
                out.insert(out.end(), {p.x, p.y});
        }
    }
    return true;
}

bool QtCanvas::clipHoldsDevice() const
{
    // One rectangle (a view's or a tile's area) over the whole device clips nothing: the
    // engine takes a rectangular clip as whole pixels, the device's own.
    const auto &clip = state().clip;
    if (clip.size() != 1 || clip.front().mode == CombineMode::Exclude || m_bounds.isEmpty())
        return false;
    const CanvasPath &shape = clip.front().devicePath;
    if (shape.figures().size() != 1 ||
        shape.figures().front().kind != CanvasPath::Figure::Kind::Rectangle)
        return false;
    const auto &points = shape.figures().front().points;
    const RectF r = RectF::spanning(points[0], points[1]);
    constexpr double slack = 1e-6; // device pixels lost to rounding the area's corners
    return r.x <= m_bounds.x + slack && r.y <= m_bounds.y + slack &&
           r.right() >= m_bounds.right() - slack && r.bottom() >= m_bounds.bottom() - slack;
}

bool QtCanvas::clipLeavesNothing() const
{
    if (m_bounds.isEmpty())
        return false;
    auto rectangleOf = [](const CanvasPath &shape, RectF &r) {
        if (shape.figures().size() != 1 ||
            shape.figures().front().kind != CanvasPath::Figure::Kind::Rectangle)
            return false;
        const auto &points = shape.figures().front().points;
        r = RectF::spanning(points[0], points[1]);
        return true;
    };
    // Only whole certainties: a shape that misses the device by its bounds, a rectangle that
    // holds the device with every edge on or beyond the device's own.
    bool empty = false;
    for (const State::ClipStep &step : state().clip) {
        RectF r;
        switch (step.mode) {
        case CombineMode::Replace:
        case CombineMode::Intersect: {
            const RectF b = step.devicePath.bounds();
            const bool misses = step.devicePath.isEmpty() || b.right() <= m_bounds.x ||
                                b.x >= m_bounds.right() || b.bottom() <= m_bounds.y ||
                                b.y >= m_bounds.bottom();
            empty = step.mode == CombineMode::Replace ? misses : empty || misses;
            break;
        }
        case CombineMode::Exclude:
            if (rectangleOf(step.devicePath, r) && r.x <= m_bounds.x && r.y <= m_bounds.y &&
                r.right() >= m_bounds.right() && r.bottom() >= m_bounds.bottom())
                empty = true;
            break;
        }
    }
    return empty;
}

bool QtCanvas::clipIsRectangles(bool onPixelEdges) const
{
    for (const State::ClipStep &step : state().clip) {
        if (step.mode == CombineMode::Exclude || step.devicePath.figures().size() != 1)
            return false;
        const CanvasPath::Figure &f = step.devicePath.figures().front();
        if (f.kind != CanvasPath::Figure::Kind::Rectangle)
            return false;
        if (onPixelEdges)
            for (const PointF &p : f.points)
                if (p.x != std::floor(p.x) || p.y != std::floor(p.y) || std::fabs(p.x) > 1e7 ||
                    std::fabs(p.y) > 1e7)
                    return false;
    }
    return true;
}

} // namespace zt::gfx
