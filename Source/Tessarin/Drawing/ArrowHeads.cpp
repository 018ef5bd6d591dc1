#include "Tessarin/Drawing/ArrowHeads.h"

#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Canvas/GdiDc.h"

#include <cmath>
#include <vector>

namespace kvx {

using zt::platform::Point;

namespace {

/// Rounds half away from zero to a whole device unit.
int arrowWhole(double v)
{
    return int(v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5));
}

} // namespace

void CArrowHeads::DrawArrows(zt::gfx::GdiDc *dc, Point first, Point second, double width,
                             std::uint32_t color, int flags, bool limitToLength)
{
    if (!dc || !(flags & (ahArrowAtFirst | ahArrowAtSecond | ahSquareAtFirst | ahSquareAtSecond)))
        return;
    if (!std::isfinite(width))
        return;
    const bool square = flags & (ahSquareAtFirst | ahSquareAtSecond);
    const double w = width > 1 ? width : 2;
    double s = square ? w : 5 * w / 2;
    double l = square ? std::sqrt(5.0) * w : 5 * w;
    if (limitToLength) {
        const double length = std::hypot(double(second.x) - first.x, double(second.y) - first.y);
        // A segment of no length has no direction: it gets no head (asin(0 / 0) otherwise).
        if (!(length > 0.0))
            return;
        if (l > length / 3) {
            l = length / 3;
            s = square ? l / std::sqrt(5.0) : l / 2;
        }
    }
    const double beta = std::asin(s / l);
    const double theta = std::atan2(double(second.y) - first.y, double(first.x) - second.x);
    const Point a{arrowWhole(l * std::cos(theta + beta)), arrowWhole(l * std::sin(theta + beta))};
    const Point b{arrowWhole(l * std::cos(theta - beta)), arrowWhole(l * std::sin(theta - beta))};
    const Point c{arrowWhole(s * std::cos(theta + M_PI / 2)), arrowWhole(s * std::sin(theta + M_PI / 2))};
    const Point d{arrowWhole(s * std::cos(theta - M_PI / 2)), arrowWhole(s * std::sin(theta - M_PI / 2))};

    const zt::gfx::GdiDc::GdiPen previousPen = dc->pen();
    dc->selectBrush({false, color});
    dc->selectPen({zt::gfx::GdiDc::PsNull, 0, 0, {}});
    const Point p = first, q = second;
    if (flags & ahArrowAtFirst)
        dc->polygon({p, {p.x - a.x, p.y + a.y}, {p.x - b.x, p.y + b.y}});
    if (flags & ahArrowAtSecond)
        dc->polygon({q, {q.x + a.x, q.y - a.y}, {q.x + b.x, q.y - b.y}});
    if (flags & ahSquareAtFirst)
        dc->polygon({{p.x - c.x, p.y + c.y}, {p.x - d.x, p.y + d.y}, {p.x - b.x, p.y + b.y},
                     {p.x - a.x, p.y + a.y}});
    if (flags & ahSquareAtSecond)
        dc->polygon({{q.x + c.x, q.y - c.y}, {q.x + d.x, q.y - d.y}, {q.x + b.x, q.y - b.y},
                     {q.x + a.x, q.y - a.y}});
    dc->selectPen(previousPen);
}

zt::gfx::CustomCap CArrowHeads::ArrowCap(double length, double width)
{
    double a = width > 1e-6 ? length * 0.75 / width : 4;
    if (a >= 4)
        a = 4;
    double b = a > 1e-6 ? a * 0.75 : 0;
    if (b < 1.5)
        b = 1.5;
    return {zt::gfx::CustomCap::Kind::Arrow, a, b, a > 3 ? 1.0 : 0.0};
}

zt::gfx::CustomCap CArrowHeads::SquareCap()
{
    return {zt::gfx::CustomCap::Kind::Square, 2, 2, 0};
}

} // namespace kvx
