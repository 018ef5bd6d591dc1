#pragma once
// CTrackerFigure: what a tracker shows for one position of its rectangle when that is not the
// rectangle's outline: lines and polylines in the view's client pixels, drawn with the
// tracker's dotted pen (a line with its end ticks, a routed path, a moved outline). A tracker
// builds one the way a drawing goes (MoveTo, LineTo, Polyline, Rectangle) and shows it.

#include "Platform/Gdi/Geometry.h"

#include <vector>

class QPainter;

namespace kvx {

class CTrackerFigure
{
public:
    /// Starts a new polyline at `point`.
    void MoveTo(zt::platform::Point point);
    /// Continues the current polyline to `point` (one starting at `point` without one).
    void LineTo(zt::platform::Point point);
    /// One polyline through `points` (nothing for fewer than two).
    void Polyline(const std::vector<zt::platform::Point> &points);
    /// The outline of `rect`, normalised.
    void Rectangle(const zt::platform::Rect &rect);

    bool IsEmpty() const { return m_lines.empty(); }
    /// The polylines, each of at least one point.
    const std::vector<std::vector<zt::platform::Point>> &Lines() const { return m_lines; }
    /// Draws every polyline with the painter's pen.
    void Paint(QPainter &painter) const;
    /// The boxes around each segment, for the repaint of what the figure covers.
    std::vector<zt::platform::Rect> SegmentBounds() const;

    friend bool operator==(const CTrackerFigure &, const CTrackerFigure &) = default;

private:
    std::vector<std::vector<zt::platform::Point>> m_lines;
};

} // namespace kvx
