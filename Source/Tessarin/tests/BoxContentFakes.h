#pragma once

// Stand-ins for the box layouter's tests and benchmark: a version-6 grid built from a few
// statements (cells with spans, items with natural widths, zones, fixed and peer widths), its
// items, and a box (an ILayoutManager) that measures every item at a fixed cost: an item of
// natural width n and line height h answers (n, h) when it may take n or more, else it wraps
// onto as many lines as it needs at the width it may take (a picture keeps its size). Everything
// the layouter stores is kept for the tests to read.

#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/BoxContent/LayoutManager.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace kvx::test::boxfakes {

/// A field item of a layout, showing the field definition `id`.
class CFakeFieldItem final : public CObj, public kvxl6::ILSField
{
public:
    explicit CFakeFieldItem(int fieldId)
        : m_id(fieldId)
    {}
    kvxl6::ILSItem *AsLayoutItem() override { return this; }
    int GetType() override { return 0; }
    int GetFieldDef(XChFieldDef **out) override
    {
        if (out)
            *out = nullptr;
        return m_id;
    }

private:
    int m_id;
};

/// A layout item: its natural width, line height, whether it is a picture and the text
/// alignment byte of its text style.
class CFakeItem final : public CObj, public kvxl6::ILSItem
{
public:
    CFakeItem(double natural, double line, bool isPicture = false, int alignmentByte = 0)
        : naturalWidth(natural)
        , lineHeight(line)
        , picture(isPicture)
        , alignment(alignmentByte)
    {}

    kvxl6::ILSItem *AsLayoutItem() override { return this; }
    /// Answers a text style with the alignment byte and colour (when set).
    bool GetStyle(XProperty *style) override
    {
        auto *text = dynamic_cast<CTextStyle *>(style);
        if (!text || style->GetPropId() != xpTextStyle)
            return false;
        text->m_alignment = static_cast<std::uint8_t>(alignment);
        text->m_members = CTextStyle::mAlignment;
        if (color) {
            text->m_color = color;
            text->m_members |= CTextStyle::mColor;
        }
        return true;
    }

    double naturalWidth;
    double lineHeight;
    bool picture;
    int alignment;
    std::uint32_t color = 0;
};

/// A cell: spans (0 and 0 when covered by another cell) and items.
class CFakeCell final : public nsLayoutBox::ICell
{
public:
    int GetSpans(int *columns, int *rows) override
    {
        if (columns)
            *columns = columnSpan;
        if (rows)
            *rows = rowSpan;
        return rowSpan;
    }
    int GetItemCount() override { return static_cast<int>(items.size()); }
    nsLayoutBox::ITerm *GetTermAt(int index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < items.size()
                   ? items[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    }
    bool IsFree() override { return items.empty(); }
    kvxl6::ILSCell *GetLSCell() override { return nullptr; }

    int columnSpan = 1;
    int rowSpan = 1;
    std::vector<XPtr<CFakeItem>> items;
};

/// A grid of `rows` x `columns` cells and zone rows above and below (zone codes -4..-1 as
/// columns), every cell present and empty until filled. A layout info takes a reference on
/// it: one handed to a layout info lives on the heap, held by an XPtr.
class CFakeForm final : public CObj, public kvxl6::ILSBoxLayout
{
public:
    CFakeForm(int gridRows, int gridColumns, int zoneRowsAbove = 0, int zoneRowsBelow = 0)
        : rows(gridRows)
        , columns(gridColumns)
        , aboveRows(zoneRowsAbove)
        , belowRows(zoneRowsBelow)
    {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                m_cells.try_emplace({row, column});
        }
        for (int row = 0; row < aboveRows; ++row) {
            m_cells.try_emplace({row, -4});
            m_cells.try_emplace({row, -3});
        }
        for (int row = 0; row < belowRows; ++row) {
            m_cells.try_emplace({row, -2});
            m_cells.try_emplace({row, -1});
        }
    }

    /// Puts items into the cell at (row, column), spanning `columnSpan` x `rowSpan` (the
    /// covered cells answer spans 0). Answers the items in order.
    std::vector<CFakeItem *> Put(int row, int column, std::vector<CFakeItem *> items,
                                 int columnSpan = 1, int rowSpan = 1)
    {
        CFakeCell &cell = m_cells[{row, column}];
        cell.columnSpan = columnSpan;
        cell.rowSpan = rowSpan;
        for (CFakeItem *item : items)
            cell.items.emplace_back(item);
        for (int r = row; r < row + rowSpan; ++r) {
            for (int c = column; c < column + columnSpan; ++c) {
                if (r != row || c != column) {
                    m_cells[{r, c}].columnSpan = 0;
                    m_cells[{r, c}].rowSpan = 0;
                }
            }
        }
        return items;
    }
    CFakeItem *PutOne(int row, int column, double width, double height, int columnSpan = 1,
                      int rowSpan = 1)
    {
        return Put(row, column, {new CFakeItem(width, height)}, columnSpan, rowSpan).front();
    }

    kvxl6::ILSItem *AsLayoutItem() override { return this; }
    int GetCount(int area, bool countRows) override
    {
        if (area == 0)
            return countRows ? rows : columns;
        const int zoneRows = area <= -3 ? aboveRows : belowRows;
        return countRows ? zoneRows : (zoneRows > 0 ? 1 : 0);
    }
    nsLayoutBox::ICell *GetCell(int row, int column) override
    {
        auto found = m_cells.find({row, column});
        return found == m_cells.end() ? nullptr : &found->second;
    }
    using kvxl6::ILSBoxLayout::GetCell;
    bool GetColumnWidths(double *widths, bool *peer) override
    {
        if (peer)
            *peer = peerWidths;
        for (std::size_t column = 0; column < fixedWidths.size() && widths; ++column)
            widths[column] = fixedWidths[column];
        return !fixedWidths.empty();
    }

    int rows;
    int columns;
    int aboveRows;
    int belowRows;
    /// One per column, -1 for none; empty: the form gives no fixed widths.
    std::vector<double> fixedWidths;
    bool peerWidths = false;

private:
    std::map<std::pair<int, int>, CFakeCell> m_cells;
};

/// Where the box keeps an item: its size and its place.
struct ItemState
{
    double width = 0.0;
    double height = 0.0;
    double x = 0.0;
    double y = 0.0;
};

/// A box that measures at a fixed cost and keeps everything it is told.
class CFakeBox final : public ILayoutManager
{
public:
    explicit CFakeBox(int columns = 0, int rows = 0, int aboveRows = 0, int belowRows = 0)
        : columnWidths(static_cast<std::size_t>(columns), 0.0)
        , rowHeights(static_cast<std::size_t>(rows), 0.0)
        , aboveHeights(static_cast<std::size_t>(aboveRows), 0.0)
        , belowHeights(static_cast<std::size_t>(belowRows), 0.0)
        , vGridlines(static_cast<std::size_t>(std::max(columns - 1, 0)), 0.0)
        , hGridlines(static_cast<std::size_t>(std::max(rows - 1, 0)), 0.0)
    {}
    /// Empties what a layout run stored, as a new box layout info would be.
    void Reset()
    {
        std::fill(columnWidths.begin(), columnWidths.end(), 0.0);
        std::fill(rowHeights.begin(), rowHeights.end(), 0.0);
        boxWidth = -1.0;
        insideHeight = -1.0;
        items.clear();
    }

    using ILayoutManager::GetExtrnalOffset;
    using ILayoutManager::GetInsideOffset;
    using ILayoutManager::GetItemHeight;
    using ILayoutManager::GetItemSize;
    using ILayoutManager::GetItemWidth;
    using ILayoutManager::IsPicture;
    using ILayoutManager::SetItemHeight;
    using ILayoutManager::SetItemPos;
    using ILayoutManager::SetItemWidth;

    CDSize GetItemSize(kvxl6::ILSItem *item, bool &wrapped, double width, ILayoutInfo *) override
    {
        ++measurements;
        auto *fake = dynamic_cast<CFakeItem *>(item);
        wrapped = false;
        if (!fake)
            return {};
        CDSize size(fake->naturalWidth, fake->lineHeight);
        if (!fake->picture && width > 1e-6 && width < fake->naturalWidth - 1e-6) {
            wrapped = true;
            size = CDSize(width, fake->lineHeight * std::ceil(fake->naturalWidth / width));
        }
        ItemState &state = items[item];
        state.width = size.cx;
        state.height = size.cy;
        return size;
    }
    double GetItemWidth(kvxl6::ILSItem *item) override { return items[item].width; }
    double GetItemHeight(kvxl6::ILSItem *item) override { return items[item].height; }
    void SetItemWidth(kvxl6::ILSItem *item, double width, const CDPoint &origin,
                      ILayoutInfo *) override
    {
        ItemState &state = items[item];
        state.width = width;
        state.x = origin.x;
        state.y = origin.y;
    }
    void SetItemHeight(kvxl6::ILSItem *item, double height) override
    {
        items[item].height = height;
    }
    void SetItemPos(kvxl6::ILSItem *item, double x, double y) override
    {
        items[item].x = x;
        items[item].y = y;
    }
    void GetExtrnalOffset(CDPoint &offset, bool above) override
    {
        offset = above ? aboveOffset : belowOffset;
    }
    void GetInsideOffset(CDPoint &offset) override { offset = insideOffset; }
    bool IsPicture(kvxl6::ILSItem *item) override
    {
        auto *fake = dynamic_cast<CFakeItem *>(item);
        return fake && fake->picture;
    }

    double GetBoxWidth() override { return boxWidth; }
    void SetBoxWidth(double width) override { boxWidth = width; }
    double GetBoxInsideHeight() override { return insideHeight; }
    void SetBoxInsideHeight(double height) override { insideHeight = height; }
    void SetNeedWordWrap(bool on) override { needWordWrap = on; }
    bool GetNeedWordWrap() override { return needWordWrap; }
    void SetColumnWidth(int column, double width) override
    {
        ++columnStores;
        at(columnWidths, column) = width;
    }
    double GetColumnWidth(int column) override { return at(columnWidths, column); }
    void SetRowHeight(int row, double height) override { at(rowHeights, row) = height; }
    double GetRowHeight(int row) override { return at(rowHeights, row); }
    void SetExtraRowHeight(int row, bool above, double height) override
    {
        at(above ? aboveHeights : belowHeights, row) = height;
    }
    double GetExtraRowHeight(int row, bool above) override
    {
        return at(above ? aboveHeights : belowHeights, row);
    }
    void SetAboveBelowInfo(double above, double below, double *aboveEdges,
                           double *belowEdges) override
    {
        aboveTotal = above;
        belowTotal = below;
        aboveLeads = {aboveEdges[0], aboveEdges[1]};
        belowTrails = {belowEdges[0], belowEdges[1]};
    }
    double GetAddExternalWidth(bool above) override
    {
        return above ? aboveExternal : belowExternal;
    }
    void SetInnerExtraHeight(double height) override { innerExtra = height; }
    double GetInnerExtraHeight() override { return innerExtra; }
    double GetAddBelowHeight() override { return 1.0 / 18.0; }
    double GetAddAboveHeight() override { return 1.0 / 72.0; }
    double GetAddInsideWidth() override
    {
        double sum = 0.0;
        for (double width : vGridlines)
            sum += width;
        return sum;
    }
    double GetAddInsideHeight() override
    {
        double sum = 0.0;
        for (double height : hGridlines)
            sum += height;
        return sum;
    }
    double GetHGridlineHeight(int row) override { return at(hGridlines, row); }
    double GetVGridlineWidth(int column) override { return at(vGridlines, column); }
    void SetIsPeerColWidth(bool on) override { peerColumnWidth = on; }
    bool GetIsPeerColWidth() override { return peerColumnWidth; }
    double GetPeerColWidth(int column) override
    {
        return column >= 0 && static_cast<std::size_t>(column) < peerWidths.size()
                   ? peerWidths[static_cast<std::size_t>(column)]
                   : -1.0;
    }
    bool IsSubBoxLayoutInfo() override { return subBox; }
    bool IsStep1() override { return step1; }
    CDSize GetDrillLabelSize(double, double &extra) override
    {
        extra = drillExtra;
        return drillLabel;
    }
    bool IsNormalOrientation() override { return normalOrientation; }
    CDSize GetDottedLineAreaSize() override { return dottedArea; }
    int GetVertAlignment() override { return vertAlignment; }
    int GetMRBColCount() override { return 1; }
    bool IsMergeFields() override { return mergeFields; }
    int GetAlignment(nsLayoutBox::ITerm *item) override
    {
        auto *fake = item ? dynamic_cast<CFakeItem *>(item->GetLSItem()) : nullptr;
        return fake ? fake->alignment : 0;
    }

    ItemState &Of(CFakeItem *item) { return items[item]; }

    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    std::vector<double> aboveHeights;
    std::vector<double> belowHeights;
    std::vector<double> vGridlines;
    std::vector<double> hGridlines;
    std::vector<double> peerWidths;
    std::map<kvxl6::ILSItem *, ItemState> items;
    double boxWidth = -1.0;
    double insideHeight = -1.0;
    double innerExtra = 0.0;
    double aboveTotal = 0.0;
    double belowTotal = 0.0;
    std::pair<double, double> aboveLeads;
    std::pair<double, double> belowTrails;
    double aboveExternal = 5.0 / 72.0;
    double belowExternal = 5.0 / 72.0;
    CDPoint aboveOffset;
    CDPoint belowOffset;
    CDPoint insideOffset;
    CDSize drillLabel;
    double drillExtra = 0.0;
    CDSize dottedArea;
    int vertAlignment = 24;
    bool needWordWrap = false;
    bool peerColumnWidth = false;
    bool subBox = false;
    bool step1 = false;
    bool normalOrientation = true;
    bool mergeFields = false;
    int measurements = 0;
    int columnStores = 0;

private:
    /// Out-of-range indexes land in a spare slot, so that a test sees no stray store.
    double &at(std::vector<double> &values, int index)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < values.size())
            return values[static_cast<std::size_t>(index)];
        m_spare = 0.0;
        ++strayIndexes;
        return m_spare;
    }
    double m_spare = 0.0;

public:
    int strayIndexes = 0;
};

} // namespace kvx::test::boxfakes
