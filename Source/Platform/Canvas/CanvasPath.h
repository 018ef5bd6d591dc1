#pragma once
// A GDI+ GraphicsPath: figures of straight segments (open or closed), rectangles and
// ellipses, with the fill rule. Curves the chart code builds (arcs, rounded corners) are
// flattened into segments by their makers.

#include "Platform/Canvas/CanvasTypes.h"

#include <vector>

namespace zt::gfx {

class Matrix;

class CanvasPath
{
public:
    struct Figure
    {
        enum class Kind : int {
            Lines = 0,
            Rectangle = 1,
            Ellipse = 2,
        };
        Kind kind = Kind::Lines;
        std::vector<PointF> points; ///< Lines: the vertices; Rectangle, Ellipse: two corners
        bool closed = false;
    };

    /// A figure of the points, closed or open; fewer than two points add nothing.
    void addLines(const std::vector<PointF> &points, bool closed);
    void addPolygon(const std::vector<PointF> &points) { addLines(points, true); }
    void addRectangle(const RectF &rect);
    void addEllipse(const RectF &rect);
    void setWinding(bool winding) { m_winding = winding; }
    bool isWinding() const { return m_winding; }

    const std::vector<Figure> &figures() const { return m_figures; }
    bool isEmpty() const { return m_figures.empty(); }
    /// Every coordinate finite.
    bool isFinite() const;
    /// The bounding rectangle of every figure; empty for an empty path.
    RectF bounds() const;
    /// The path with every point mapped (rectangles and ellipses by their corners, so only
    /// transforms without rotation keep them exact).
    CanvasPath mapped(const Matrix &matrix) const;

private:
    std::vector<Figure> m_figures;
    bool m_winding = false;
};

} // namespace zt::gfx
