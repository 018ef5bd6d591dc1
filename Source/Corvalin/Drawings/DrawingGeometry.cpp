#include "Corvalin/Drawings/DrawingGeometry.h"

#include <cmath>

namespace kvx {

bool DrawingNearlyEqual(double a, double b)
{
    return std::fabs(a - b) * 144.0 <= std::ldexp(1.0, -23);
}

bool DrawingRectsNearlyEqual(const CDRect &a, const CDRect &b)
{
    return DrawingNearlyEqual(a.left, b.left) && DrawingNearlyEqual(a.top, b.top) &&
           DrawingNearlyEqual(a.right, b.right) && DrawingNearlyEqual(a.bottom, b.bottom);
}

CDRect DrawingAspectRect(const CDRect &rect, double cx, double cy)
{
    const double width = rect.right - rect.left;
    const double height = rect.bottom - rect.top;
    const double natural = cx * cy;
    const double area = width * height;
    // A picture that answers no size would divide by zero; it keeps the stored rectangle.
    if (!(cx > 0.0) || !(cy > 0.0) || !std::isfinite(natural) || !(area > 0.0) ||
        !std::isfinite(area))
        return rect;
    const double scale = std::sqrt(area / natural);
    CDRect result = rect;
    result.right = rect.left + cx * scale;
    result.bottom = rect.top + cy * scale;
    return result;
}

} // namespace kvx
