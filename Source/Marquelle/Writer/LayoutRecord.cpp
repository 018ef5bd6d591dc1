#include "Marquelle/Writer/LayoutRecord.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/FieldDefList.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <libxml/tree.h>

#include <algorithm>

namespace ZT4_WRITE {

namespace {

constexpr std::int32_t layoutRecordLineMembers = kvx::CBoxStyle::mBorderStyle |
                                                 kvx::CBoxStyle::mBorderColor |
                                                 kvx::CBoxStyle::mBorderPattern |
                                                 kvx::CBoxStyle::mOuterFigure;
constexpr std::int32_t layoutRecordNoPen = 5;

kvx::XPtr<kvxl6::ILSCell> layoutRecordCell(kvxl6::ILSBoxLayout *layout, int row, int column)
{
    kvx::XPtr<kvxl6::ILSCell> cell;
    if (!layout || !layout->GetCell(row, column, &cell))
        return nullptr;
    return cell;
}

int layoutRecordItemCount(kvxl6::ILSCell *cell)
{
    return cell ? std::max(cell->GetItemCount(), 0) : 0;
}

kvx::XPtr<kvxl6::ILSItem> layoutRecordItem(kvxl6::ILSCell *cell, int index)
{
    kvx::XPtr<kvxl6::ILSItem> item;
    if (!cell || !cell->GetItem(index, &item))
        return nullptr;
    return item;
}

kvx::CBoxStyle layoutRecordEdge(kvxl6::ILSItem *item, int edge)
{
    kvx::CBoxStyle style(layoutRecordLineMembers);
    if (!item || !item->GetBorder(edge, style))
        style.m_members = 0;
    return style;
}

/// Keeps the first style's values; clears every bit whose values differ or that either lacks.
void layoutRecordMerge(kvx::CBoxStyle &into, const kvx::CBoxStyle &other)
{
    std::int32_t kept = into.m_members & other.m_members;
    if (into.m_borderStyle != other.m_borderStyle)
        kept &= ~kvx::CBoxStyle::mBorderStyle;
    if (into.m_borderColor != other.m_borderColor)
        kept &= ~kvx::CBoxStyle::mBorderColor;
    if (into.m_borderPattern != other.m_borderPattern)
        kept &= ~kvx::CBoxStyle::mBorderPattern;
    if (into.m_outerFigure != other.m_outerFigure)
        kept &= ~kvx::CBoxStyle::mOuterFigure;
    into.m_members = kept;
}

/// The edges of all items of a cell, merged; no bits at all for a cell without items.
kvx::CBoxStyle layoutRecordCellEdge(kvxl6::ILSCell *cell, int edge)
{
    kvx::CBoxStyle merged(0);
    const int count = layoutRecordItemCount(cell);
    for (int k = 0; k < count; ++k) {
        const kvx::CBoxStyle edgeStyle = layoutRecordEdge(layoutRecordItem(cell, k).Get(), edge);
        if (k == 0)
            merged = edgeStyle;
        else
            layoutRecordMerge(merged, edgeStyle);
    }
    return merged;
}

/// The most body rows a written cell stands over.
constexpr int layoutRecordMostRows = 255;

/// The body rows `cell` stands over: 0 for a cell another one covers.
int layoutRecordRowSpan(kvxl6::ILSCell *cell)
{
    if (!cell)
        return 1;
    int columns = 1;
    int rows = 1;
    cell->GetSpans(&columns, &rows);
    return columns == 0 || rows == 0 ? 0 : std::max(rows, 1);
}

bool layoutRecordUsable(const kvx::CBoxStyle &style)
{
    const std::int32_t needed = kvx::CBoxStyle::mBorderStyle | kvx::CBoxStyle::mBorderPattern;
    return (style.m_members & needed) == needed && style.m_borderPattern != layoutRecordNoPen &&
           style.m_borderStyle != kvx::brNone;
}

bool layoutRecordDrawn(const std::map<int, kvx::CBoxStyle> &lines, int boundary)
{
    const auto found = lines.find(boundary);
    return found != lines.end() && found->second.m_borderPattern != layoutRecordNoPen &&
           found->second.m_borderStyle != kvx::brNone;
}

void layoutRecordStore(std::map<int, kvx::CBoxStyle> &lines, int boundary,
                       const kvx::CBoxStyle &style)
{
    const auto found = lines.find(boundary);
    if (found == lines.end())
        lines.emplace(boundary, style);
    else
        layoutRecordMerge(found->second, style);
}

} // namespace

ChCopLayoutInfo::ChCopLayoutInfo(kvxl6::ILSBoxLayout *layout)
    : m_layout(layout)
    , m_layoutId(layout ? layout->GetTopId() : -1)
{
    const Grid shape = grid();
    m_columnWidths.assign(std::size_t(shape.columns), 0);
    for (int j = 0; j < shape.columns; ++j) {
        for (int r = 0; r < shape.rows; ++r) {
            kvx::XPtr<kvxl6::ILSCell> cell = layoutRecordCell(m_layout.Get(), r, j);
            if (cell)
                m_columnWidths[std::size_t(j)] =
                    std::max(m_columnWidths[std::size_t(j)], std::int32_t(cell->GetItemCount()));
        }
    }
}

ChCopLayoutInfo::ChCopLayoutInfo(kvxl6::ILSBoxLayout *layout, std::int32_t box)
    : ChCopLayoutInfo(layout)
{
    m_box = box;
}

ChCopLayoutInfo::Grid ChCopLayoutInfo::grid() const
{
    Grid shape;
    if (!m_layout)
        return shape;
    kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> style(kvx::CL6BoxLayoutStyle::AllMembers);
    if (!m_layout->GetStyle(&style))
        return shape;
    shape.above = std::max(style.m_firstExtraRows, 0);
    shape.below = std::max(style.m_secondExtraRows, 0);
    shape.rows = std::max(style.m_rowCount, 0);
    shape.columns = std::max(style.m_columnCount, 0);
    return shape;
}

bool ChCopLayoutInfo::IsEqual(const ChCop &other) const
{
    const auto *layout = dynamic_cast<const ChCopLayoutInfo *>(&other);
    if (!layout || (layout->m_box >= 0) != (m_box >= 0))
        return false;
    return m_box >= 0 ? layout->m_box == m_box : layout->m_layoutId == m_layoutId;
}

bool ChCopLayoutInfo::giveReference(ZT4::CBodyWriter &writer, xmlNodePtr cell,
                                    kvxl6::ILSItem *item) const
{
    kvx::XPtr<kvx::XChFieldDef> field;
    item->GetFieldDef(&field);
    auto *definition = dynamic_cast<kvx::CFieldDef *>(field.Get());
    if (!definition)
        return true;
    return writer.SetAttribute(cell, "fieldDefRef", writer.ReferFieldDef(*definition));
}

bool ChCopLayoutInfo::writeSideRows(ZT4::CBodyWriter &writer, xmlNodePtr section,
                                    const QString &indent, int count, int firstColumn) const
{
    for (int i = 0; i < count; ++i) {
        for (int column : {firstColumn, firstColumn + 1}) {
            xmlNodePtr row = writer.CreateElement("labelRow");
            if (!writer.AppendIndented(section, row, indent))
                return false;
            bool made = false;
            kvx::XPtr<kvxl6::ILSCell> cell = layoutRecordCell(m_layout.Get(), i, column);
            const int items = layoutRecordItemCount(cell.Get());
            for (int k = 0; k < items; ++k) {
                kvx::XPtr<kvxl6::ILSItem> item = layoutRecordItem(cell.Get(), k);
                if (!item || item->GetType() != 0)
                    continue;
                xmlNodePtr label = writer.CreateElement("labelCell");
                if (!writer.AppendChild(row, label) || !giveReference(writer, label, item.Get()))
                    return false;
                made = true;
            }
            if (!made && !writer.AppendChild(row, writer.CreateElement("labelCell")))
                return false;
            if (!writer.AppendIndent(row, indent))
                return false;
        }
    }
    return true;
}

void ChCopLayoutInfo::collectLines(const Grid &shape, std::map<int, kvx::CBoxStyle> &horizontal,
                                   std::map<int, kvx::CBoxStyle> &vertical) const
{
    for (int i = 0; i < shape.rows; ++i) {
        for (int j = 0; j < shape.columns; ++j) {
            kvx::XPtr<kvxl6::ILSCell> cell = layoutRecordCell(m_layout.Get(), i, j);
            if (!cell)
                continue;
            if (i < shape.rows - 1) {
                kvx::XPtr<kvxl6::ILSCell> below = layoutRecordCell(m_layout.Get(), i + 1, j);
                if (below) {
                    const kvx::CBoxStyle upper = layoutRecordCellEdge(cell.Get(), 4);
                    const kvx::CBoxStyle lower = layoutRecordCellEdge(below.Get(), 2);
                    layoutRecordStore(horizontal, i, layoutRecordUsable(lower) ? lower : upper);
                }
            }
            const int items = layoutRecordItemCount(cell.Get());
            if (j < shape.columns - 1 && items > 0) {
                kvx::XPtr<kvxl6::ILSCell> next = layoutRecordCell(m_layout.Get(), i, j + 1);
                if (next) {
                    const kvx::CBoxStyle left =
                        layoutRecordEdge(layoutRecordItem(cell.Get(), items - 1).Get(), 3);
                    const kvx::CBoxStyle right =
                        layoutRecordEdge(layoutRecordItem(next.Get(), 0).Get(), 1);
                    layoutRecordStore(vertical, j, layoutRecordUsable(left) ? left : right);
                }
            }
        }
    }
}

bool ChCopLayoutInfo::writeBodyRows(ZT4::CBodyWriter &writer, xmlNodePtr section,
                                    const QString &indent, const Grid &shape) const
{
    std::map<int, kvx::CBoxStyle> horizontal;
    std::map<int, kvx::CBoxStyle> vertical;
    collectLines(shape, horizontal, vertical);
    const int rows = std::max(shape.rows, 1);
    const int cols = std::max(shape.columns, 1);
    for (int i = 0; i < rows; ++i) {
        const bool placeholder = i >= shape.rows || shape.columns == 0;
        xmlNodePtr row = writer.CreateElement("labelRow");
        if (!writer.AppendIndented(section, row, indent))
            return false;
        for (int j = 0; j < cols; ++j) {
            const int n = placeholder ? 1 : std::max(m_columnWidths[std::size_t(j)], 1);
            kvx::XPtr<kvxl6::ILSCell> cell =
                placeholder ? nullptr : layoutRecordCell(m_layout.Get(), i, j);
            const int count = layoutRecordItemCount(cell.Get());
            for (int k = 0; k < n; ++k) {
                xmlNodePtr label = writer.CreateElement("labelCell");
                if (!writer.AppendChild(row, label))
                    return false;
                if (placeholder)
                    break;
                if (k < count) {
                    kvx::XPtr<kvxl6::ILSItem> item = layoutRecordItem(cell.Get(), k);
                    if (item && item->GetType() == 0 && !giveReference(writer, label, item.Get()))
                        return false;
                }
                // Only the column's last cell carries its line: a reader ends a column at each
                // cell so marked, so a mark on every cell would split a column of several.
                if (k == n - 1 && layoutRecordDrawn(vertical, j) &&
                    !writer.SetAttribute(label, "vertLine", QStringLiteral("insideBox")))
                    return false;
                if (layoutRecordDrawn(horizontal, i) &&
                    !writer.SetAttribute(label, "horizLine", QStringLiteral("insideBox")))
                    return false;
                // The column's last cell also carries the rows its cell stands over: a reader
                // ends a column there whether a line is drawn or not, and joins the cells a
                // cell of several rows covers. A covered cell carries none.
                const int span = k == n - 1 ? layoutRecordRowSpan(cell.Get()) : 0;
                if (span > 0 && (j < cols - 1 || span > 1) &&
                    !writer.SetAttribute(label, "rowSpan", ZTML::CValueForms::FormatInteger(
                                                               std::min(span, layoutRecordMostRows))))
                    return false;
            }
        }
        if (!writer.AppendIndent(row, indent))
            return false;
    }
    return true;
}

bool ChCopLayoutInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr layout = BeginItem(writer, list, indent, "boxLayout");
    if (!layout)
        return false;
    const Grid shape = grid();
    const QString child = indent + QStringLiteral("  ");
    const QString row = child + QStringLiteral("  ");
    struct Section
    {
        const char *name;
        int part;
    };
    for (const Section &part : {Section{"headerLabels", -4}, Section{"boxLabels", 0},
                                Section{"footerLabels", -2}}) {
        xmlNodePtr section = writer.CreateElement(part.name);
        if (!writer.AppendIndented(layout, section, child))
            return false;
        const bool written =
            part.part == 0 ? writeBodyRows(writer, section, row, shape)
                           : writeSideRows(writer, section, row,
                                           part.part == -4 ? shape.above : shape.below, part.part);
        if (!written || !writer.AppendIndent(section, child))
            return false;
    }
    kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> style(kvx::CL6BoxLayoutStyle::AllMembers);
    if (m_layout)
        m_layout->GetStyle(&style);
    if (!writer.SetAttribute(layout, "topMargin",
                             ZTML::CValueForms::FormatReal(float(style.m_margins.top))) ||
        !writer.SetAttribute(layout, "leftMargin",
                             ZTML::CValueForms::FormatReal(float(style.m_margins.left))) ||
        !writer.SetAttribute(layout, "rightMargin",
                             ZTML::CValueForms::FormatReal(float(style.m_margins.right))) ||
        !writer.SetAttribute(layout, "bottomMargin",
                             ZTML::CValueForms::FormatReal(float(style.m_margins.bottom))))
        return false;
    return writer.AppendIndent(layout, indent);
}

} // namespace ZT4_WRITE
