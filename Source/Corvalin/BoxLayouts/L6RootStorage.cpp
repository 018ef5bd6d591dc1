// The stored form of a version 6 layout root (the tags in L6Records.h, the record table here) and the conversion of
// an old file's grid lines into cell borders.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kvx {

using namespace l6records;

namespace {

// The line an old file drew between rows and columns: line kind 5, no colour, a point wide.
struct CL6StorageGridLine
{
    CL6StorageGridLine()
    {
        line.m_pattern = 5;
        line.m_color = 0xFF000000u;
        line.m_width = 1.0 / 72.0;
        line.m_direction = 3;
    }
    XPropAuto<CLineStyleProp> line{CLineStyle::AllMembers};
};

// The project's line format of the default grid line, made when it has none.
XPtr<CDataUnknown> l6StorageDefaultGridLine(CDataUnknown &root)
{
    CL6StorageGridLine grid;
    XPtr<CDataUnknown> found;
    root.CachedIdOf(&grid.line, fciLineFmt, &found);
    return found;
}

// The project's line format of the default grid line when it has one, none made.
XPtr<CDataUnknown> l6StorageFoundGridLine(CDataUnknown &root)
{
    CDataHolder *factory = root.GetFactory();
    const CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    CL6StorageGridLine grid;
    return cache ? cache->FindCached(&grid.line, fciLineFmt) : XPtr<CDataUnknown>();
}

} // namespace

void CL6Root::PrepareForCopy(bool before)
{
    SetPalette(before);
    // Read or copied: the grid line format the file or the source named (read before the
    // layout) is the one kept; none is made before the layout is written.
    if (!before)
        m_gridLine = l6StorageFoundGridLine(*this);
}

void CL6Root::WriteFields(XAction &action)
{
    m_gridLine = l6StorageDefaultGridLine(*this);
    if (m_gridLine)
        action.OnReference(static_cast<XObject *>(m_gridLine.Get()));
    WriteOwnFields(action);
    action.OnField(endOfAttributesTag, nullptr, 0);
    for (const auto &[key, cell] : CellList(m_cells))
        action.OnChild(static_cast<XObject *>(cell.Get()));
}

// The root's rows, in the order they are written: margins, grid counts, an older file's grid
// lines, merged ranges, the width mode and widths, the vertical alignment (files of version 7.1
// on) and the record columns (version 8 on). Every record reports change 4 when read; a count
// the grid cannot hold, a range outside it or a short record reached past CheckField reports
// status -4 and is dropped.
struct CL6RootFields
{
    using Row = fieldtable::FieldRow<CL6Root>;

    static constexpr int changeMask = 4;

    static constexpr Row common(int tag, void (*write)(const CL6Root &, int, XAction &),
                                bool (*read)(CL6Root &, int, const void *, int),
                                const char *xmlName, fieldtable::EFieldValue value,
                                int afterVersion = 0)
    {
        Row row{tag, afterVersion, nullptr, write, read, value, changeMask, xmlName};
        return row;
    }
    static const std::int32_t *ints(const void *data)
    {
        return static_cast<const std::int32_t *>(data);
    }
    static std::int32_t single(const void *data)
    {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    static void writeInt(int value, int tag, XAction &action)
    {
        const std::int32_t stored = value;
        action.OnField(tag, &stored, 0);
    }

    static constexpr Row margins()
    {
        Row row = common(
            tagMargins,
            [](const CL6Root &root, int tag, XAction &action) {
                const CL6Margins &m = root.m_margins;
                const double values[4] = {m.left, m.top, m.right, m.bottom};
                action.OnField(tag, values, 4);
            },
            [](CL6Root &root, int, const void *data, int count) {
                if (count < 4) {
                    root.refuseRecord();
                    return false;
                }
                double values[4];
                std::memcpy(values, data, sizeof values);
                for (double &margin : values)
                    margin = std::isfinite(margin) ? margin : 0.0;
                root.m_margins = {values[0], values[1], values[2], values[3]};
                return true;
            },
            "margins", fieldtable::EFieldValue::Array);
        row.fewestElements = 4;
        return row;
    }
    static constexpr Row counts()
    {
        Row row = common(
            tagCounts,
            [](const CL6Root &root, int tag, XAction &action) {
                const std::int32_t values[4] = {root.m_aboveRowCount, root.m_belowRowCount,
                                                root.m_rowCount, root.m_columnCount};
                action.OnField(tag, values, 4);
            },
            [](CL6Root &root, int, const void *data, int count) {
                root.readCounts(ints(data), count);
                return true;
            },
            "counts", fieldtable::EFieldValue::Array);
        row.fewestElements = 4;
        return row;
    }
    /// Files before version 10 draw lines between inner rows (or columns): one default grid
    /// line each. Only a top-level layout reads them.
    template <bool Rows> static constexpr Row gridLines(int tag, const char *xmlName)
    {
        return common(
            tag,
            [](const CL6Root &root, int lineTag, XAction &action) {
                if (fieldtable::WrittenVersion(action) >= version10)
                    return;
                const int boundaries = (Rows ? root.m_rowCount : root.m_columnCount) - 1;
                if (boundaries < 1)
                    return;
                auto &self = const_cast<CL6Root &>(root);
                if (XPtr<CDataUnknown> line = l6StorageDefaultGridLine(self)) {
                    const std::vector<std::int32_t> ids(static_cast<std::size_t>(boundaries),
                                                        line->GetId());
                    action.OnField(lineTag, ids.data(), boundaries);
                }
            },
            [](CL6Root &root, int, const void *data, int count) {
                root.readLines(Rows ? root.m_rowLines : root.m_columnLines, ints(data), count);
                return true;
            },
            xmlName, fieldtable::EFieldValue::Array);
    }
    static constexpr Row mergedRanges()
    {
        return common(
            tagMergedRanges,
            [](const CL6Root &root, int tag, XAction &action) {
                if (root.m_mergedRanges.empty())
                    return;
                std::vector<std::int32_t> values;
                values.reserve(root.m_mergedRanges.size() * 4);
                for (const L6Range &range : root.m_mergedRanges)
                    values.insert(values.end(), {range.left, range.top, range.right, range.bottom});
                action.OnField(tag, values.data(), static_cast<int>(values.size()));
            },
            [](CL6Root &root, int, const void *data, int count) {
                root.readRanges(ints(data), count);
                return true;
            },
            "merged", fieldtable::EFieldValue::Array);
    }
    static constexpr Row widthMode()
    {
        return common(
            tagWidthMode,
            [](const CL6Root &root, int tag, XAction &action) {
                writeInt(root.m_columnWidthMode, tag, action);
            },
            [](CL6Root &root, int, const void *data, int) {
                root.m_columnWidthMode = single(data);
                return true;
            },
            "width-mode", fieldtable::EFieldValue::Scalar);
    }
    static constexpr Row columnWidths()
    {
        Row row = common(
            tagColumnWidths,
            [](const CL6Root &root, int tag, XAction &action) {
                static const double noWidths = 0.0;
                const double *widths = root.m_columnWidths.GetNumbers();
                action.OnField(tag, widths ? widths : &noWidths,
                               static_cast<int>(root.m_columnWidths.GetNumbersCount()));
            },
            [](CL6Root &root, int, const void *data, int count) {
                // A stored list of no widths carries no bytes, and the reader hands it over
                // without data, which keeps the widths the grid has; handed over with data, it
                // keeps them too, so that what is read writes back the same.
                if (count <= 0)
                    return false;
                // Copied straight into the widths the grid holds (as many as its columns,
                // nearly always), or into a new list of the stored count.
                const auto wanted = static_cast<std::uint32_t>(std::min(count, maxGridCount));
                XVariant &held = root.m_columnWidths;
                if ((held.GetNumbersCount() != wanted || !held.GetNumbers()) &&
                    !held.SetNumbers(wanted, nullptr))
                    return false;
                double *widths = held.GetNumbers();
                std::memcpy(widths, data, std::size_t(wanted) * sizeof(double));
                for (std::uint32_t i = 0; i < wanted; ++i)
                    widths[i] = std::isfinite(widths[i]) ? widths[i] : 0.0;
                return true;
            },
            "widths", fieldtable::EFieldValue::Array);
        return row;
    }
    static constexpr Row verticalAlign()
    {
        return common(
            tagVerticalAlign,
            [](const CL6Root &root, int tag, XAction &action) {
                writeInt(root.m_verticalAlignment, tag, action);
            },
            [](CL6Root &root, int, const void *data, int) {
                root.m_verticalAlignment = single(data);
                return true;
            },
            "vertical-align", fieldtable::EFieldValue::Scalar,
            fieldtable::carriedFrom(version71));
    }
    static constexpr Row recordColumns()
    {
        return common(
            tagRecordColumns,
            [](const CL6Root &root, int tag, XAction &action) {
                writeInt(root.m_mrbColumnCount, tag, action);
            },
            [](CL6Root &root, int, const void *data, int) {
                root.m_mrbColumnCount = single(data);
                return true;
            },
            "record-columns", fieldtable::EFieldValue::Scalar, fieldtable::carriedFrom(version8));
    }

    static const Row rows[];
};

// Defined in the class's scope, which may name the root's members.
const CL6RootFields::Row CL6RootFields::rows[] = {
    margins(),
    counts(),
    gridLines<true>(tagRowLines, "row-lines"),
    gridLines<false>(tagColumnLines, "column-lines"),
    mergedRanges(),
    widthMode(),
    columnWidths(),
    verticalAlign(),
    recordColumns(),
};

void CL6Root::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CL6Root>(CL6RootFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
}

ERecordFault CL6Root::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CL6Root>(CL6RootFields::rows, tag))
        return fieldtable::CheckFieldRecord<CL6Root>(CL6RootFields::rows, tag, data, count);
    return CDataCached::CheckField(tag, data, count);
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
        // Filled in place: no list of widths made only to be copied.
        if (m_columnWidths.SetNumbers(static_cast<std::uint32_t>(columns), nullptr))
            std::fill_n(m_columnWidths.GetNumbers(), columns, first);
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
    fieldtable::ReadFieldRecord<CL6Root>(CL6RootFields::rows, *this, tag, data, count);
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
