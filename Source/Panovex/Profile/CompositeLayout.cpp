#include "Panovex/Profile/CompositeLayout.h"

#include <algorithm>
#include <numeric>

namespace kvx {

void CCompositeLayout::Resize(int columns, int rows)
{
    columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_cells.resize(static_cast<std::size_t>(columns));
    for (std::vector<SCell> &column : m_cells)
        column.resize(static_cast<std::size_t>(m_rows));
}

CCompositeLayout::SCell *CCompositeLayout::Cell(int row, int column)
{
    if (column < 0 || column >= Columns() || row < 0 || row >= m_rows)
        return nullptr;
    return &m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

const CCompositeLayout::SCell *CCompositeLayout::Cell(int row, int column) const
{
    return const_cast<CCompositeLayout *>(this)->Cell(row, column);
}

int CCompositeLayout::ColumnWidth(int column) const
{
    if (column < 0 || column >= Columns())
        return 0;
    int widest = 0;
    for (const SCell &cell : m_cells[static_cast<std::size_t>(column)])
        widest = std::max(widest, cell.width);
    return widest;
}

int CCompositeLayout::RowHeight(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    int highest = 0;
    for (const std::vector<SCell> &column : m_cells)
        highest = std::max(highest, column[static_cast<std::size_t>(row)].height);
    return highest;
}

void CCompositeLayout::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= Columns())
        return;
    for (SCell &cell : m_cells[static_cast<std::size_t>(column)])
        cell.width = width;
}

QRect CCompositeLayout::CellRect(int row, int column) const
{
    const SCell *cell = Cell(row, column);
    const int span = cell ? std::max(cell->span, 1) : 1;
    int left = m_margin * (2 * column + 1);
    for (int c = 0; c < column; ++c)
        left += ColumnWidth(c);
    int top = m_margin * (2 * row + 1);
    for (int r = 0; r < row; ++r)
        top += RowHeight(r);
    int width = 2 * m_margin * (span - 1);
    for (int c = column; c < column + span; ++c)
        width += ColumnWidth(c);
    return QRect(left, top, width, RowHeight(row));
}

int CCompositeLayout::TotalWidth() const
{
    int total = Columns() * 2 * m_margin;
    for (int c = 0; c < Columns(); ++c)
        total += ColumnWidth(c);
    return total;
}

int CCompositeLayout::TotalHeight() const
{
    int total = m_rows * 2 * m_margin;
    for (int r = 0; r < m_rows; ++r)
        total += RowHeight(r);
    return total;
}

int CCompositeLayout::EqualWidth(int clientWidth, int columns, int margin)
{
    return columns > 0 ? (clientWidth - margin * columns * 2) / columns : 0;
}

std::vector<int> CCompositeLayout::WeightedWidths(const std::vector<std::int32_t> &weights,
                                                  int columns, int clientWidth)
{
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)), 0);
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t(0));
    const std::size_t weighted = std::min(weights.size(), widths.size());
    for (std::size_t i = 0; i < weighted; ++i)
        widths[i] = sum >= 1 ? static_cast<int>(std::int64_t(weights[i]) * clientWidth / sum)
                             : clientWidth / columns;
    return widths;
}

} // namespace kvx
