// Moving a drawing table's rows and columns: the sizes at the two indexes are exchanged and the
// cells of the moved row or column travel, one undoable move each, inside a batch that ends
// with the cells renumbered (also when the batch is undone or redone).

#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Factory/ObjectFactory.h"

#include <algorithm>
#include <cstring>

namespace kvx {

void CDrawingTable::moveCell(int tag, const void *data, int count)
{
    if (count != CDrawingTableItem::classId || !data)
        return;
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    // A new cell stands last when it is placed: both are looked for from the end.
    auto at = placeOf(pair[0]);
    if (!pair[0] || at == m_cells.end() || pair[0] == pair[1])
        return;
    CDataUnknown *reference = pair[1] && placeOf(pair[1]) != m_cells.end() ? pair[1] : nullptr;
    CDataUnknown *previous = at == m_cells.begin() ? nullptr : (at - 1)->Get();
    CDataUnknown *next = at + 1 == m_cells.end() ? nullptr : (at + 1)->Get();
    if (tag == tagPlaceAfter && previous == reference)
        return;
    if (tag == tagPlaceBefore && next == reference)
        return;
    XPtr<CDrawingTableItem> cell = *at;
    m_cells.erase(at);
    auto target = reference ? placeOf(reference) : m_cells.end();
    if (tag == tagPlaceBefore)
        m_cells.insert(target, cell);
    else
        m_cells.insert(reference ? target + 1 : m_cells.begin(), cell);
    if (CDataFactory *factory = recorder())
        factory->RecordRefSwapped(cell.Get(), tag, reference, previous);
}

void CDrawingTable::beginMoves()
{
    // A reference record: one without data is not replayed, and undoing the batch must end
    // with the cells renumbered.
    if (CDataFactory *factory = recorder())
        factory->RecordRefChangeOld(this, tagEndMoves, nullptr);
}

void CDrawingTable::endMoves()
{
    if (CDataFactory *factory = recorder())
        factory->RecordRefChangeNew(this, tagEndMoves, nullptr);
    renumber();
}

void CDrawingTable::renumber()
{
    const std::size_t count = std::min(m_cells.size(), static_cast<std::size_t>(m_rows) *
                                                           static_cast<std::size_t>(m_columns));
    for (std::size_t at = 0; at < count; ++at) {
        const int row = static_cast<int>(at) / m_columns;
        const int column = static_cast<int>(at) % m_columns;
        m_cells[at]->SetCellId(MakeCellId(row, column));
    }
    reindex();
}

void CDrawingTable::MoveRow(int from, int to)
{
    // Indexes outside the grid would read past the cells: such a move is ignored.
    if (from < 0 || to < 0 || from >= m_rows || to >= m_rows || from == to)
        return;
    std::vector<double> heights = m_heights;
    if (static_cast<std::size_t>(std::max(from, to)) < heights.size())
        std::swap(heights[static_cast<std::size_t>(from)], heights[static_cast<std::size_t>(to)]);
    SetFieldValue(tagHeights, heights.data(), static_cast<int>(heights.size()));
    SetFieldValue(tagBeginMoves, nullptr, 0);
    std::vector<XPtr<CDrawingTableItem>> moving;
    for (int column = 0; column < m_columns; ++column)
        moving.emplace_back(CellAt(from, column));
    CDrawingTableItem *anchor = from < to ? CellAt(to + 1, 0) : CellAt(to, 0);
    for (const XPtr<CDrawingTableItem> &cell : moving) {
        if (cell)
            placeCell(tagPlaceBefore, cell.Get(), anchor);
    }
    SetFieldValue(tagEndMoves, nullptr, 0);
}

void CDrawingTable::MoveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_columns || to >= m_columns || from == to)
        return;
    std::vector<double> widths = m_widths;
    if (static_cast<std::size_t>(std::max(from, to)) < widths.size())
        std::swap(widths[static_cast<std::size_t>(from)], widths[static_cast<std::size_t>(to)]);
    SetFieldValue(tagWidths, widths.data(), static_cast<int>(widths.size()));
    SetFieldValue(tagBeginMoves, nullptr, 0);
    for (int row = 0; row < m_rows; ++row) {
        XPtr<CDrawingTableItem> cell(CellAt(row, from));
        CDrawingTableItem *reference = CellAt(row, to);
        if (cell && reference)
            placeCell(from < to ? tagPlaceAfter : tagPlaceBefore, cell.Get(), reference);
    }
    SetFieldValue(tagEndMoves, nullptr, 0);
}

} // namespace kvx
