// CZTBoxLayoutInfo: where the cells of a box's content lie and how large they are. Cells and
// spans are read from the layout and may reach past the counts of the measured grid (a layout
// edited after the measuring, or a damaged one): such a cell counts only the columns and rows
// that exist, so that nothing is read or written outside the arrays.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"

#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <algorithm>

namespace kvx {

namespace {

double cellsValueAt(const std::vector<double> &values, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < values.size()
               ? values[static_cast<std::size_t>(index)]
               : 0.0;
}

/// The sum of the first `end` values (only those that exist).
double cellsSumBefore(const std::vector<double> &values, int end)
{
    const int last = std::min<long long>(end, static_cast<long long>(values.size()));
    double sum = 0.0;
    for (int index = 0; index < last; ++index)
        sum += values[static_cast<std::size_t>(index)];
    return sum;
}

} // namespace

CDPoint CZTBoxLayoutInfo::gridCellOrigin(int row, int column, const CDPoint &textPosition) const
{
    return {textPosition.x + cellsSumBefore(m_columnWidths, column) +
                cellsSumBefore(m_vGridlineWidths, column),
            textPosition.y + m_innerExtraHeight + m_extraTop + cellsSumBefore(m_rowHeights, row) +
                cellsSumBefore(m_hGridlineHeights, row)};
}

CDPoint CZTBoxLayoutInfo::GetCellOrigin(const CZTBoxElement *element, const CDPoint &boxPosition,
                                        const CDPoint &textPosition, const CDSize &boxSize)
{
    if (!element)
        return textPosition;
    const int row = element->GetGridRow();
    const int column = element->GetGridCol();
    if (!element->IsAboveOrBelow())
        return gridCellOrigin(row, column, textPosition);
    // The halves above and below the grid start inside the box's border; the right ones half
    // the box's width further right.
    const double border = m_box ? m_box->PaintStyle().GetBorderWidth() : 0.0;
    const bool right = column == -3 || column == -1;
    const double x = boxPosition.x + border + (right ? boxSize.cx / 2.0 : 0.0);
    if (element->IsAbove())
        return {x, boxPosition.y + cellsSumBefore(m_aboveRowHeights, row)};
    return {x, boxPosition.y + boxSize.cy - m_belowHeight + addBelowHeight +
                   cellsSumBefore(m_belowRowHeights, row)};
}

CDPoint CZTBoxLayoutInfo::GetCellOrigin(int row, int column) const
{
    return gridCellOrigin(row, column, CDPoint());
}

CDPoint CZTBoxLayoutInfo::GetCellOriginFromZero(const CZTBoxElement *element) const
{
    return element ? gridCellOrigin(element->GetGridRow(), element->GetGridCol(), CDPoint())
                   : CDPoint();
}

CDSize CZTBoxLayoutInfo::GetCellSize(const CZTBoxElement *element, const CDSize &boxSize) const
{
    if (!element)
        return {};
    const int row = element->GetGridRow();
    const int column = element->GetGridCol();
    if (element->IsAboveOrBelow())
        return {boxSize.cx / 2.0,
                cellsValueAt(element->IsAbove() ? m_aboveRowHeights : m_belowRowHeights, row)};
    int columnSpan = 1, rowSpan = 1;
    nsLayoutBox::ICell *cell = m_layout ? m_layout->GetCell(row, column) : nullptr;
    if (element->IsMerge() && cell) {
        cell->GetSpans(&columnSpan, &rowSpan);
        columnSpan = std::max(columnSpan, 1);
        rowSpan = std::max(rowSpan, 1);
    }
    // Only the spanned columns and rows inside the grid count.
    const int lastColumn = std::min(column + columnSpan, m_columns);
    const int lastRow = std::min(row + rowSpan, m_rows);
    CDSize size;
    for (int at = std::max(column, 0); at < lastColumn; ++at) {
        size.cx += cellsValueAt(m_columnWidths, at);
        if (at + 1 < lastColumn)
            size.cx += cellsValueAt(m_vGridlineWidths, at);
    }
    for (int at = std::max(row, 0); at < lastRow; ++at) {
        size.cy += cellsValueAt(m_rowHeights, at);
        if (at + 1 < m_rows)
            size.cy += cellsValueAt(m_hGridlineHeights, at);
    }
    return size;
}

double CZTBoxLayoutInfo::GetCellHeight(const CZTBoxElement *element) const
{
    if (!element)
        return 0.0;
    const int row = element->GetGridRow();
    if (element->IsAboveOrBelow())
        return cellsValueAt(element->IsAbove() ? m_aboveRowHeights : m_belowRowHeights, row);
    double height = cellsValueAt(m_rowHeights, row);
    if (m_box && row == m_rows - 1)
        height += m_box->GetControlStringSize(false);
    return height;
}

void CZTBoxLayoutInfo::ClearInitCellOrigin()
{
    for (CZTBoxElement *element : m_elements)
        if (auto *subBox = dynamic_cast<CZTSubBox *>(element))
            subBox->SetInitCellOrigin(false);
}

} // namespace kvx
