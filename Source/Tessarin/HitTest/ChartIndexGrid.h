#pragma once

// CChartIndexGrid: one kind of element of the chart's spatial index (CChartSpatialIndex) in a
// uniform grid of cells over their rectangles, each cell's elements in one array in rank
// order (an element's rank is its place in `rects`). An element across more than
// `wideColumns` columns (a connector's bar over many children) is kept instead in the wide
// cells, each of `wideColumns` columns of one row: it is written into a few of those rather
// than into every cell it crosses, and a query looks in both.

#include "Corvalin/Styles/StyleGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CChartIndexGrid
{
    /// An element's cells in one value: its first cell's place among the cells in the low 32
    /// bits, how many columns and rows more it crosses in the next 16 bits each (no more: one
    /// cell; all bits set: in no cell, as no grid has 65,536 columns and rows).
    using CCellSpan = std::uint64_t;
    static constexpr CCellSpan noCellSpan = ~CCellSpan(0);

public:
    /// A rectangle without an infinite or undefined edge (x - x is 0 for a finite x and
    /// undefined otherwise: one test for the four edges).
    static bool IsFinite(const CDRect &rect)
    {
        return (rect.left - rect.left) + (rect.top - rect.top) + (rect.right - rect.right) +
                   (rect.bottom - rect.bottom) ==
               0.0;
    }
    /// Where `offset` (a finite distance from the first cell in cells) falls among `last` + 1
    /// cells: clamped, then floored by its truncation (no branch).
    static int CellOf(double offset, double last)
    {
        return int(std::min(std::max(offset, 0.0), last));
    }

    std::vector<CDRect> rects;
    /// Elements tested at every query (no finite rectangle, or a label of their own).
    std::vector<std::uint32_t> always;
    /// The rectangle the cells divide: the union of the finite rectangles (Make), or the one
    /// given to Lay.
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
    /// How many columns of cells a wide cell spans; an element across more is wide.
    static constexpr int wideColumns = 16;
    /// The wide cells' columns (none when no element can be wide), each column's rows
    /// together, their lists as the cells'.
    int wideColumnCount = 0;
    std::vector<std::uint32_t> wideStart;
    std::vector<std::uint32_t> wideItems;

    void Clear();
    /// Lays the grid over `rects`, a cell for about every element.
    void Make();
    /// The same for a caller that kept the union of the finite rectangles as it made them
    /// (`finite`, none when `any` is false): the rectangles are not read for it again, and
    /// the elements without a finite rectangle join `always` (kept ascending, no repeats).
    /// `ordered`: every finite rectangle has its edges in order (see CCounter::AddOrdered).
    void MakeWithin(const CDRect &finite, bool any, bool ordered = false);

    // The same in steps, for a caller that has each element's rectangle at hand as it makes
    // them and knows the rectangle they lie in beforehand: Lay, each element's cells counted
    // through a CCounter as it comes, then Place. An element outside the rectangle counts in
    // the cells at its edge, as a query outside it looks there: the answers are the same
    // whatever the rectangle, only the cells' shares differ.

    /// Lays the cells over `over` for at most `elements` elements (their ranks below it).
    void Lay(const CDRect &over, std::size_t elements);
    /// Each element's cells, found once as Cells finds them (clamped first, a value within
    /// the cells floored by its truncation), and the cells' sizes. Neighbours often share
    /// their one cell: such runs are counted in the counter's own variables.
    class CCounter
    {
    public:
        explicit CCounter(CChartIndexGrid &grid);
        /// Counts the element of `rank`; false (in no cell) for a rectangle that is not
        /// finite.
        bool Add(std::size_t rank, const CDRect &rect)
        {
            CCellSpan &span = m_spans[rank];
            if (!IsFinite(rect)) {
                span = noCellSpan;
                return false;
            }
            return addCells(span, column(std::min(rect.left, rect.right)),
                            column(std::max(rect.left, rect.right)),
                            row(std::min(rect.top, rect.bottom)),
                            row(std::max(rect.top, rect.bottom)));
        }
        /// The same for a rectangle whose finite edges are in order (left not past right, top
        /// not past bottom): its edges give the first and last cells as they stand.
        bool AddOrdered(std::size_t rank, const CDRect &rect)
        {
            CCellSpan &span = m_spans[rank];
            if (!IsFinite(rect)) {
                span = noCellSpan;
                return false;
            }
            return addCells(span, column(rect.left), column(rect.right), row(rect.top),
                            row(rect.bottom));
        }
        /// Counts the last run.
        void Finish()
        {
            m_sizes[m_runCell] += m_run;
            m_run = 0;
        }

    private:
        bool addCells(CCellSpan &span, int c0, int c1, int r0, int r1)
        {
            // The first cell's place is found once: the span keeps it for Place.
            const std::size_t cell = std::size_t(c0) * m_columnAt + std::size_t(r0) * m_rowAt;
            const unsigned across = unsigned(c1 - c0), down = unsigned(r1 - r0);
            span = CCellSpan(cell) | CCellSpan(across) << 32 | CCellSpan(down) << 48;
            if ((across | down) == 0) {
                if (cell != m_runCell) {
                    m_sizes[m_runCell] += m_run;
                    m_runCell = cell;
                    m_run = 0;
                }
                ++m_run;
                return true;
            }
            if (across >= unsigned(wideColumns)) {
                std::uint32_t *column = m_wideSizes + std::size_t(c0 / wideColumns) * m_rows;
                for (int c = c0 / wideColumns; c <= c1 / wideColumns; ++c, column += m_rows)
                    for (int r = r0; r <= r1; ++r)
                        ++column[r];
                return true;
            }
            // The cells by their steps from the first (most such elements are lines across
            // or down: one row or one column of cells).
            std::uint32_t *column = m_sizes + cell;
            if (down == 0) {
                for (unsigned c = 0; c <= across; ++c, column += m_columnAt)
                    ++*column;
                return true;
            }
            for (unsigned c = 0; c <= across; ++c, column += m_columnAt) {
                std::uint32_t *at = column;
                for (unsigned r = 0; r <= down; ++r, at += m_rowAt)
                    ++*at;
            }
            return true;
        }
        int column(double x) const { return CellOf((x - m_left) * m_across, m_lastColumn); }
        int row(double y) const { return CellOf((y - m_top) * m_down, m_lastRow); }

        double m_left, m_top, m_across, m_down, m_lastColumn, m_lastRow;
        std::size_t m_columnAt, m_rowAt, m_rows;
        CCellSpan *m_spans;
        std::uint32_t *m_sizes;
        std::uint32_t *m_wideSizes;
        std::size_t m_runCell = 0;
        std::uint32_t m_run = 0;
    };
    /// Fills the cells with the `elements` first elements counted since Lay.
    void Place(std::size_t elements);

    // A grid whose cells wait: its shape is laid as Lay or MakeWithin lays it, and a query
    // tests every element's rectangle instead, which answers the same (the cells only choose
    // which rectangles are tested) and costs less than the cells for the few queries of a
    // paint; LayCells lays them when many queries are to come.

    /// MakeWithin with the cells waiting (`rects` made; `always` kept).
    void MakeWithinLater(const CDRect &finite, bool any);
    /// Lay's shape over `over` for `elements` elements, their cells waiting: the caller makes
    /// `rects` (those elements) and puts every element without a finite rectangle in `always`.
    void LayLater(const CDRect &over, std::size_t elements);
    /// Whether the cells wait.
    bool CellsWait() const { return m_cellsWait; }
    /// How many rectangles (blocks' unions and elements') the queries tested since the cells
    /// were left waiting.
    std::size_t TestedWhileWaiting() const { return m_tested; }

    // While the cells wait, a query tests the elements a block of `blockSize` ranks at a time,
    // a block passed over when the union of its rectangles misses the query: the caller that
    // makes the rectangles joins each to its block as it makes it (elements of one block lie
    // together, neighbours in the tree's order). A block with a rectangle that is not finite
    // is always tested.

    static constexpr std::size_t blockSize = 64;
    /// The blocks for `elements` elements, none joined yet.
    void StartBlocks(std::size_t elements);
    /// Joins the rectangle of the element of `rank` to its block.
    void JoinBlock(std::size_t rank, const CDRect &rect)
    {
        CDRect &block = m_blocks[rank / blockSize];
        if (!IsFinite(rect)) {
            block = CDRect(-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL);
            return;
        }
        block.left = std::min(block.left, std::min(rect.left, rect.right));
        block.top = std::min(block.top, std::min(rect.top, rect.bottom));
        block.right = std::max(block.right, std::max(rect.left, rect.right));
        block.bottom = std::max(block.bottom, std::max(rect.top, rect.bottom));
    }
    /// JoinBlock for a finite rectangle whose left and top edges are not past its right and
    /// bottom ones, no edge a zero of the other sign than the edge opposite (a line of some
    /// width made from its ends: the order is not left to the signs of zeros).
    void JoinOrderedBlock(std::size_t rank, const CDRect &rect)
    {
        CDRect &block = m_blocks[rank / blockSize];
        block.left = std::min(block.left, rect.left);
        block.top = std::min(block.top, rect.top);
        block.right = std::max(block.right, rect.right);
        block.bottom = std::max(block.bottom, rect.bottom);
    }
    /// Counts the elements of `rects` in cells of the shape laid and places them (nothing when
    /// the cells do not wait).
    void LayCells();

    void Cells(const CDRect &rect, int &c0, int &r0, int &c1, int &r1) const;
    /// The ranks of the elements whose rectangle meets `rect` (closed), ascending, with
    /// `always`.
    void Query(const CDRect &rect, std::vector<std::uint32_t> &out) const;

private:
    /// Bounds, cells per inch, columns, rows and steps over `over` for `elements` elements.
    void shape(const CDRect &over, std::size_t elements);
    /// Query for a grid whose cells wait: every element's rectangle tested.
    void queryEvery(const CDRect &rect, std::vector<std::uint32_t> &out) const;

    /// Each element's cells (kept between builds).
    std::vector<CCellSpan> m_spans;
    bool m_cellsWait = false;
    /// See TestedWhileWaiting (a query only reads the grid otherwise: counted where it tests).
    mutable std::size_t m_tested = 0;
    /// The union of each block's rectangles (see JoinBlock); held for `rects` only while
    /// there is one block for every `blockSize` of them.
    std::vector<CDRect> m_blocks;
};

} // namespace kvx
