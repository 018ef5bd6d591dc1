// The stored form of a version 6 layout root (the tags in L6Records.h) and the conversion of
// an old file's grid lines into cell borders.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvx {

using namespace l6records;

namespace {

// The most cells (each with room for one item) a grid read from its records carves from one
// object block.
constexpr std::size_t l6StorageBlockCells = 256;

int l6StorageVersion(XAction &action)
{
    const int *version = action.GetVersion();
    return version ? *version : currentFileVersion;
}

// The line format an old file drew between rows and columns: line kind 5, no colour, a
// point wide.
XPtr<CDataUnknown> l6StorageDefaultGridLine(CDataUnknown &root)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    line.m_pattern = 5;
    line.m_color = 0xFF000000u;
    line.m_width = 1.0 / 72.0;
    line.m_direction = 3;
    XPtr<CDataUnknown> found;
    root.CachedIdOf(&line, fciLineFmt, &found);
    return found;
}

} // namespace

void CL6Root::WriteFields(XAction &action)
{
    if (XPtr<CDataUnknown> line = l6StorageDefaultGridLine(*this))
        action.OnReference(static_cast<XObject *>(line.Get()));
    WriteOwnFields(action);
    action.OnField(endOfAttributesTag, nullptr, 0);
    for (const auto &[key, cell] : CellList(m_cells))
        action.OnChild(static_cast<XObject *>(cell.Get()));
}

void CL6Root::WriteOwnFields(XAction &action)
{
    const int version = l6StorageVersion(action);
    const double margins[4] = {m_margins.left, m_margins.top, m_margins.right, m_margins.bottom};
    action.OnField(tagMargins, margins, 4);
    const std::int32_t counts[4] = {m_aboveRowCount, m_belowRowCount, m_rowCount, m_columnCount};
    action.OnField(tagCounts, counts, 4);
    if (version < version10) {
        if (XPtr<CDataUnknown> line = l6StorageDefaultGridLine(*this)) {
            const auto lines = [&action, &line](int tag, int boundaries) {
                if (boundaries < 1)
                    return;
                const std::vector<std::int32_t> ids(static_cast<std::size_t>(boundaries),
                                                    line->GetId());
                action.OnField(tag, ids.data(), boundaries);
            };
            lines(tagRowLines, m_rowCount - 1);
            lines(tagColumnLines, m_columnCount - 1);
        }
    }
    if (!m_mergedRanges.empty()) {
        std::vector<std::int32_t> ranges;
        ranges.reserve(m_mergedRanges.size() * 4);
        for (const L6Range &range : m_mergedRanges)
            ranges.insert(ranges.end(), {range.left, range.top, range.right, range.bottom});
        action.OnField(tagMergedRanges, ranges.data(), static_cast<int>(ranges.size()));
    }
    const std::int32_t mode = m_columnWidthMode;
    action.OnField(tagWidthMode, &mode, 0);
    static const double noWidths = 0.0;
    const double *widths = m_columnWidths.GetNumbers();
    action.OnField(tagColumnWidths, widths ? widths : &noWidths,
                   static_cast<int>(m_columnWidths.GetNumbersCount()));
    if (version >= version71) {
        const std::int32_t align = m_verticalAlignment;
        action.OnField(tagVerticalAlign, &align, 0);
    }
    if (version >= version8) {
        const std::int32_t columns = m_mrbColumnCount;
        action.OnField(tagRecordColumns, &columns, 0);
    }
}

int CL6Root::ExchAttr(int tag, const void *data, int count)
{
    ReadField(tag, data, count);
    if (!IsNested()) {
        CDataHolder *factory = GetFactory();
        if (CDataCacher *cache = factory ? factory->GetCache() : nullptr)
            cache->Reindex(this);
    }
    return 4;
}

void CL6Root::refuseRecord()
{
    ReportStatus(-4);
}

void CL6Root::readCounts(const std::int32_t *counts, int count)
{
    if (count < 4) {
        refuseRecord();
        return;
    }
    std::int64_t wanted[4];
    for (int i = 0; i < 4; ++i) {
        if (counts[i] < 0 || counts[i] > maxGridCount) {
            refuseRecord();
            return;
        }
        wanted[i] = counts[i];
    }
    const std::int64_t above = m_aboveRowCount + wanted[0];
    const std::int64_t below = m_belowRowCount + wanted[1];
    const std::int64_t rows = m_rowCount + wanted[2];
    const std::int64_t columns = m_columnCount + wanted[3];
    const bool sideRows = wanted[0] > 0 || wanted[1] > 0;
    // Keys are 16-bit halves, and a layout holds a handful of cells.
    if (above > maxGridCount || below > maxGridCount || rows > maxGridCount ||
        columns > maxGridCount || 2 * (above + below) + rows * columns > maxGridCells ||
        (sideRows && IsNested()) || !IsEditable()) {
        refuseRecord();
        return;
    }
    if (m_cells.empty() && m_aboveRowCount == 0 && m_belowRowCount == 0 && m_rowCount == 0 &&
        m_columnCount == 0 && m_mergedRanges.empty()) {
        makeGrid(counts[0], counts[1], counts[2], counts[3]);
        return;
    }
    for (std::int64_t i = 0; i < wanted[0]; ++i)
        InsertRow(m_aboveRowCount, -4);
    for (std::int64_t i = 0; i < wanted[1]; ++i)
        InsertRow(m_belowRowCount, -2);
    for (std::int64_t i = 0; i < wanted[2]; ++i)
        InsertRow(m_rowCount, 0);
    for (std::int64_t i = 0; i < wanted[3]; ++i)
        InsertColumn(m_columnCount);
}

// The grid of an empty layout in one pass, as the rows and columns appended one by one would
// make it: cells made in key order (so each is filed at the end), and every column taking the
// width of the first column, or the default width without one.
void CL6Root::makeGrid(int above, int below, int rows, int columns)
{
    m_aboveRowCount = above;
    m_belowRowCount = below;
    m_rowCount = rows;
    m_columnCount = columns;
    const std::size_t cellCount = static_cast<std::size_t>(2 * (above + below) + rows * columns);
    m_cells.reserve(cellCount);
    // The cells, and as many items, carved from one block; a large grid's others from the heap.
    if (!m_objectBlock && cellCount > 0) {
        const std::size_t carved = std::min<std::size_t>(cellCount, l6StorageBlockCells);
        m_objectBlock = CL6ObjectBlock::Make(carved * (CL6ObjectBlock::RoomFor(sizeof(CL6Cell)) +
                                                       CL6ObjectBlock::RoomFor(sizeof(CL6Item))));
    }
    // Made in key order, so each cell is filed at the end of the list.
    const auto file = [this](int row, int column) {
        const int key = kvxl6::CellKey(row, column);
        XPtr<CL6Cell> cell = CL6Cell::Make(this, key);
        if (!cell)
            return;
        cell->AttachFiled();
        m_cells.emplace_back(key, std::move(cell));
    };
    const int lastRow = std::max({above, below, rows});
    for (int row = 0; row < lastRow; ++row) {
        if (row < rows) {
            for (int column = 0; column < columns; ++column)
                file(row, column);
        }
        if (row < above) {
            file(row, -4);
            file(row, -3);
        }
        if (row < below) {
            file(row, -2);
            file(row, -1);
        }
    }
    if (columns > 0) {
        const double *old = m_columnWidths.GetNumbers();
        const double first =
            old && m_columnWidths.GetNumbersCount() > 0 ? old[0] : defaultColumnWidth;
        const std::vector<double> widths(static_cast<std::size_t>(columns), first);
        m_columnWidths.SetNumbers(static_cast<std::uint32_t>(widths.size()), widths.data());
    }
}

void CL6Root::readRanges(const std::int32_t *values, int count)
{
    m_mergedRanges.clear();
    // Ranges kept lie inside the grid, so no more of them than cells.
    m_mergedRanges.reserve(static_cast<std::size_t>(std::clamp(count / 4, 0, maxGridCells)));
    bool dropped = count % 4 != 0;
    for (int i = 0; i + 4 <= count; i += 4) {
        const L6Range range{values[i], values[i + 1], values[i + 2], values[i + 3]};
        bool inside = false;
        if (range.left >= 0) {
            inside = range.right <= m_columnCount && range.left < range.right && range.top >= 0 &&
                     range.top < range.bottom && range.bottom <= m_rowCount;
        } else if (range.left >= -4 && range.right == range.left + 1) {
            const int rows = range.left <= -3 ? m_aboveRowCount : m_belowRowCount;
            inside = range.top >= 0 && range.top < range.bottom && range.bottom <= rows;
        }
        // A range outside the grid would lead row and column work to cells that do not exist.
        if (!inside || isTrivial(range)) {
            dropped = true;
            continue;
        }
        m_mergedRanges.push_back(range);
    }
    if (dropped)
        refuseRecord();
}

void CL6Root::readLines(std::vector<XPtr<CDataUnknown>> &lines, const std::int32_t *ids, int count)
{
    if (CL6Cell::Of(GetHolder()))
        return;
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    lines.assign(static_cast<std::size_t>(std::clamp(count, 0, maxGridCount)), nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = cache ? cache->Find(fciLineFmt, ids[i]) : nullptr;
}

void CL6Root::ReadField(int tag, const void *data, int count)
{
    if (!data)
        return;
    const auto ints = static_cast<const std::int32_t *>(data);
    const auto single = [data] {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        return value;
    };
    switch (tag) {
    case tagMargins: {
        if (count < 4) {
            refuseRecord();
            return;
        }
        double margins[4];
        std::memcpy(margins, data, sizeof margins);
        for (double &margin : margins)
            margin = std::isfinite(margin) ? margin : 0.0;
        m_margins = {margins[0], margins[1], margins[2], margins[3]};
        return;
    }
    case tagCounts:
        readCounts(ints, count);
        return;
    case tagRowLines:
        readLines(m_rowLines, ints, count);
        return;
    case tagColumnLines:
        readLines(m_columnLines, ints, count);
        return;
    case tagMergedRanges:
        readRanges(ints, count);
        return;
    case tagWidthMode:
        m_columnWidthMode = single();
        return;
    case tagColumnWidths: {
        std::vector<double> widths(static_cast<std::size_t>(std::clamp(count, 0, maxGridCount)));
        if (!widths.empty())
            std::memcpy(widths.data(), data, widths.size() * sizeof(double));
        for (double &width : widths)
            width = std::isfinite(width) ? width : 0.0;
        m_columnWidths.SetNumbers(static_cast<std::uint32_t>(widths.size()), widths.data());
        return;
    }
    case tagVerticalAlign:
        m_verticalAlignment = single();
        return;
    case tagRecordColumns:
        m_mrbColumnCount = single();
        return;
    default:
        return;
    }
}

int CL6Root::ApplyGridLinesOf(CDataHolder &project, const CLineStyle *line)
{
    CDataCacher *cache = project.GetCache();
    if (!cache)
        return 0;
    // Converting makes shared border formats in the cache; the layouts are held meanwhile.
    std::vector<XPtr<CL6Root>> layouts;
    for (CDataCached *object : cache->ObjectsOf(ciBoxLayout6)) {
        if (auto *root = ExactCast<CL6Root>(object))
            layouts.emplace_back(root);
    }
    int converted = 0;
    for (const XPtr<CL6Root> &root : layouts) {
        if (root->m_rowLines.empty() && root->m_columnLines.empty())
            continue;
        root->ApplyGridLines(line);
        converted += root->m_rowLines.empty() && root->m_columnLines.empty() ? 1 : 0;
    }
    return converted;
}

void CL6Root::ApplyGridLines(const CLineStyle *line)
{
    if (!line || line->m_color == 0xFF000000u)
        return;
    // A sub-box draws no grid lines of its own; what it holds is dropped all the same.
    if (CL6Cell::Of(GetHolder()) || (m_rowLines.empty() && m_columnLines.empty())) {
        m_rowLines.clear();
        m_columnLines.clear();
        return;
    }
    const auto isDrawn = [](CDataUnknown *format) {
        if (!format)
            return false;
        XPropAuto<CLineStyleProp> style(CLineStyle::AllMembers);
        XVariant value;
        value.SetObject(&style);
        return format->GetValue(value) && style.m_pattern != 5;
    };
    // Edges 2 and 4 go to every item of a cell, 1 to its first and 3 to its last.
    const auto border = [line](CL6Cell *cell, int edge) {
        if (!cell)
            return;
        std::vector<CL6Item *> items;
        for (const auto &item : cell->Items()) {
            if (auto *own = CL6Item::Of(item.Get()))
                items.push_back(own);
        }
        if (items.empty() && cell->IsEditable() && cell->FormatItem())
            items.push_back(cell->FormatItem());
        if (items.empty())
            return;
        if (edge == 1)
            items.erase(items.begin() + 1, items.end());
        else if (edge == 3)
            items.erase(items.begin(), items.end() - 1);
        for (CL6Item *item : items)
            item->SetConvertedBorder(edge, line->m_color);
    };
    for (int i = std::min<int>(m_rowCount, static_cast<int>(m_rowLines.size()) + 1) - 2; i >= 0;
         --i) {
        if (!isDrawn(m_rowLines[static_cast<std::size_t>(i)].Get()))
            continue;
        for (int column = 0; column < m_columnCount; ++column) {
            CL6Cell *a = CellAt(i, column);
            a = a && a->RowSpan() == 1 ? a : nullptr;
            CL6Cell *b = CellAt(i + 1, column);
            b = b && b->RowSpan() != 0 ? b : nullptr;
            for (int up = i - 1; b && !a && up >= 0; --up) {
                CL6Cell *above = CellAt(up, column);
                if (above && above->RowSpan() != 0)
                    a = above;
            }
            border(a, 4);
            border(b, 2);
        }
    }
    for (int i = std::min<int>(m_columnCount, static_cast<int>(m_columnLines.size()) + 1) - 2;
         i >= 0; --i) {
        if (!isDrawn(m_columnLines[static_cast<std::size_t>(i)].Get()))
            continue;
        for (int row = 0; row < m_rowCount; ++row) {
            CL6Cell *a = CellAt(row, i);
            a = a && a->ColumnSpan() == 1 ? a : nullptr;
            CL6Cell *b = CellAt(row, i + 1);
            b = b && b->ColumnSpan() != 0 ? b : nullptr;
            for (int left = i - 1; b && !a && left >= 0; --left) {
                CL6Cell *before = CellAt(row, left);
                if (before && before->ColumnSpan() != 0)
                    a = before;
            }
            border(a, 3);
            border(b, 1);
        }
    }
    m_rowLines.clear();
    m_columnLines.clear();
}

} // namespace kvx
