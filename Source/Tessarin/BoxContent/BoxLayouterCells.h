#pragma once
// What the box layouter's steps share about a grid's cells: the zone codes of the cells above
// and below the grid, a cell's spans and its count of terms.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <algorithm>

namespace kvx::box_layouter {

constexpr double layouterTolerance = geometryTolerance;
// Zone codes: the left and right halves of the zone above and of the zone below the grid.
constexpr int aboveLeft = -4;
constexpr int aboveRight = -3;
constexpr int belowLeft = -2;
constexpr int belowRight = -1;

struct CellSpans
{
    int columns = 0;
    int rows = 0;
};

inline CellSpans spansOfCell(nsLayoutBox::ICell *cell)
{
    CellSpans spans;
    if (cell)
        cell->GetSpans(&spans.columns, &spans.rows);
    return spans;
}

inline int termCountOfCell(nsLayoutBox::ICell *cell)
{
    return cell ? std::max(cell->GetItemCount(), 0) : 0;
}

} // namespace kvx::box_layouter
