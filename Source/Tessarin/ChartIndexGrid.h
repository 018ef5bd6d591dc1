#pragma once

// CChartIndexGrid: one kind of element of the chart's spatial index (CChartSpatialIndex) in a
// uniform grid of cells over their rectangles, each cell's elements in one array in rank
// order (an element's rank is its place in `rects`).

#include "Corvalin/Styles/StyleGeometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CChartIndexGrid
{
public:
    /// A rectangle without an infinite or undefined edge.
    static bool IsFinite(const CDRect &rect)
    {
        return std::isfinite(rect.left) && std::isfinite(rect.top) &&
               std::isfinite(rect.right) && std::isfinite(rect.bottom);
    }

    std::vector<CDRect> rects;
    /// Elements tested at every query (no finite rectangle, or a label of their own).
    std::vector<std::uint32_t> always;
    /// The union of the finite rectangles.
    CDRect bounds;
    /// Cells per inch across and down.
    double perWidth = 1.0;
    double perHeight = 1.0;
    int columns = 0;
    int rows = 0;
    /// Where the next column and the next row start among the cells: a grid wider than
    /// tall keeps each column's cells together, else each row's.
    std::size_t columnStep = 1;
    std::size_t rowStep = 0;
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> cellItems;

    void Clear();
    /// Lays the grid over `rects`, a cell for about every element.
    void Make();
    void Cells(const CDRect &rect, int &c0, int &r0, int &c1, int &r1) const;
    /// The ranks of the elements whose rectangle meets `rect` (closed), ascending, with
    /// `always`.
    void Query(const CDRect &rect, std::vector<std::uint32_t> &out) const;

private:
    /// An element's first and last column and row (first after last: in no cell).
    using CCellSpan = std::array<std::uint16_t, 4>;

    /// Kept between builds: each element's cells, the cells' fill marks.
    std::vector<CCellSpan> m_spans;
    std::vector<std::uint32_t> m_fill;
};

} // namespace kvx
