// The box layouter's sizing steps: the grid's widths computed and stretched to the box's
// width, the zones above and below measured, the heights computed and stretched.

#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/BoxLayouter.h"
#include "Tessarin/BoxContent/BoxLayouterCells.h"
#include "Tessarin/BoxContent/LayoutManager.h"

#include <algorithm>

namespace kvx {

using namespace box_layouter;

void CBoxLayouter::computeWidth(double width)
{
    m_wrapped = false;
    const double aboveMinimum = (width - aboveExternalWidth()) / 2.0;
    const double aboveHalf =
        std::max(columnWidth(aboveLeft, aboveMinimum), columnWidth(aboveRight, aboveMinimum));
    const double belowMinimum = (width - belowExternalWidth()) / 2.0;
    const double belowHalf =
        std::max(columnWidth(belowLeft, belowMinimum), columnWidth(belowRight, belowMinimum));

    double drill = 0.0;
    double drillExtra = 0.0;
    if (m_box->IsNormalOrientation())
        drill = m_box->GetDrillLabelSize(width, drillExtra).cx;

    const int columns = getLSColsCount();
    for (int column = 0; column < columns; ++column) {
        double minimum = columns == 1 ? width - insideWidth() : 0.0;
        if (m_hasFixedWidths) {
            const double fixed = fixedWidth(column);
            if (fixed >= 0.0 && fixed > m_box->GetColumnWidth(column) + layouterTolerance)
                minimum = fixed;
        }
        columnWidth(column, minimum);
    }

    for (const CellAt &at : m_columnSpanCells) {
        nsLayoutBox::ICell *cell = cellAt(at.second, at.first);
        const int last = std::min(at.first + spansOfCell(cell).columns, columns);
        const int span = last - at.first;
        if (span <= 0)
            continue;
        double spanned = 0.0;
        double lines = 0.0;
        for (int column = at.first; column < last; ++column) {
            spanned += m_box->GetColumnWidth(column);
            if (column + 1 < last)
                lines += m_box->GetVGridlineWidth(column);
        }
        const double need = cellWidth(cell, spanned + lines) - lines;
        if (need <= spanned + layouterTolerance)
            continue;
        for (int column = at.first; column < last; ++column) {
            m_box->SetColumnWidth(column, spanned <= layouterTolerance
                                              ? need / span
                                              : m_box->GetColumnWidth(column) * need / spanned);
        }
    }

    for (int column = 0; column < columns; ++column) {
        const double current = m_box->GetColumnWidth(column);
        if (m_hasFixedWidths) {
            const double fixed = fixedWidth(column);
            if (fixed >= 0.0 && fixed > current + layouterTolerance)
                m_box->SetColumnWidth(column, fixed);
        } else if (m_peerWidths && m_request) {
            const double peer = m_box->GetPeerColWidth(column);
            if (peer > 0.0 && peer > current + layouterTolerance)
                m_box->SetColumnWidth(column, peer);
        }
    }

    double sum = 0.0;
    for (int column = 0; column < columns; ++column)
        sum += m_box->GetColumnWidth(column);
    double target = std::max({2.0 * aboveHalf + aboveExternalWidth(),
                              2.0 * belowHalf + belowExternalWidth(), insideWidth() + sum, width});
    if (drill > layouterTolerance)
        target = std::max(target, 2.0 * drill + drillExtra);
    const double dotted = m_box->GetDottedLineAreaSize().cx;
    if (dotted > layouterTolerance)
        target = std::max(target, dotted);

    m_box->SetBoxWidth(insideWidth() + sum);
    stretchWidth(target);
    m_box->SetNeedWordWrap(m_wrapped);
}

void CBoxLayouter::stretchWidth(double width)
{
    const double old = m_box->GetBoxWidth() - insideWidth();
    m_box->SetBoxWidth(width);

    const int aboveRows = getLSAboveRowsCount();
    const double aboveHalf = (width - aboveExternalWidth()) / 2.0;
    for (int row = 0; row < aboveRows; ++row) {
        for (const int zone : {aboveLeft, aboveRight}) {
            nsLayoutBox::ICell *cell = cellAt(row, zone);
            if (spansOfCell(cell).columns == 1)
                distributeWidth(cell, aboveHalf);
        }
    }
    const int belowRows = getLSBelowRowsCount();
    const double belowHalf = (width - belowExternalWidth()) / 2.0;
    for (int row = 0; row < belowRows; ++row) {
        for (const int zone : {belowLeft, belowRight}) {
            nsLayoutBox::ICell *cell = cellAt(row, zone);
            if (spansOfCell(cell).columns == 1)
                distributeWidth(cell, belowHalf);
        }
    }

    // Stretching only hands out widths: what measuring found about wrapping stays true.
    const bool wrapped = m_wrapped;
    const double inner = width - insideWidth();
    const int columns = getLSColsCount();
    const int rows = getLSRowsCount();
    const bool keepPeerWidths =
        m_box->IsSubBoxLayoutInfo() && m_box->GetIsPeerColWidth() && !m_box->IsStep1();
    for (int column = 0; column < columns; ++column) {
        double columnWidth = m_box->GetColumnWidth(column);
        if (old > layouterTolerance) {
            if (!keepPeerWidths)
                columnWidth = columnWidth * inner / old;
        } else {
            columnWidth = inner / columns;
        }
        for (int row = 0; row < rows; ++row) {
            nsLayoutBox::ICell *cell = cellAt(row, column);
            if (spansOfCell(cell).columns == 1)
                distributeWidth(cell, columnWidth);
        }
        m_box->SetColumnWidth(column, columnWidth);
    }

    for (const CellAt &at : m_columnSpanCells) {
        nsLayoutBox::ICell *cell = cellAt(at.second, at.first);
        const int last = std::min(at.first + spansOfCell(cell).columns, columns);
        double spanned = 0.0;
        for (int column = at.first; column < last; ++column) {
            spanned += m_box->GetColumnWidth(column);
            if (column + 1 < last)
                spanned += m_box->GetVGridlineWidth(column);
        }
        distributeWidth(cell, spanned);
    }

    if (wrapped) {
        // Wrapped text may take fewer lines at the new width: the height is measured again.
        double none[2] = {0.0, 0.0};
        double noneBelow[2] = {0.0, 0.0};
        m_box->SetBoxInsideHeight(-1.0);
        m_box->SetAboveBelowInfo(-1.0, -1.0, none, noneBelow);
    }
    m_box->SetNeedWordWrap(wrapped);
}

double CBoxLayouter::measureZone(bool above, double (&edges)[2])
{
    const int left = above ? aboveLeft : belowLeft;
    const int right = above ? aboveRight : belowRight;
    const int rows = above ? getLSAboveRowsCount() : getLSBelowRowsCount();
    double total = 0.0;
    bool leftRun = true;
    bool rightRun = true;
    edges[0] = 0.0;
    edges[1] = 0.0;
    for (int row = 0; row < rows; ++row) {
        nsLayoutBox::ICell *leftCell = cellAt(row, left);
        nsLayoutBox::ICell *rightCell = cellAt(row, right);
        const double height = std::max(cellHeight(leftCell), cellHeight(rightCell));
        setCellHeight(leftCell, height);
        setCellHeight(rightCell, height);
        m_box->SetExtraRowHeight(row, above, height);
        total += height;
        const bool leftEmpty = !leftCell || leftCell->IsFree();
        const bool rightEmpty = !rightCell || rightCell->IsFree();
        if (above) {
            // The leads: the empty run at the top of each side.
            leftRun = leftRun && leftEmpty;
            rightRun = rightRun && rightEmpty;
            if (leftRun)
                edges[0] += height;
            if (rightRun)
                edges[1] += height;
        } else {
            // The trails: the empty run at the bottom of each side.
            edges[0] = leftEmpty ? edges[0] + height : 0.0;
            edges[1] = rightEmpty ? edges[1] + height : 0.0;
        }
    }
    return total;
}

void CBoxLayouter::computeHeight(double height)
{
    if (m_box->GetBoxWidth() < 0.0)
        computeWidth(0.0);

    double aboveEdges[2];
    double aboveTotal = measureZone(true, aboveEdges);

    const int rows = getLSRowsCount();
    for (int row = 0; row < rows; ++row)
        rowHeight(row);
    for (const CellAt &at : m_rowSpanCells) {
        nsLayoutBox::ICell *cell = cellAt(at.second, at.first);
        const int last = std::min(at.second + spansOfCell(cell).rows, rows);
        const int span = last - at.second;
        if (span <= 0)
            continue;
        double spanned = 0.0;
        double lines = 0.0;
        for (int row = at.second; row < last; ++row) {
            spanned += m_box->GetRowHeight(row);
            if (row + 1 < last)
                lines += m_box->GetHGridlineHeight(row);
        }
        const double need = cellHeight(cell) - lines;
        if (need <= spanned + layouterTolerance)
            continue;
        for (int row = at.second; row < last; ++row) {
            m_box->SetRowHeight(row, spanned <= layouterTolerance
                                         ? need / span
                                         : m_box->GetRowHeight(row) * need / spanned);
        }
    }
    double inside = insideHeight();
    for (int row = 0; row < rows; ++row)
        inside += m_box->GetRowHeight(row);
    m_box->SetBoxInsideHeight(inside);

    double belowEdges[2];
    double belowTotal = measureZone(false, belowEdges);
    if (belowTotal > layouterTolerance)
        belowTotal += m_box->GetAddBelowHeight();
    if (aboveTotal > layouterTolerance)
        aboveTotal += m_box->GetAddAboveHeight();
    m_box->SetAboveBelowInfo(aboveTotal, belowTotal, aboveEdges, belowEdges);

    if (!m_box->IsNormalOrientation()) {
        double extra = 0.0;
        const double drill = 2.0 * m_box->GetDrillLabelSize(-1.0, extra).cy + extra;
        if (drill > inside && drill >= height)
            height = drill;
    }
    stretchHeight(height);
}

void CBoxLayouter::stretchHeight(double height)
{
    const double inside = m_box->GetBoxInsideHeight();
    if (inside < height) {
        const int alignment = m_box->GetVertAlignment();
        const double space = height - inside;
        m_box->SetInnerExtraHeight(alignment == 0 ? 0.0 : alignment == 8 ? space : space / 2.0);
        m_box->SetBoxInsideHeight(height);
    }

    const int rows = getLSRowsCount();
    const int columns = getLSColsCount();
    for (int row = 0; row < rows; ++row) {
        const double rowHeight = m_box->GetRowHeight(row);
        for (int column = 0; column < columns; ++column) {
            nsLayoutBox::ICell *cell = cellAt(row, column);
            if (spansOfCell(cell).rows == 1)
                setCellHeight(cell, rowHeight);
        }
    }
    for (const CellAt &at : m_rowSpanCells) {
        nsLayoutBox::ICell *cell = cellAt(at.second, at.first);
        const int last = std::min(at.second + spansOfCell(cell).rows, rows);
        double spanned = 0.0;
        for (int row = at.second; row < last; ++row) {
            spanned += m_box->GetRowHeight(row);
            if (row + 1 < last)
                spanned += m_box->GetHGridlineHeight(row);
        }
        setCellHeight(cell, spanned);
    }
}

} // namespace kvx
