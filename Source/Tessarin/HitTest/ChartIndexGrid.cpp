// A uniform grid of cells over a set of rectangles, for the chart's spatial index.

#include "Tessarin/HitTest/ChartIndexGrid.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
/// Grids stay within a few cells per element and this many cells along a side.
constexpr double indexGridCellsPerElement = 1.0;
constexpr int indexGridMostCellsPerSide = 1 << 16;
} // namespace

void CChartIndexGrid::Clear()
{
    rects.clear();
    always.clear();
    cellStart.clear();
    cellItems.clear();
    wideStart.clear();
    wideItems.clear();
    columns = rows = wideColumnCount = 0;
    m_cellsWait = false;
    m_blocks.clear();
}

void CChartIndexGrid::Make()
{
    m_cellsWait = false;
    m_blocks.clear();
    cellStart.clear();
    cellItems.clear();
    wideStart.clear();
    wideItems.clear();
    columns = rows = wideColumnCount = 0;
    // The bounds in local variables (a member would be written back at every element).
    double boundLeft = 0, boundTop = 0, boundRight = 0, boundBottom = 0;
    bool any = false;
    for (const CDRect &rect : rects) {
        if (!IsFinite(rect))
            continue;
        if (!any) {
            boundLeft = rect.left;
            boundTop = rect.top;
            boundRight = rect.right;
            boundBottom = rect.bottom;
            any = true;
            continue;
        }
        boundLeft = std::min(boundLeft, rect.left);
        boundTop = std::min(boundTop, rect.top);
        boundRight = std::max(boundRight, rect.right);
        boundBottom = std::max(boundBottom, rect.bottom);
    }
    if (!any)
        return;
    const std::size_t elements = rects.size();
    Lay(CDRect(boundLeft, boundTop, boundRight, boundBottom), elements);
    CCounter counter(*this);
    const CDRect *const rectOf = rects.data();
    for (std::size_t rank = 0; rank < elements; ++rank)
        counter.Add(rank, rectOf[rank]);
    counter.Finish();
    Place(elements);
}

void CChartIndexGrid::MakeWithin(const CDRect &finite, bool any, bool ordered)
{
    const std::size_t elements = rects.size();
    m_cellsWait = false;
    m_blocks.clear();
    if (!any) {
        // No finite rectangle: every element is answered always, and there are no cells.
        cellStart.clear();
        cellItems.clear();
        wideStart.clear();
        wideItems.clear();
        columns = rows = wideColumnCount = 0;
        for (std::size_t rank = 0; rank < elements; ++rank)
            always.push_back(std::uint32_t(rank));
    } else {
        Lay(finite, elements);
        CCounter counter(*this);
        const CDRect *const rectOf = rects.data();
        for (std::size_t rank = 0; rank < elements; ++rank)
            if (!(ordered ? counter.AddOrdered(rank, rectOf[rank])
                          : counter.Add(rank, rectOf[rank])))
                always.push_back(std::uint32_t(rank));
        counter.Finish();
        Place(elements);
    }
    std::sort(always.begin(), always.end());
    always.erase(std::unique(always.begin(), always.end()), always.end());
}

void CChartIndexGrid::MakeWithinLater(const CDRect &finite, bool any)
{
    if (!any) {
        MakeWithin(finite, any);
        return;
    }
    LayLater(finite, rects.size());
}

void CChartIndexGrid::LayLater(const CDRect &over, std::size_t elements)
{
    cellStart.clear();
    cellItems.clear();
    wideStart.clear();
    wideItems.clear();
    shape(over, elements);
    m_cellsWait = true;
    m_tested = 0;
}

void CChartIndexGrid::LayCells()
{
    if (!m_cellsWait)
        return;
    // As MakeWithin lays them, over the shape kept (Lay gives the same shape again).
    const CDRect over = bounds;
    MakeWithin(over, true, false);
}

void CChartIndexGrid::Lay(const CDRect &over, std::size_t elements)
{
    cellStart.clear();
    cellItems.clear();
    m_cellsWait = false;
    m_blocks.clear();
    shape(over, elements);
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    cellStart.assign(count + 1, 0);
    wideItems.clear();
    wideStart.assign(std::size_t(wideColumnCount) * std::size_t(rows) + 1, 0);
    m_spans.resize(elements);
}

void CChartIndexGrid::shape(const CDRect &over, std::size_t elements)
{
    bounds = over;
    const double width = std::max(bounds.Width(), 1e-3);
    const double height = std::max(bounds.Height(), 1e-3);
    const double cells = std::max(1.0, double(elements) * indexGridCellsPerElement);
    const double side = std::sqrt(width * height / cells);
    columns = int(std::clamp(std::ceil(width / side), 1.0, double(indexGridMostCellsPerSide)));
    rows = int(std::clamp(std::ceil(height / side), 1.0, double(indexGridMostCellsPerSide)));
    while (double(columns) * rows > 4 * cells + 64) {
        columns = std::max(1, columns / 2);
        rows = std::max(1, rows / 2);
    }
    perWidth = columns / width;
    perHeight = rows / height;
    // Elements come in the tree's order, neighbours mostly side by side: a wide grid keeps a
    // column's cells together, so that the cells of neighbours lie together too.
    columnStep = columns > rows ? std::size_t(rows) : 1;
    rowStep = columns > rows ? 1 : std::size_t(columns);
    wideColumnCount = columns > wideColumns ? (columns + wideColumns - 1) / wideColumns : 0;
}

CChartIndexGrid::CCounter::CCounter(CChartIndexGrid &grid)
    : m_left(grid.bounds.left)
    , m_top(grid.bounds.top)
    , m_across(grid.perWidth)
    , m_down(grid.perHeight)
    , m_lastColumn(double(grid.columns - 1))
    , m_lastRow(double(grid.rows - 1))
    , m_columnAt(grid.columnStep)
    , m_rowAt(grid.rowStep)
    , m_rows(std::size_t(grid.rows))
    , m_spans(grid.m_spans.data())
    , m_sizes(grid.cellStart.data())
    , m_wideSizes(grid.wideStart.data())
{}

namespace {
/// Turns the sizes counted in `start` (one a cell) into each cell's end, and the total after
/// them; answers the total.
std::uint32_t indexGridEnds(std::vector<std::uint32_t> &start, std::size_t count)
{
    std::uint32_t *const at = start.data();
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += at[i];
        at[i] = sum;
    }
    at[count] = sum;
    return sum;
}
} // namespace

void CChartIndexGrid::Place(std::size_t elements)
{
    // The cells' sizes are counted: their ends, then the elements from the last, each cell's
    // end moved down over its elements, so that each cell's list is in rank order and its end
    // becomes its start.
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    cellItems.resize(indexGridEnds(cellStart, count));
    const std::size_t wideCount = std::size_t(wideColumnCount) * std::size_t(rows);
    wideItems.resize(indexGridEnds(wideStart, wideCount));
    std::uint32_t *const wideItemsAt = wideItems.data();
    std::uint32_t *const wideNext = wideStart.data();
    const std::size_t rowCount = std::size_t(rows);
    const std::size_t columnAt = columnStep, rowAt = rowStep;
    const CCellSpan *const spanOf = m_spans.data();
    std::uint32_t *const items = cellItems.data();
    std::uint32_t *const next = cellStart.data();
    constexpr std::size_t noCell = ~std::size_t(0);
    std::size_t runCell = noCell;
    std::uint32_t at = 0;
    for (std::size_t rank = elements; rank-- > 0;) {
        const CCellSpan span = spanOf[rank];
        const std::size_t cell = std::uint32_t(span);
        const std::uint32_t extent = std::uint32_t(span >> 32);
        if (extent == 0) {
            if (cell != runCell) {
                if (runCell != noCell)
                    next[runCell] = at;
                runCell = cell;
                at = next[cell];
            }
            items[--at] = std::uint32_t(rank);
            continue;
        }
        if (runCell != noCell) {
            next[runCell] = at;
            runCell = noCell;
        }
        if (span == noCellSpan)
            continue;
        const unsigned across = extent & 0xFFFFu, down = extent >> 16;
        if (across >= unsigned(wideColumns)) {
            // Rare (bars over many children): the first column and row from the cell's place,
            // by the grid's shape as Lay chose the steps (one row or one column gives both
            // steps 1).
            const bool byColumn = columns > rows;
            const std::size_t across0 = std::size_t(columns);
            const std::size_t c0 = byColumn ? cell / rowCount : cell % across0;
            const std::size_t r0 = byColumn ? cell % rowCount : cell / across0;
            const std::size_t c1 = c0 + across;
            std::uint32_t *column = wideNext + (c0 / wideColumns) * rowCount;
            for (std::size_t c = c0 / wideColumns; c <= c1 / wideColumns; ++c, column += rowCount)
                for (std::size_t r = r0; r <= r0 + down; ++r)
                    wideItemsAt[--column[r]] = std::uint32_t(rank);
            continue;
        }
        // The cells by their steps from the first, as CCounter counted them.
        std::uint32_t *column = next + cell;
        if (down == 0) {
            for (unsigned c = 0; c <= across; ++c, column += columnAt)
                items[--*column] = std::uint32_t(rank);
            continue;
        }
        for (unsigned c = 0; c <= across; ++c, column += columnAt) {
            std::uint32_t *place = column;
            for (unsigned r = 0; r <= down; ++r, place += rowAt)
                items[--*place] = std::uint32_t(rank);
        }
    }
    if (runCell != noCell)
        next[runCell] = at;
}

void CChartIndexGrid::Cells(const CDRect &rect, int &c0, int &r0, int &c1, int &r1) const
{
    // Monotone in each coordinate, which is all that the build and the queries need to meet
    // in a cell.
    const double lastColumn = double(columns - 1), lastRow = double(rows - 1);
    // Clamped into the cells, then floored by truncation (as CCounter finds them).
    auto column = [&](double x) { return CellOf((x - bounds.left) * perWidth, lastColumn); };
    auto row = [&](double y) { return CellOf((y - bounds.top) * perHeight, lastRow); };
    c0 = column(std::min(rect.left, rect.right));
    c1 = column(std::max(rect.left, rect.right));
    r0 = row(std::min(rect.top, rect.bottom));
    r1 = row(std::max(rect.top, rect.bottom));
}

void CChartIndexGrid::queryEvery(const CDRect &rect, std::vector<std::uint32_t> &out) const
{
    // What the cells answer: every element with a finite rectangle meeting `rect` (a finite
    // one: the cells are not asked otherwise), and those without one, which the cells' count
    // would put in `always`.
    out.clear();
    const bool finite = IsFinite(rect);
    const CDRect *const rectOf = rects.data();
    const std::size_t count = rects.size();
    const auto test = [&](std::size_t from, std::size_t to) {
        for (std::size_t rank = from; rank < to; ++rank) {
            const CDRect &at = rectOf[rank];
            if (!IsFinite(at) || (finite && at.Intersects(rect)))
                out.push_back(std::uint32_t(rank));
        }
    };
    const std::size_t blockCount = (count + blockSize - 1) / blockSize;
    if (m_blocks.size() != blockCount) {
        test(0, count);
        m_tested += count;
        return;
    }
    // A block whose union misses the query holds no element meeting it (each edge of the union
    // is the least or greatest of its elements' edges); a block with an element that is not
    // finite covers everything, and an undefined query meets every block.
    std::size_t tested = blockCount;
    for (std::size_t block = 0; block < blockCount; ++block) {
        if (m_blocks[block].Intersects(rect)) {
            const std::size_t from = block * blockSize, to = std::min(count, from + blockSize);
            test(from, to);
            tested += to - from;
        }
    }
    m_tested += tested;
}

void CChartIndexGrid::StartBlocks(std::size_t elements)
{
    m_blocks.assign((elements + blockSize - 1) / blockSize,
                    CDRect(HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL));
}

void CChartIndexGrid::Query(const CDRect &rect, std::vector<std::uint32_t> &out) const
{
    if (m_cellsWait) {
        queryEvery(rect, out);
        if (!always.empty()) {
            const std::size_t found = out.size();
            out.insert(out.end(), always.begin(), always.end());
            std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(found), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
        return;
    }
    out.clear();
    if (columns > 0 && IsFinite(rect)) {
        int c0, r0, c1, r1;
        Cells(rect, c0, r0, c1, r1);
        for (int c = c0; c <= c1; ++c) {
            for (int r = r0; r <= r1; ++r) {
                const std::size_t cell = std::size_t(c) * columnStep + std::size_t(r) * rowStep;
                for (std::uint32_t at = cellStart[cell]; at < cellStart[cell + 1]; ++at) {
                    const std::uint32_t rank = cellItems[at];
                    if (rects[rank].Intersects(rect))
                        out.push_back(rank);
                }
            }
        }
        const bool oneCell = c0 == c1 && r0 == r1;
        const std::size_t inCells = out.size();
        // Only a grid with wide elements looks in its wide cells (the boxes' has none).
        if (!wideItems.empty()) {
            const unsigned wideTo = unsigned(c1) / wideColumns;
            for (unsigned c = unsigned(c0) / wideColumns; c <= wideTo; ++c) {
                for (int r = r0; r <= r1; ++r) {
                    const std::size_t cell = std::size_t(c) * std::size_t(rows) + std::size_t(r);
                    for (std::uint32_t at = wideStart[cell]; at < wideStart[cell + 1]; ++at) {
                        const std::uint32_t rank = wideItems[at];
                        if (rects[rank].Intersects(rect))
                            out.push_back(rank);
                    }
                }
            }
        }
        if (oneCell) {
            // One cell and one wide cell (a point's): two ascending runs of different
            // elements, the wide one short. Each of its elements is moved down to its place.
            for (std::size_t i = inCells; i < out.size(); ++i) {
                const std::uint32_t rank = out[i];
                std::size_t at = i;
                for (; at > 0 && out[at - 1] > rank; --at)
                    out[at] = out[at - 1];
                out[at] = rank;
            }
        } else {
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
    }
    if (!always.empty()) {
        const std::size_t found = out.size();
        out.insert(out.end(), always.begin(), always.end());
        std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(found), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

} // namespace kvx
