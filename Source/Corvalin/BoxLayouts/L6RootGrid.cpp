// The grid of a version 6 layout: rows and columns inserted and removed with their merged
// ranges repaired, merging and splitting, compacting.
//
// Merged ranges in the side areas (above and below the box) are one column wide and merge
// rows only. They are repaired with the inner grid's containment rule: a row inserted strictly
// inside a range grows it, a row removed inside it shrinks it, so that a range always matches
// the spans of its cells.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"

#include <algorithm>

namespace kvx {

namespace {

int l6GridArea(int area)
{
    if (area == -3)
        return -4;
    if (area == -1)
        return -2;
    return area == -4 || area == -2 ? area : 0;
}

bool l6GridIsSide(const L6Range &range)
{
    return range.left < 0;
}

// Whether `range` lies in `area` (0 inner, -4 above, -2 below).
bool l6GridInArea(const L6Range &range, int area)
{
    if (area == 0)
        return range.left >= 0;
    return range.left == area || range.left == area + 1;
}

} // namespace

int &CL6Root::rowCountOf(int area)
{
    if (area == -4)
        return m_aboveRowCount;
    if (area == -2)
        return m_belowRowCount;
    return m_rowCount;
}

std::vector<int> CL6Root::columnsOf(int area, int columnCount)
{
    if (area == -4 || area == -2)
        return {area, area + 1};
    std::vector<int> columns(static_cast<std::size_t>(std::max(columnCount, 0)));
    for (int column = 0; column < columnCount; ++column)
        columns[static_cast<std::size_t>(column)] = column;
    return columns;
}

CL6Cell *CL6Root::newCell(int row, int column)
{
    XPtr<CL6Cell> cell = CL6Cell::Make(this, kvxl6::CellKey(row, column));
    if (!cell || !cell->Attach())
        return nullptr;
    return cell.Get();
}

void CL6Root::deleteCell(int key)
{
    XPtr<CL6Cell> cell(CellAt(key));
    if (!cell)
        return;
    CDataUnknown::Delete(cell.Get());
    const auto found = findCell(key);
    if (found == m_cells.end() || found->second.Get() != cell.Get())
        return;
    if (m_cellBatch) {
        found->second.Release();
        m_cellsEmptied = true;
    } else {
        m_cells.erase(found);
    }
}

void CL6Root::endCellBatch()
{
    m_cellBatch = false;
    if (m_cellsEmptied)
        std::erase_if(m_cells, [](const auto &entry) { return !entry.second; });
    m_cellsEmptied = false;
    if (!m_cellsUnsorted)
        return;
    m_cellsUnsorted = false;
    // Re-keying keeps the order of the cells it moves, so a batch mostly leaves the old cells
    // sorted and the appended ones sorted after them: one merge, no sort.
    const auto byKey = [](const auto &a, const auto &b) { return a.first < b.first; };
    const auto split = std::is_sorted_until(m_cells.begin(), m_cells.end(), byKey);
    if (split == m_cells.end())
        return;
    if (std::is_sorted(split, m_cells.end(), byKey))
        std::inplace_merge(m_cells.begin(), split, m_cells.end(), byKey);
    else
        std::sort(m_cells.begin(), m_cells.end(), byKey);
}

CL6Root::CellList::iterator CL6Root::findCell(int key)
{
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), key,
                                        [](const auto &entry, int k) { return entry.first < k; });
    return found != m_cells.end() && found->first == key ? found : m_cells.end();
}

void CL6Root::shiftCells(int area, int fromRow, int rowShift, int fromColumn, int columnShift)
{
    const auto inArea = [area](int column) {
        return area == 0 ? column >= 0 : (column == area || column == area + 1);
    };
    bool moved = false;
    for (auto &[key, cell] : m_cells) {
        if (!cell)
            continue;
        const int row = kvxl6::RowOfKey(key);
        const int column = kvxl6::ColumnOfKey(key);
        if (!inArea(column))
            continue;
        if (rowShift && row >= fromRow)
            key = kvxl6::CellKey(row + rowShift, column);
        else if (columnShift && column >= fromColumn)
            key = kvxl6::CellKey(row, column + columnShift);
        else
            continue;
        cell->Rekey(key);
        moved = true;
    }
    // The batch this runs in puts the list in order again.
    m_cellsUnsorted = m_cellsUnsorted || moved;
    shiftRanges(area, fromRow, rowShift, fromColumn, columnShift);
}

void CL6Root::shiftRanges(int area, int fromRow, int rowShift, int fromColumn, int columnShift)
{
    // The ranges whose anchors moved go with them.
    for (L6Range &range : m_mergedRanges) {
        if (!l6GridInArea(range, area))
            continue;
        if (rowShift && range.top >= fromRow) {
            range.top += rowShift;
            range.bottom += rowShift;
        }
        if (columnShift && range.left >= fromColumn) {
            range.left += columnShift;
            range.right += columnShift;
        }
    }
}

void CL6Root::setSpans(int row, int column, int columns, int rows)
{
    if (CL6Cell *cell = CellAt(row, column))
        cell->SetSpans(columns, rows);
}

bool CL6Root::isTrivial(const L6Range &range) const
{
    if (l6GridIsSide(range))
        return range.bottom - range.top <= 1;
    return range.top >= range.bottom || range.left >= range.right ||
           (range.right - range.left == 1 && range.bottom - range.top == 1);
}

void CL6Root::applyRangeSpans(const L6Range &range)
{
    const int width = range.right - range.left;
    const int height = range.bottom - range.top;
    for (int row = range.top; row < range.bottom; ++row) {
        for (int column = range.left; column < range.right; ++column) {
            const bool top = row == range.top;
            const bool left = column == range.left;
            if (l6GridIsSide(range))
                setSpans(row, column, 1, top ? height : 0);
            else
                setSpans(row, column, left ? width : 0, top ? height : 0);
        }
    }
}

void CL6Root::dropTrivialRanges()
{
    for (std::size_t i = m_mergedRanges.size(); i-- > 0;) {
        if (isTrivial(m_mergedRanges[i]))
            m_mergedRanges.erase(m_mergedRanges.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool CL6Root::InsertRow(int index, int area)
{
    area = l6GridArea(area);
    if (!IsEditable() || index < 0)
        return false;
    if (area != 0 && IsNested())
        return false;
    int &count = rowCountOf(area);
    if (index > count || count >= l6records::maxGridCount)
        return false;
    const std::vector<int> columns = columnsOf(area, m_columnCount);
    ++count;
    beginCellBatch();
    shiftCells(area, index, 1, 0, 0);
    for (int column : columns)
        newCell(index, column);
    endCellBatch();
    growRanges(EGridAxis::rows, area, index);
    return true;
}

bool CL6Root::RemoveRow(int index, int area)
{
    area = l6GridArea(area);
    if (!IsEditable() || index < 0)
        return false;
    if (area != 0 && IsNested())
        return false;
    int &count = rowCountOf(area);
    if (index >= count)
        return false;
    removeLine(EGridAxis::rows, area, index);
    return true;
}

bool CL6Root::InsertColumn(int index)
{
    if (!IsEditable() || index < 0 || index > m_columnCount ||
        m_columnCount >= l6records::maxGridCount)
        return false;
    ++m_columnCount;
    beginCellBatch();
    shiftCells(0, 0, 0, index, 1);
    for (int row = 0; row < m_rowCount; ++row)
        newCell(row, index);
    endCellBatch();
    growRanges(EGridAxis::columns, 0, index);
    // One width per column: the new one takes its left neighbour's (at 0, the old first's).
    const double *old = m_columnWidths.GetNumbers();
    const int oldCount = static_cast<int>(m_columnWidths.GetNumbersCount());
    const auto oldWidth = [old, oldCount](int column) {
        return old && column >= 0 && column < oldCount ? old[column] : defaultColumnWidth;
    };
    std::vector<double> widths(static_cast<std::size_t>(m_columnCount));
    for (int column = 0; column < m_columnCount; ++column) {
        if (column < index)
            widths[static_cast<std::size_t>(column)] = oldWidth(column);
        else if (column == index)
            widths[static_cast<std::size_t>(column)] = oldWidth(index > 0 ? index - 1 : 0);
        else
            widths[static_cast<std::size_t>(column)] = oldWidth(column - 1);
    }
    m_columnWidths.SetNumbers(static_cast<std::uint32_t>(widths.size()), widths.data());
    return true;
}

bool CL6Root::RemoveColumn(int index)
{
    if (!IsEditable() || index < 0 || index >= m_columnCount)
        return false;
    removeLine(EGridAxis::columns, 0, index);
    const double *old = m_columnWidths.GetNumbers();
    const int oldCount = static_cast<int>(m_columnWidths.GetNumbersCount());
    if (old && index < oldCount) {
        std::vector<double> widths(old, old + oldCount);
        widths.erase(widths.begin() + index);
        m_columnWidths.SetNumbers(static_cast<std::uint32_t>(widths.size()), widths.data());
    }
    return true;
}

// ---- ranges across an inserted or removed line ----

namespace {

// A range seen along one axis: `first` and `end` bound it along the axis, `crossFirst` and
// `crossEnd` across it; the row axis reads top/bottom along and left/right across.
struct L6AxisView
{
    int &first;
    int &end;
    int crossFirst;
    int crossEnd;
};

L6AxisView l6GridAlong(L6Range &range, bool rows)
{
    if (rows)
        return {range.top, range.bottom, range.left, range.right};
    return {range.left, range.right, range.top, range.bottom};
}

} // namespace

void CL6Root::setLineSpans(bool rows, int line, int cross, int along, int across)
{
    if (rows)
        setSpans(line, cross, across, along);
    else
        setSpans(cross, line, along, across);
}

void CL6Root::growRanges(EGridAxis axis, int area, int index)
{
    const bool rows = axis == EGridAxis::rows;
    for (L6Range &range : m_mergedRanges) {
        if (!l6GridInArea(range, rows ? area : 0))
            continue;
        L6AxisView view = l6GridAlong(range, rows);
        if (!(view.first < index && index < view.end))
            continue;
        const int length = view.end - view.first;
        const int crossLength = view.crossEnd - view.crossFirst;
        // The new line is covered; the range's first line spans one more.
        for (int cross = view.crossFirst; cross < view.crossEnd; ++cross) {
            const int across = cross == view.crossFirst ? crossLength : 0;
            setLineSpans(rows, index, cross, 0, across);
            setLineSpans(rows, view.first, cross, length + 1, across);
        }
        ++view.end;
    }
}

void CL6Root::cutRanges(EGridAxis axis, int area, int index)
{
    const bool rows = axis == EGridAxis::rows;
    for (L6Range &range : m_mergedRanges) {
        if (!l6GridInArea(range, rows ? area : 0))
            continue;
        L6AxisView view = l6GridAlong(range, rows);
        if (!(view.first <= index && index < view.end))
            continue;
        for (int cross = view.crossFirst; cross < view.crossEnd; ++cross)
            setLineSpans(rows, index, cross, 1, 1);
        if (index == view.first)
            ++view.first;
        else
            --view.end;
        if (view.end <= view.first)
            continue;
        const int length = view.end - view.first;
        const int crossLength = view.crossEnd - view.crossFirst;
        for (int cross = view.crossFirst; cross < view.crossEnd; ++cross)
            setLineSpans(rows, view.first, cross, length,
                         cross == view.crossFirst ? crossLength : 0);
    }
    dropTrivialRanges();
}

void CL6Root::removeLine(EGridAxis axis, int area, int index)
{
    cutRanges(axis, area, index);
    beginCellBatch();
    if (axis == EGridAxis::rows) {
        const std::vector<int> columns = columnsOf(area, m_columnCount);
        --rowCountOf(area);
        for (int column : columns)
            deleteCell(kvxl6::CellKey(index, column));
        shiftCells(area, index + 1, -1, 0, 0);
    } else {
        --m_columnCount;
        for (int row = 0; row < m_rowCount; ++row)
            deleteCell(kvxl6::CellKey(row, index));
        shiftCells(0, 0, 0, index + 1, -1);
    }
    endCellBatch();
}

// ---- merging ----

bool CL6Root::setRange(std::size_t index, L6Range extent)
{
    L6Range &range = m_mergedRanges[index];
    for (int row = range.top; row < range.bottom; ++row) {
        for (int column = range.left; column < range.right; ++column)
            setSpans(row, column, 1, 1);
    }
    if (l6GridIsSide(range)) {
        extent.left = range.left;
        extent.right = range.right;
    }
    range = extent;
    if (!isTrivial(range)) {
        applyRangeSpans(range);
        return false;
    }
    m_mergedRanges.erase(m_mergedRanges.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void CL6Root::splitRangeAt(int row, int column)
{
    for (std::size_t i = 0; i < m_mergedRanges.size(); ++i) {
        const L6Range range = m_mergedRanges[i];
        if (range.left == column && range.top == row) {
            setRange(i, {range.left, range.top, range.left + 1, range.top + 1});
            return;
        }
    }
}

void CL6Root::mergeRange(L6Range wanted)
{
    // Every range the new one overlaps is cut back first.
    for (std::size_t i = m_mergedRanges.size(); i-- > 0;) {
        const L6Range range = m_mergedRanges[i];
        L6Range cut = range;
        if (l6GridIsSide(wanted)) {
            if (range.left != wanted.left || range.bottom <= wanted.top ||
                range.top >= wanted.bottom)
                continue;
            if (range.top > wanted.top)
                cut.bottom = range.top + 1;
            else
                cut.bottom = wanted.top;
        } else {
            if (l6GridIsSide(range) || range.right <= wanted.left || range.left >= wanted.right ||
                range.bottom <= wanted.top || range.top >= wanted.bottom)
                continue;
            if (range.top > wanted.top) {
                if (range.left > wanted.left)
                    cut = {range.left, range.top, range.left + 1, range.top + 1};
                else
                    cut.right = wanted.left;
            } else {
                cut.bottom = wanted.top;
            }
        }
        setRange(i, cut);
    }
    L6Range start = wanted;
    start.bottom = wanted.top + 1;
    if (!l6GridIsSide(wanted))
        start.right = wanted.left + 1;
    m_mergedRanges.push_back(start);
    setRange(m_mergedRanges.size() - 1, wanted);
}

void CL6Root::SetCellExtent(int row, int column, int columnSpan, int rowSpan)
{
    if (!IsEditable())
        return;
    splitRangeAt(row, column);
    L6Range extent{column, row, column + std::max(columnSpan, 1), row + std::max(rowSpan, 1)};
    if (column < 0) {
        extent.right = column + 1;
        extent.bottom = std::min(extent.bottom, rowCountOf(column <= -3 ? -4 : -2));
    } else {
        extent.right = std::min(extent.right, m_columnCount);
        extent.bottom = std::min(extent.bottom, m_rowCount);
    }
    if (!isTrivial(extent))
        mergeRange(extent);
}

// ---- compacting ----

bool CL6Root::rowIsFree(int row, int area)
{
    for (int column : columnsOf(area, m_columnCount)) {
        CL6Cell *cell = CellAt(row, column);
        if (cell && !cell->IsFree())
            return false;
    }
    return true;
}

bool CL6Root::columnIsFree(int column)
{
    for (int row = 0; row < m_rowCount; ++row) {
        CL6Cell *cell = CellAt(row, column);
        if (cell && !cell->IsFree())
            return false;
    }
    return true;
}

void CL6Root::Compact()
{
    if (!IsEditable())
        return;
    for (int area : {-4, -2, 0}) {
        for (int row = rowCountOf(area) - 1; row >= 0; --row) {
            if (rowIsFree(row, area))
                RemoveRow(row, area);
        }
    }
    for (int column = m_columnCount - 1; column >= 0; --column) {
        if (columnIsFree(column))
            RemoveColumn(column);
    }
    XPtr<kvxl6::ILSItem> subBox;
    if (GetItemByKey(subBoxKey, &subBox) && subBox) {
        auto *nested = CL6Root::Of(subBox.Get());
        if (nested && nested != this)
            nested->Compact();
    }
}

void CL6Root::tidyAfterRemoval(CL6Cell *cell)
{
    if (!cell || !cell->IsFree())
        return;
    auto *root = cell->Root();
    if (!root)
        return;
    const int row = kvxl6::RowOfKey(cell->GetId());
    const int column = kvxl6::ColumnOfKey(cell->GetId());
    if (column >= 0) {
        const bool rowFree = root->rowIsFree(row, 0);
        if (rowFree)
            root->RemoveRow(row, 0);
        // The column is looked at whether or not its row went.
        if (column < root->m_columnCount && root->columnIsFree(column))
            root->RemoveColumn(column);
    } else {
        const int area = column <= -3 ? -4 : -2;
        if (root->rowIsFree(row, area))
            root->RemoveRow(row, area);
    }
}

} // namespace kvx
