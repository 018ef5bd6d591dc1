// The grid of a version 5 layout: resizing through the row and column counts (the field
// setter's way), and the row and column operations built on it.

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"

#include <algorithm>

namespace kvx {

using namespace l5records;

// The layout's own cells and lines go straight into their places (the place exists: the grid
// was just sized for them), without the holder's search that Attach makes.
CRowsCell *CBoxLayout::newCell(int row, int column)
{
    const int key = kvxls::Key5(row, column);
    XPtr<CDataUnknown> *place = placeOf(key, ciRowsCell);
    XPtr<CRowsCell> cell = place ? CRowsCell::Make(this, key) : nullptr;
    if (!cell)
        return nullptr;
    *place = XPtr<CDataUnknown>(cell.Get());
    cell->AttachPlaced();
    return cell.Get();
}

CGridLine *CBoxLayout::newLine(int row, int column)
{
    const int key = kvxls::Key5(row, column);
    XPtr<CDataUnknown> *place = placeOf(key, ciGridLine);
    XPtr<CGridLine> line = place ? CGridLine::Make(this, key) : nullptr;
    if (!line)
        return nullptr;
    *place = XPtr<CDataUnknown>(line.Get());
    line->AttachPlaced();
    return line.Get();
}

void CBoxLayout::rekeyBody()
{
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        if (CRowsCell *cell = CRowsCell::Of(m_cells[index].Get())) {
            const int row = static_cast<int>(index) / m_columnCount;
            const int column = static_cast<int>(index) % m_columnCount;
            cell->Renumber(kvxls::Key5(row, column));
        }
    }
}

bool CBoxLayout::rowIsEmpty(int row) const
{
    for (int column = 0; column < m_columnCount; ++column) {
        CRowsCell *cell = CellAt(row, column);
        if (cell && !cell->IsEmpty())
            return false;
    }
    return true;
}

void CBoxLayout::setRowCount(int rows)
{
    rows = std::clamp(rows, 1, maxL5GridCount);
    if (rows > m_rowCount)
        growRows(rows);
    else if (rows < m_rowCount)
        shrinkRows(rows);
}

void CBoxLayout::setColumnCount(int columns)
{
    columns = std::clamp(columns, 1, maxL5GridCount);
    if (columns > m_columnCount) {
        growColumns(columns);
    } else if (columns < m_columnCount) {
        if (m_columnCount - columns == 1) {
            // Give up the rightmost empty column (not the last), else the last one.
            int chosen = m_columnCount - 1;
            for (int column = m_columnCount - 2; column >= 0; --column) {
                bool empty = true;
                for (int row = 0; row < m_rowCount && empty; ++row) {
                    CRowsCell *cell = CellAt(row, column);
                    empty = !cell || cell->IsEmpty();
                }
                if (empty) {
                    chosen = column;
                    break;
                }
            }
            moveColumnToEnd(chosen);
        }
        shrinkColumns(columns);
    }
}

void CBoxLayout::growRows(int rows)
{
    const int from = m_rowCount;
    m_rowCount = rows;
    m_cells.reserve(static_cast<std::size_t>(rows) * m_columnCount);
    m_horzLines.reserve(m_horzLines.size() + static_cast<std::size_t>(rows - from));
    for (int row = from; row < rows; ++row) {
        for (int column = 0; column < m_columnCount; ++column) {
            m_cells.emplace_back();
            newCell(row, column);
            if (column == 0) {
                m_horzLines.emplace_back();
                newLine(row, 0);
            }
        }
    }
}

void CBoxLayout::shrinkRows(int rows)
{
    for (int row = m_rowCount - 1; row >= rows; --row) {
        for (int column = m_columnCount - 1; column >= 0; --column) {
            if (!m_cells.empty()) {
                deleteChild(m_cells.back());
                m_cells.pop_back();
            }
            if (column == 0 && !m_horzLines.empty()) {
                deleteChild(m_horzLines.back());
                m_horzLines.pop_back();
            }
        }
    }
    m_rowCount = rows;
}

void CBoxLayout::growColumns(int columns)
{
    const int from = m_columnCount;
    m_columnCount = columns;
    // The rows move apart in one pass from the last cell back (an insertion for each new cell
    // would move the rest of the grid every time: time in the square of a grid of 64 Ki cells).
    const std::size_t held = m_cells.size();
    m_cells.resize(static_cast<std::size_t>(m_rowCount) * columns);
    for (int row = m_rowCount - 1; row >= 0; --row) {
        for (int column = from - 1; column >= 0; --column) {
            const std::size_t before = static_cast<std::size_t>(row) * from + column;
            const std::size_t after = static_cast<std::size_t>(row) * columns + column;
            if (before < held && after != before)
                m_cells[after] = std::move(m_cells[before]);
        }
    }
    m_vertLines.reserve(m_vertLines.size() + static_cast<std::size_t>(columns - from));
    for (int row = 0; row < m_rowCount; ++row) {
        for (int column = from; column < columns; ++column) {
            newCell(row, column);
            if (row == 0) {
                m_vertLines.emplace_back();
                newLine(0, column);
            }
        }
    }
}

void CBoxLayout::shrinkColumns(int columns)
{
    const int from = m_columnCount;
    const std::size_t held = m_cells.size();
    for (int row = m_rowCount - 1; row >= 0; --row) {
        for (int column = from - 1; column >= columns; --column) {
            const std::size_t index = static_cast<std::size_t>(row) * from + column;
            if (index < held)
                deleteChild(m_cells[index]);
            if (row == 0 && !m_vertLines.empty()) {
                deleteChild(m_vertLines.back());
                m_vertLines.pop_back();
            }
        }
    }
    // The rows that stay close up in one pass (an erasure for each cell given up would move
    // the rest of the grid every time: time in the square of a grid of 64 Ki cells).
    for (int row = 0; row < m_rowCount; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t before = static_cast<std::size_t>(row) * from + column;
            const std::size_t after = static_cast<std::size_t>(row) * columns + column;
            if (before < held && after != before)
                m_cells[after] = std::move(m_cells[before]);
        }
    }
    m_cells.resize(std::min(held, static_cast<std::size_t>(m_rowCount) * columns));
    m_columnCount = columns;
}

void CBoxLayout::moveColumnToEnd(int from)
{
    if (from < 0 || from >= m_columnCount - 1)
        return;
    for (int row = 0; row < m_rowCount; ++row) {
        const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columnCount;
        std::rotate(first + from, first + from + 1, first + m_columnCount);
    }
    rekeyBody();
}

bool CBoxLayout::InsertRow(int at)
{
    if (m_sealed || m_rowCount >= maxL5GridCount ||
        static_cast<long long>(m_rowCount + 1) * m_columnCount > maxL5GridCells)
        return true;
    at = std::clamp(at, 0, m_rowCount);
    setRowCount(m_rowCount + 1);
    // The appended row moves up to `at`, the rows from there down one place.
    const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(at) * m_columnCount;
    std::rotate(first, m_cells.end() - m_columnCount, m_cells.end());
    rekeyBody();
    return true;
}

bool CBoxLayout::InsertColumn(int at)
{
    if (m_sealed || m_columnCount >= maxL5GridCount ||
        static_cast<long long>(m_columnCount + 1) * m_rowCount > maxL5GridCells)
        return true;
    at = std::clamp(at, 0, m_columnCount);
    setColumnCount(m_columnCount + 1);
    for (int row = 0; row < m_rowCount; ++row) {
        const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columnCount;
        std::rotate(first + at, first + m_columnCount - 1, first + m_columnCount);
    }
    rekeyBody();
    return true;
}

bool CBoxLayout::DeleteRow(int at)
{
    // The grid keeps at least one row.
    if (m_sealed || at < 0 || at >= m_rowCount || m_rowCount <= 1)
        return true;
    const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(at) * m_columnCount;
    std::rotate(first, first + m_columnCount, m_cells.end());
    rekeyBody();
    shrinkRows(m_rowCount - 1);
    return true;
}

bool CBoxLayout::DeleteColumn(int at)
{
    if (m_sealed || at < 0 || at >= m_columnCount || m_columnCount <= 1)
        return true;
    moveColumnToEnd(at);
    // The moved column is the one that goes, empty columns elsewhere or not.
    shrinkColumns(m_columnCount - 1);
    return true;
}

} // namespace kvx
