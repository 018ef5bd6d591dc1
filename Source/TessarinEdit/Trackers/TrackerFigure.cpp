#include "TessarinEdit/Trackers/TrackerFigure.h"

#include "TessarinEdit/View/RectTracker.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>

namespace kvx {

void CTrackerFigure::MoveTo(zt::platform::Point point)
{
    m_lines.push_back({point});
}

void CTrackerFigure::LineTo(zt::platform::Point point)
{
    if (m_lines.empty())
        m_lines.push_back({});
    m_lines.back().push_back(point);
}

void CTrackerFigure::Polyline(const std::vector<zt::platform::Point> &points)
{
    if (points.size() < 2)
        return;
    m_lines.push_back(points);
}

void CTrackerFigure::Rectangle(const zt::platform::Rect &rect)
{
    const zt::platform::Rect r = CRectTracker::Normalised(rect);
    m_lines.push_back({{r.left, r.top},
                       {r.right - 1, r.top},
                       {r.right - 1, r.bottom - 1},
                       {r.left, r.bottom - 1},
                       {r.left, r.top}});
}

void CTrackerFigure::Paint(QPainter &painter) const
{
    for (const std::vector<zt::platform::Point> &line : m_lines) {
        if (line.size() == 1) {
            painter.drawPoint(line.front().x, line.front().y);
            continue;
        }
        QPolygon polygon;
        polygon.reserve(int(line.size()));
        for (const zt::platform::Point &point : line)
            polygon << QPoint(point.x, point.y);
        painter.drawPolyline(polygon);
    }
}

std::vector<zt::platform::Rect> CTrackerFigure::SegmentBounds() const
{
    std::vector<zt::platform::Rect> bounds;
    for (const std::vector<zt::platform::Point> &line : m_lines) {
        for (std::size_t at = 0; at < line.size(); ++at) {
            const zt::platform::Point a = line[at];
            const zt::platform::Point b = at + 1 < line.size() ? line[at + 1] : a;
            if (at + 1 >= line.size() && line.size() > 1)
                break;
            bounds.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                              std::max(a.y, b.y) + 1});
        }
    }
    return bounds;
}

} // namespace kvx
