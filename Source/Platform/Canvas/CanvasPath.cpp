#include "Platform/Canvas/CanvasPath.h"

#include "Platform/Canvas/Matrix.h"

#include <algorithm>

namespace zt::gfx {

void CanvasPath::addLines(const std::vector<PointF> &points, bool closed)
{
    if (points.size() < 2)
        return;
    m_figures.push_back({Figure::Kind::Lines, points, closed});
}

void CanvasPath::addRectangle(const RectF &rect)
{
    m_figures.push_back({Figure::Kind::Rectangle, {{rect.x, rect.y}, {rect.right(), rect.bottom()}}, true});
}

void CanvasPath::addEllipse(const RectF &rect)
{
    m_figures.push_back({Figure::Kind::Ellipse, {{rect.x, rect.y}, {rect.right(), rect.bottom()}}, true});
}

bool CanvasPath::isFinite() const
{
    return std::all_of(m_figures.begin(), m_figures.end(), [](const Figure &f) {
        return std::all_of(f.points.begin(), f.points.end(),
                           [](PointF p) { return gfx::isFinite(p); });
    });
}

RectF CanvasPath::bounds() const
{
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const Figure &f : m_figures) {
        for (PointF p : f.points) {
            if (!any) {
                left = right = p.x;
                top = bottom = p.y;
                any = true;
            }
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

CanvasPath CanvasPath::mapped(const Matrix &matrix) const
{
    CanvasPath out = *this;
    for (Figure &f : out.m_figures) {
        for (PointF &p : f.points)
            p = matrix.map(p);
    }
    return out;
}

} // namespace zt::gfx
