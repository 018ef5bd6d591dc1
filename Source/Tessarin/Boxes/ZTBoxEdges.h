#pragma once

// CZTBoxEdges: the attach points of a box for aux lines. An edge code keeps the side in its
// low four bits (1 left, 2 top, 3 right, 4 bottom, 5 the middle of the box) and the place
// along the side in bits 4 to 6 (0x10 or none the middle, 0x20 three quarters, 0x40 a quarter
// along; measured from the top-left corner on the left and top sides, from the bottom-right
// corner on the right and bottom sides). Geometry on the box's GetRect (false).

#include "Corvalin/Styles/StyleGeometry.h"

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CViewInfo;
class CZTBox;

class CZTBoxEdges
{
public:
    explicit CZTBoxEdges(const CZTBox &box)
        : m_box(box)
    {}

    /// The attach point of `edge`; `point` is left as it was for a side outside 1 to 5.
    void GetAuxLinePoint(char edge, CDPoint &point) const;
    /// The polyline from the attach point of `edge` towards `target`, leaving the box 0.1
    /// inch straight out and passing round it when the target lies behind the side; answers
    /// its number of points (4 or 5, written to `points`, which must hold five). A side
    /// outside 1 to 5 has no direction: the four points start at the unchanged first point.
    int GetAuxLinePoints(char edge, const CDPoint &target, CDPoint *points) const;
    /// The edge code nearest to `point`.
    char GetEdge(const CDPoint &point) const;
    /// Whether the box shows its attach points now, and showing or hiding them (for the
    /// tools that light a box's edges without the box's whole class).
    bool IsHighlighted() const;
    static void SetHighlighted(CZTBox &box, bool on);
    /// The squares of every attach point (1.7 device pixels each way, opaque red) while the
    /// box's highlight is on; called from the box's own painting.
    void DrawEdgeRect(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) const;

private:
    const CZTBox &m_box;
};

} // namespace kvx
