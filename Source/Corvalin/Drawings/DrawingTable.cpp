// A drawing table's grid: its counts and sizes, line format and flags applied as undoable
// changes, the cells made and deleted as rows and columns are added and removed, and its
// lifecycle. Its records are described in DrawingTableFields.cpp.

#include "Corvalin/Drawings/DrawingTable.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <unordered_set>

namespace kvx {

namespace drawing_table {

/// The grid line of a new table: solid, automatic colour, one point wide.
constexpr std::uint32_t tableLineColour = 0xFF000000u;
constexpr double tableLineWidth = 1.0 / 72.0;
/// The row and the column a cell id stands for.
int tableCellRow(int id)
{
    return id & 0xFFFF;
}
int tableCellColumn(int id)
{
    return (id >> 16) & 0x7FFF;
}
/// Row-major order of cell ids.
bool tableCellBefore(int a, int b)
{
    return tableCellRow(a) != tableCellRow(b) ? tableCellRow(a) < tableCellRow(b)
                                              : tableCellColumn(a) < tableCellColumn(b);
}

bool sameSizes(const std::vector<double> &old, const double *values, int count)
{
    if (static_cast<int>(old.size()) != count)
        return false;
    for (int at = 0; at < count; ++at) {
        if (!DrawingNearlyEqual(old[static_cast<std::size_t>(at)], values[at]))
            return false;
    }
    return true;
}

} // namespace drawing_table

using namespace drawing_table;

CDrawingTable::CDrawingTable(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CDrawingTable::~CDrawingTable() = default;

XPtr<CDrawingTable> CDrawingTable::Make(CDataUnknown *drawing, int id)
{
    XPtr<CDrawingTable> made;
    made.Assign(new CDrawingTable(drawing, id));
    return made;
}

CDataFactory *CDrawingTable::recorder()
{
    return model_services::FactoryOf(this);
}

bool CDrawingTable::replaying()
{
    return model_services::IsReplayingHistory(this);
}

void CDrawingTable::notifyDrawing()
{
    drawing_formats::NotifyOwningDrawing(this);
}

void CDrawingTable::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--DrawingTable--"));
}

bool CDrawingTable::reading()
{
    CDataHolder *holder = GetFactory();
    return holder && holder->IsReadingRecords();
}

// ---- cells ---------------------------------------------------------------------------------

CDrawingTableItem *CDrawingTable::CellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return nullptr;
    const std::size_t at = static_cast<std::size_t>(column) +
                           static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(row);
    if (at < m_cells.size() && m_cells[at]->GetId() == MakeCellId(row, column))
        return m_cells[at].Get();
    // A grid a read left incomplete: the cell, when there is one, lies elsewhere.
    return cellWithId(MakeCellId(row, column));
}

CDrawingTableItem *CDrawingTable::cellWithId(int id) const
{
    const auto found = m_cellsById.find(id);
    return found == m_cellsById.end() ? nullptr : found->second;
}

std::vector<XPtr<CDrawingTableItem>>::iterator CDrawingTable::placeOf(const CDataUnknown *object)
{
    for (auto at = m_cells.end(); object && at != m_cells.begin();) {
        --at;
        if (static_cast<const CDataUnknown *>(at->Get()) == object)
            return at;
    }
    return m_cells.end();
}

void CDrawingTable::reindex()
{
    m_cellsById.clear();
    for (const XPtr<CDrawingTableItem> &cell : m_cells)
        m_cellsById.emplace(cell->GetId(), cell.Get());
}

CDrawingTableItem *CDrawingTable::newCellInOrder(int id)
{
    CDrawingTableItem *cell = newCell(tableCellRow(id), tableCellColumn(id));
    if (!cell || m_cells.size() < 2 || tableCellBefore(m_cells[m_cells.size() - 2]->GetId(), id))
        return cell; // appended in its place, as the cells of a file arrive
    auto next = std::lower_bound(m_cells.begin(), m_cells.end() - 1, id,
                                 [](const XPtr<CDrawingTableItem> &other, int wanted) {
                                     return tableCellBefore(other->GetId(), wanted);
                                 });
    if (next != m_cells.end() - 1)
        placeCell(tagPlaceBefore, cell, next->Get());
    return cell;
}

void CDrawingTable::deleteCellsOutside(int rows, int columns)
{
    std::vector<XPtr<CDrawingTableItem>> doomed;
    for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) {
        const int id = (*cell)->GetId();
        if (tableCellRow(id) >= rows || tableCellColumn(id) >= columns)
            doomed.push_back(*cell);
    }
    for (const XPtr<CDrawingTableItem> &cell : doomed)
        deleteCell(cell.Get());
}

template <class MakeCells> void CDrawingTable::withSharedLooks(MakeCells make)
{
    struct Shared
    {
        CDrawingTable &table;
        const CellLooks looks;
        ~Shared() { table.m_newCellLooks = nullptr; }
    } shared{*this, CDrawingTableItem::NewCellLooks(this)};
    m_newCellLooks = &shared.looks;
    make();
}

void CDrawingTable::CompleteGrid()
{
    m_storedCellLooks.reset(); // the stored cells are in
    if (replaying())
        return;
    const std::size_t wanted =
        static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns);
    const std::size_t budget = m_cells.size() + gridFillAllowance;
    if (wanted > budget) {
        const auto columns = static_cast<std::int16_t>(
            std::min<std::size_t>(static_cast<std::size_t>(m_columns), budget));
        const auto rows = static_cast<std::int16_t>(std::min<std::size_t>(
            static_cast<std::size_t>(m_rows), budget / static_cast<std::size_t>(columns)));
        SetFieldValue(tagColumns, &columns, 0);
        SetFieldValue(tagRows, &rows, 0);
    }
    // Cells outside the grid (ids no count covers) go; every empty place gets a cell.
    deleteCellsOutside(m_rows, m_columns);
    if (m_cells.size() == static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns))
        return;
    std::unordered_set<int> present;
    for (const XPtr<CDrawingTableItem> &cell : m_cells)
        present.insert(cell->GetId());
    bool made = false;
    withSharedLooks([&] {
        for (int row = 0; row < m_rows; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                if (!present.count(MakeCellId(row, column)))
                    made = newCell(row, column) != nullptr || made;
            }
        }
    });
    // The new cells were appended: the list goes back to row-major order.
    if (made)
        std::stable_sort(m_cells.begin(), m_cells.end(), [](const auto &a, const auto &b) {
            return tableCellBefore(a->GetId(), b->GetId());
        });
}

CDrawingTableItem *CDrawingTable::newCell(int row, int column)
{
    auto *factory = GetDataFactory();
    XPtr<CDrawingTableItem> cell = CDrawingTableItem::Make(this, MakeCellId(row, column));
    if (!factory || !factory->InsertObject(cell.Get()))
        return nullptr;
    return cell.Get();
}

void CDrawingTable::deleteCell(CDrawingTableItem *cell)
{
    if (auto *factory = GetDataFactory())
        factory->DeleteObject(cell);
    else
        Delete(cell);
}

void CDrawingTable::placeCell(int tag, CDataUnknown *cell, CDataUnknown *reference)
{
    CDataUnknown *pair[2] = {cell, reference};
    SetFieldValue(tag, pair, CDrawingTableItem::classId);
}

void CDrawingTable::GetChildren(int /*classId*/, XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CListIterator<CDrawingTableItem, std::vector<XPtr<CDrawingTableItem>>>(
            static_cast<XDataUnknown *>(this), m_cells));
}

bool CDrawingTable::inGrid(int id) const
{
    return id >= 0 && tableCellRow(id) < m_rows && tableCellColumn(id) < m_columns;
}

CDrawingTableItem *CDrawingTable::findCell(int id) const
{
    const std::size_t at = inGrid(id) ? static_cast<std::size_t>(tableCellColumn(id)) +
                                            static_cast<std::size_t>(m_columns) *
                                                static_cast<std::size_t>(tableCellRow(id))
                                      : m_cells.size();
    if (at < m_cells.size() && m_cells[at]->GetId() == id)
        return m_cells[at].Get();
    return cellWithId(id);
}

void CDrawingTable::PrepareStoredCell(int id)
{
    // A stored cell the counts alone did not make; an id outside the grid makes nothing, so
    // that a reader skips the cell's records.
    if (!inGrid(id) || replaying() || findCell(id))
        return;
    if (!m_storedCellLooks)
        m_storedCellLooks = CDrawingTableItem::NewCellLooks(this);
    const CellLooks *before = m_newCellLooks;
    m_newCellLooks = &*m_storedCellLooks;
    newCellInOrder(id);
    m_newCellLooks = before;
}

bool CDrawingTable::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    CDrawingTableItem *cell = findCell(id);
    if (out)
        *out = XPtr<XObj>(cell ? static_cast<XDataUnknown *>(cell) : nullptr);
    return cell != nullptr;
}

bool CDrawingTable::GetCell(int row, int column, XPtr<XChDrawingTableItem> *out)
{
    XPtr<XObj> found;
    QueryNotified(CDrawingTableItem::classId, MakeCellId(row, column), &found);
    auto *cell = dynamic_cast<XChDrawingTableItem *>(found.Get());
    if (out)
        *out = XPtr<XChDrawingTableItem>(cell);
    return cell != nullptr;
}

bool CDrawingTable::AcceptChild(CDataUnknown *child)
{
    auto *cell = ExactCast<CDrawingTableItem>(child);
    if (!cell)
        return false;
    notifyDrawing();
    if (!m_cellsById.emplace(cell->GetId(), cell).second)
        return false;
    m_cells.emplace_back(cell);
    return true;
}

void CDrawingTable::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> held(child);
    notifyDrawing();
    // The cells that go are mostly the last ones: the search starts at the end.
    const auto at = placeOf(child);
    if (at == m_cells.end())
        return;
    const auto indexed = m_cellsById.find((*at)->GetId());
    if (indexed != m_cellsById.end() && indexed->second == at->Get())
        m_cellsById.erase(indexed);
    m_cells.erase(at);
    Delete(child);
}

// ---- records -------------------------------------------------------------------------------

int CDrawingTable::applyRows(std::int16_t rows)
{
    if (rows == m_rows || rows < 0)
        return 0;
    std::vector<double> heights = m_heights;
    heights.resize(static_cast<std::size_t>(rows), newRowHeight);
    CDataFactory *factory = recorder();
    // A reader's count makes no cells: the stored cells are made as they are asked for.
    const bool makeCells = !replaying() && !reading();
    if (rows > m_rows) {
        if (makeCells && m_columns > 0)
            withSharedLooks([&] {
                for (int row = m_rows; row < rows; ++row) {
                    for (int column = 0; column < m_columns; ++column)
                        newCell(row, column);
                }
            });
    } else {
        if (factory)
            factory->RecordChangeOld(this, tagHeights, m_heights.data(),
                                     static_cast<int>(m_heights.size()));
        // In a full grid these are the last cells of the list.
        if (!replaying())
            deleteCellsOutside(rows, m_columns);
    }
    if (factory)
        factory->RecordChange(this, tagRows, &m_rows, &rows, 0, 0);
    m_rows = rows;
    m_heights = std::move(heights);
    notifyDrawing();
    return 0;
}

int CDrawingTable::applyColumns(std::int16_t columns)
{
    if (columns == m_columns || columns < 0)
        return 0;
    std::vector<double> widths = m_widths;
    widths.resize(static_cast<std::size_t>(columns), newColumnWidth);
    CDataFactory *factory = recorder();
    const int old = m_columns;
    if (columns > old && !replaying() && !reading()) {
        // The cell after each row's last one, before which the row's new cells go.
        std::vector<XPtr<CDrawingTableItem>> anchors;
        for (int row = 0; row < m_rows; ++row) {
            const std::size_t next = static_cast<std::size_t>((row + 1) * old);
            anchors.push_back(next < m_cells.size() ? m_cells[next] : XPtr<CDrawingTableItem>());
        }
        withSharedLooks([&] {
            for (int row = 0; row < m_rows; ++row) {
                for (int column = old; column < columns; ++column) {
                    if (CDrawingTableItem *cell = newCell(row, column))
                        placeCell(tagPlaceBefore, cell,
                                  anchors[static_cast<std::size_t>(row)].Get());
                }
            }
        });
    } else if (columns < old) {
        if (factory)
            factory->RecordChangeOld(this, tagWidths, m_widths.data(),
                                     static_cast<int>(m_widths.size()));
        if (!replaying()) {
            // Each cell of a column that goes is moved last and deleted, so that undo puts it
            // back in its place; the last of them first, so that no move crosses the grid.
            std::vector<XPtr<CDrawingTableItem>> doomed;
            for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) {
                if (tableCellColumn((*cell)->GetId()) >= columns)
                    doomed.push_back(*cell);
            }
            for (const XPtr<CDrawingTableItem> &cell : doomed) {
                placeCell(tagPlaceBefore, cell.Get(), nullptr);
                deleteCell(cell.Get());
            }
        }
    }
    if (factory)
        factory->RecordChange(this, tagColumns, &m_columns, &columns, 0, 0);
    m_columns = columns;
    m_widths = std::move(widths);
    notifyDrawing();
    return 0;
}

int CDrawingTable::applySizes(int tag, const double *values, int count)
{
    std::vector<double> &sizes = tag == tagWidths ? m_widths : m_heights;
    if (count < 0 || (!values && count > 0) || sameSizes(sizes, values, count))
        return 0;
    std::vector<double> updated(values, values + count);
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tag, sizes.data(), updated.data(),
                              static_cast<int>(sizes.size()), count);
    sizes = std::move(updated); // stored as given: a length other than the count is kept
    notifyDrawing();
    return 0;
}

int CDrawingTable::applyLineFormat(std::int32_t id)
{
    drawing_formats::ReplaceReference(this, tagLineFormat, m_lineFormat,
                                      drawing_formats::ProjectObject(this, fciLineFmt, id));
    return 0;
}

int CDrawingTable::applyFlags(std::uint8_t flags)
{
    if (flags == m_flags)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagFlags, &m_flags, &flags, 0, 0);
    m_flags = flags;
    notifyDrawing();
    return 0;
}

void CDrawingTable::WriteChildren(XAction &action)
{
    for (const XPtr<CDrawingTableItem> &cell : m_cells)
        action.OnChild(static_cast<XDataUnknown *>(cell.Get()));
    CDataHolded::WriteChildren(action);
}

// ---- lifecycle -----------------------------------------------------------------------------

bool CDrawingTable::Attach()
{
    if (!replaying()) {
        XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mDirection |
                                       CLineStyle::mColor | CLineStyle::mWidth);
        line.m_pattern = lsSolid;
        line.m_direction = 0;
        line.m_color = tableLineColour;
        line.m_width = tableLineWidth;
        XPtr<CDataUnknown> shared;
        CachedIdOf(&line, fciLineFmt, &shared);
        m_lineFormat = shared;
        const std::int16_t one = 1;
        SetFieldValue(tagRows, &one, 0);
        SetFieldValue(tagColumns, &one, 0);
    }
    return CDataHolded::Attach();
}

void CDrawingTable::Detach()
{
    if (!replaying()) {
        const std::int16_t none = 0;
        SetFieldValue(tagRows, &none, 0);
        SetFieldValue(tagColumns, &none, 0);
    }
    CDataHolded::Detach();
}

void CDrawingTable::Finalize()
{
    m_cellsById.clear();
    m_cells.clear();
    m_storedCellLooks.reset();
    m_lineFormat.Release();
    CDataHolded::Finalize();
}

} // namespace kvx
