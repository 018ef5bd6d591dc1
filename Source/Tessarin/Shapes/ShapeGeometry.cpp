#include "Tessarin/Shapes/ShapeGeometry.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Views/ChartUnits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvx::shapegeometry {

namespace {

/// Arcs are flattened into segments of at most this many degrees: fine enough that a box
/// corner a few inches wide stays round at high zoom, coarse enough for charts of thousands
/// of boxes.
constexpr double kShapeArcStepDegrees = 7.5;

/// The point where the ray from the centre at `degrees` leaves the ellipse of semi-axes a
/// and b (the angle GDI+ arcs take). A flat ellipse answers its parametric point.
PointF shapeEllipsePoint(double cx, double cy, double a, double b, double degrees)
{
    // Quarter angles are exact, so corners and ends of arcs meet the straight sides exactly.
    const double quarters = degrees / 90.0;
    if (quarters == std::floor(quarters)) {
        static constexpr double kCos[] = {1, 0, -1, 0};
        const int quarter = int(std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0));
        return {cx + a * kCos[quarter], cy + b * kCos[(quarter + 3) % 4]};
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    if (!(a > 0.0) || !(b > 0.0))
        return {cx + a * c, cy + b * s};
    const double r = a * b / std::sqrt(b * c * b * c + a * s * a * s);
    return {cx + r * c, cy + r * s};
}

bool shapePointsFinite(const std::vector<PointF> &points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const PointF &p) { return zt::gfx::isFinite(p); });
}

bool shapeRectFinite(const CDRect &rect)
{
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

} // namespace

double screenDpiY()
{
    return CChartUnits::GetDCResolution().cy;
}

double inchesInUnit(double inches, zt::gfx::PageUnit unit)
{
    switch (unit) {
    case zt::gfx::PageUnit::Pixel:
        return inches * screenDpiY();
    case zt::gfx::PageUnit::Point:
        return inches * 72.0;
    default:
        return inches;
    }
}

bool hasArea(const CDRect &rect)
{
    return shapeRectFinite(rect) && rect.Width() > 0.0 && rect.Height() > 0.0;
}

double centreX(const CDRect &rect)
{
    return (rect.left + rect.right) / 2.0;
}

double centreY(const CDRect &rect)
{
    return (rect.top + rect.bottom) / 2.0;
}

void addFigure(zt::gfx::CanvasPath &path, const std::vector<PointF> &points, bool closed)
{
    if (points.size() < 2 || !shapePointsFinite(points))
        return;
    path.addLines(points, closed);
}

void addRectangle(zt::gfx::CanvasPath &path, const CDRect &rect)
{
    if (shapeRectFinite(rect))
        path.addRectangle({rect.left, rect.top, rect.Width(), rect.Height()});
}

void addEllipse(zt::gfx::CanvasPath &path, const CDRect &rect)
{
    if (shapeRectFinite(rect))
        path.addEllipse({rect.left, rect.top, rect.Width(), rect.Height()});
}

void appendArc(std::vector<PointF> &points, const CDRect &box, double startDegrees,
               double sweepDegrees)
{
    const double a = box.Width() / 2.0;
    const double b = box.Height() / 2.0;
    const double cx = centreX(box);
    const double cy = centreY(box);
    if (!std::isfinite(sweepDegrees) || !std::isfinite(startDegrees))
        return;
    // A sweep beyond a full turn repeats the ellipse: never more steps than one turn takes.
    const double turnSteps = std::ceil(360.0 / kShapeArcStepDegrees);
    const int steps =
        int(std::clamp(std::ceil(std::fabs(sweepDegrees) / kShapeArcStepDegrees), 1.0, turnSteps));
    for (int i = 0; i <= steps; ++i)
        points.push_back(shapeEllipsePoint(cx, cy, a, b, startDegrees + sweepDegrees * i / steps));
}

void addPie(zt::gfx::CanvasPath &path, const CDRect &box, double startDegrees, double sweepDegrees)
{
    std::vector<PointF> points{{centreX(box), centreY(box)}};
    appendArc(points, box, startDegrees, sweepDegrees);
    addFigure(path, points);
}

void addRectangleSweepBand(zt::gfx::CanvasPath &path, const CDRect &source, const CDRect &target)
{
    const bool movedLeft = target.left < source.left;
    const bool grownRight = target.right > source.right;
    const bool movedUp = target.top < source.top;
    const bool grownDown = target.bottom > source.bottom;
    const bool leftTop = movedLeft == grownDown;
    const bool rightBottom = grownRight == movedUp;
    addFigure(path, {{source.left, leftTop ? source.top : source.bottom},
                     {source.right, rightBottom ? source.bottom : source.top},
                     {target.right, rightBottom ? target.bottom : target.top},
                     {target.left, leftTop ? target.top : target.bottom}});
}

CDRect innerTriangleInRectangle(const CDRect &rect, double a, double b, bool apexDown)
{
    CDRect out = rect;
    out.DeflateRect(a, a);
    const double d = (a - b) / 2.0;
    (apexDown ? out.bottom : out.top) += apexDown ? -d : d;
    const double f = out.Height();
    const double g = out.Width() / 2.0;
    if (!(f > 0.0) || !(g > 0.0))
        return out;
    const double s = std::sqrt(f * f + g * g) * d;
    out.left += s / f;
    out.right -= s / f;
    (apexDown ? out.bottom : out.top) += apexDown ? -s / g : s / g;
    return out;
}

std::vector<PointF> innerTrianglePolyline(const CDRect &rect, double penWidth, bool apexDown)
{
    CDRect apexRect = rect;
    apexRect.DeflateRect(penWidth / 2.0, penWidth / 2.0);
    const double base = apexDown ? rect.top : rect.bottom;
    const double apex = apexDown ? apexRect.bottom : apexRect.top;
    return {{rect.left, base}, {centreX(apexRect), apex}, {rect.right, base}};
}

double sideOf(PointF p, PointF q, PointF x)
{
    return (x.x - p.x) * (p.y - q.y) - (x.y - p.y) * (p.x - q.x);
}

std::vector<zt::platform::Point> gdiEllipsePoints(const zt::platform::Rect &rect)
{
    return gdiRoundRectPoints(rect, rect.right - rect.left, rect.bottom - rect.top);
}

std::vector<zt::platform::Point> gdiRoundRectPoints(const zt::platform::Rect &rect, int cornerWidth,
                                                    int cornerHeight)
{
    // GDI limits the corner ellipse to the rectangle; the four quarter arcs then run
    // clockwise from the top-left corner, as the outline paths do.
    const int width = std::abs(rect.right - rect.left);
    const int height = std::abs(rect.bottom - rect.top);
    const double cw = std::clamp(std::abs(cornerWidth), 0, width);
    const double ch = std::clamp(std::abs(cornerHeight), 0, height);
    const double l = std::min(rect.left, rect.right);
    const double t = std::min(rect.top, rect.bottom);
    const double r = l + width;
    const double b = t + height;
    std::vector<PointF> points;
    appendArc(points, CDRect(l, t, l + cw, t + ch), 180, 90);
    appendArc(points, CDRect(r - cw, t, r, t + ch), 270, 90);
    appendArc(points, CDRect(r - cw, b - ch, r, b), 0, 90);
    appendArc(points, CDRect(l, b - ch, l + cw, b), 90, 90);
    std::vector<zt::platform::Point> out;
    out.reserve(points.size());
    for (const PointF &p : points) {
        const zt::platform::Point q{int(std::lround(p.x)), int(std::lround(p.y))};
        if (out.empty() || !(out.back() == q))
            out.push_back(q);
    }
    return out;
}

} // namespace kvx::shapegeometry
