// A drawing table's grid: its counts and sizes, line format and flags as undoable records, the
// cells made and deleted as rows and columns are added and removed, and its lifecycle.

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
#include <cstring>

namespace kvx {

namespace drawing_table {

/// The grid line of a new table: solid, automatic colour, one point wide.
constexpr std::uint32_t tableLineColour = 0xFF000000u;
constexpr double tableLineWidth = 1.0 / 72.0;
/// A grid is drawn on one page (64 by 64 cells are far past what a page shows): a record asking
/// for more cells is damaged and refused, rather than making up to a billion cells.
constexpr int maxTableCells = 4096;

template <class T> T tableValue(const void *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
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

CDrawingTableItem *CDrawingTable::CellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return nullptr;
    const std::size_t at = static_cast<std::size_t>(column + m_columns * row);
    return at < m_cells.size() ? m_cells[at].Get() : nullptr;
}

// ---- cells ---------------------------------------------------------------------------------

CDrawingTableItem *CDrawingTable::newCell(int row, int column)
{
    auto *factory = dynamic_cast<CDataFactory *>(GetFactory());
    XPtr<CDrawingTableItem> cell = CDrawingTableItem::Make(this, MakeCellId(row, column));
    if (!factory || !factory->InsertObject(cell.Get()))
        return nullptr;
    return cell.Get();
}

void CDrawingTable::deleteCell(CDrawingTableItem *cell)
{
    if (auto *factory = dynamic_cast<CDataFactory *>(GetFactory()))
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

bool CDrawingTable::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    auto found =
        std::find_if(m_cells.begin(), m_cells.end(),
                     [id](const XPtr<CDrawingTableItem> &cell) { return cell->GetId() == id; });
    CDrawingTableItem *cell = found == m_cells.end() ? nullptr : found->Get();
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
    auto *cell = dynamic_cast<CDrawingTableItem *>(child);
    if (!cell)
        return false;
    notifyDrawing();
    const int id = cell->GetId();
    if (std::any_of(m_cells.begin(), m_cells.end(),
                    [id](const XPtr<CDrawingTableItem> &each) { return each->GetId() == id; }))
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
    const auto removed = std::erase_if(m_cells, [child](const XPtr<CDrawingTableItem> &cell) {
        return static_cast<CDataUnknown *>(cell.Get()) == child;
    });
    if (removed)
        Delete(child);
}

// ---- records -------------------------------------------------------------------------------

int CDrawingTable::applyRows(std::int16_t rows)
{
    if (rows == m_rows || rows < 0 || rows * m_columns > maxTableCells)
        return 0;
    std::vector<double> heights = m_heights;
    heights.resize(static_cast<std::size_t>(rows), newRowHeight);
    CDataFactory *factory = recorder();
    if (rows > m_rows) {
        for (int row = m_rows; row < rows && !replaying(); ++row) {
            for (int column = 0; column < m_columns; ++column)
                newCell(row, column);
        }
    } else {
        if (factory)
            factory->RecordChangeOld(this, tagHeights, m_heights.data(),
                                     static_cast<int>(m_heights.size()));
        for (int cell = 0; cell < (m_rows - rows) * m_columns && !replaying(); ++cell) {
            if (m_cells.empty())
                break;
            XPtr<CDrawingTableItem> last = m_cells.back();
            deleteCell(last.Get());
        }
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
    if (columns == m_columns || columns < 0 || columns * m_rows > maxTableCells)
        return 0;
    std::vector<double> widths = m_widths;
    widths.resize(static_cast<std::size_t>(columns), newColumnWidth);
    CDataFactory *factory = recorder();
    const int old = m_columns;
    if (columns > old && !replaying()) {
        // The cell after each row's last one, before which the row's new cells go.
        std::vector<XPtr<CDrawingTableItem>> anchors;
        for (int row = 0; row < m_rows; ++row) {
            const std::size_t next = static_cast<std::size_t>((row + 1) * old);
            anchors.push_back(next < m_cells.size() ? m_cells[next] : XPtr<CDrawingTableItem>());
        }
        for (int row = 0; row < m_rows; ++row) {
            for (int column = old; column < columns; ++column) {
                if (CDrawingTableItem *cell = newCell(row, column))
                    placeCell(tagPlaceBefore, cell, anchors[static_cast<std::size_t>(row)].Get());
            }
        }
    } else if (columns < old) {
        if (factory)
            factory->RecordChangeOld(this, tagWidths, m_widths.data(),
                                     static_cast<int>(m_widths.size()));
        if (!replaying()) {
            std::vector<XPtr<CDrawingTableItem>> doomed;
            for (const XPtr<CDrawingTableItem> &cell : m_cells) {
                if ((cell->GetId() >> 16) >= columns)
                    doomed.push_back(cell);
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

int CDrawingTable::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagRows:
        return data ? applyRows(tableValue<std::int16_t>(data)) : 0;
    case tagColumns:
        return data ? applyColumns(tableValue<std::int16_t>(data)) : 0;
    case tagWidths:
    case tagHeights:
        return applySizes(tag, static_cast<const double *>(data), count);
    case tagLineFormat:
        return data ? applyLineFormat(tableValue<std::int32_t>(data)) : 0;
    case tagFlags:
        return data ? applyFlags(tableValue<std::uint8_t>(data)) : 0;
    case tagBeginMoves:
        beginMoves();
        return 0;
    case tagEndMoves:
        endMoves();
        return 0;
    case tagPlaceAfter:
    case tagPlaceBefore:
        moveCell(tag, data, count);
        return 0;
    default: {
        const int mask = CDataHolded::ExchAttr(tag, data, count);
        if (CDataFactory *factory = recorder(); factory && mask)
            factory->RecordObjectChange(this, mask);
        return 0;
    }
    }
}

void CDrawingTable::WriteHeader(XAction &action)
{
    if (m_lineFormat)
        action.OnReference(static_cast<XDataUnknown *>(m_lineFormat.Get()));
    CDataHolded::WriteHeader(action);
}

void CDrawingTable::WriteOwnFields(XAction &action)
{
    const std::int32_t line = m_lineFormat ? m_lineFormat->GetId() : -1;
    action.OnField(tagLineFormat, &line, 0);
    action.OnField(tagColumns, &m_columns, 0);
    action.OnField(tagWidths, m_widths.data(), static_cast<int>(m_widths.size()));
    action.OnField(tagRows, &m_rows, 0);
    action.OnField(tagHeights, m_heights.data(), static_cast<int>(m_heights.size()));
    action.OnField(tagFlags, &m_flags, 0);
    CDataHolded::WriteOwnFields(action);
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
    m_cells.clear();
    m_lineFormat.Release();
    CDataHolded::Finalize();
}

} // namespace kvx
