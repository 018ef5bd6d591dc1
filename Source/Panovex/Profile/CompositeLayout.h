#pragma once
// CCompositeLayout: the cell grid of a composite profile: columns of cells by row, each cell
// with a width, a height and a column span, the margin around every cell, and the geometry
// the composite control lays its cells out by. A column is as wide as its widest cell, a row as
// high as its highest; a cell's rectangle stands one margin inside its place, 2 margins apart
// from its neighbours.

#include <QtCore/QRect>

#include <cstdint>
#include <vector>

namespace kvx {

class CCompositeLayout
{
public:
    struct SCell
    {
        int width = 0;
        int height = 0;
        int span = 1;
    };

    explicit CCompositeLayout(int margin = 3)
        : m_margin(margin)
    {}

    /// Resizes the grid; new cells are empty with span 1, cells kept keep their sizes.
    void Resize(int columns, int rows);
    int Columns() const { return static_cast<int>(m_cells.size()); }
    int Rows() const { return m_rows; }
    int Margin() const { return m_margin; }
    /// The cell at (row, column); null outside the grid.
    SCell *Cell(int row, int column);
    const SCell *Cell(int row, int column) const;

    int ColumnWidth(int column) const;
    int RowHeight(int row) const;
    /// Every cell of the column takes `width`.
    void SetColumnWidth(int column, int width);
    QRect CellRect(int row, int column) const;
    int TotalWidth() const;
    int TotalHeight() const;

    /// The equal share of `clientWidth` each of `columns` columns gets, less the margins.
    static int EqualWidth(int clientWidth, int columns, int margin);
    /// The widths `weights` give `columns` columns of `clientWidth`: each weighted column its
    /// share of the sum, the columns past the weights 0; a sum below 1 gives each column
    /// clientWidth / columns.
    static std::vector<int> WeightedWidths(const std::vector<std::int32_t> &weights,
                                           int columns, int clientWidth);

private:
    std::vector<std::vector<SCell>> m_cells; ///< by column, then row
    int m_rows = 0;
    int m_margin;
};

} // namespace kvx
