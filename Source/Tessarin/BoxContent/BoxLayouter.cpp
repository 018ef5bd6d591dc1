#include "Tessarin/BoxContent/BoxLayouter.h"

#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/BoxLayouterCells.h"
#include "Tessarin/BoxContent/LayoutManager.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace kvx {

using namespace box_layouter;

CBoxLayouter::CBoxLayouter(nsLayoutBox::IForm *layout, ILayoutManager *box, ILayoutInfo *request)
    : m_request(request)
    , m_form(layout)
    , m_box(box)
{
    prepare();
}

CBoxLayouter::~CBoxLayouter() = default;

kvxl6::ILSBoxLayout *CBoxLayouter::getLayout() const
{
    return m_form ? m_form->GetLSBoxLayout() : nullptr;
}

int CBoxLayouter::getLSColsCount() const
{
    return m_form ? std::max(m_form->GetCount(0, false), 0) : 0;
}

int CBoxLayouter::getLSRowsCount() const
{
    return m_form ? std::max(m_form->GetCount(0, true), 0) : 0;
}

int CBoxLayouter::getLSAboveRowsCount() const
{
    return m_form ? std::max(m_form->GetCount(aboveLeft, true), 0) : 0;
}

int CBoxLayouter::getLSBelowRowsCount() const
{
    return m_form ? std::max(m_form->GetCount(belowLeft, true), 0) : 0;
}

void CBoxLayouter::doChangeLayout(nsLayoutBox::IForm *layout)
{
    if (m_form) {
        m_fixedWidths.clear();
        m_columnSpanCells.clear();
        m_rowSpanCells.clear();
    }
    m_form = layout;
    prepare();
}

void CBoxLayouter::prepare()
{
    const int columns = getLSColsCount();
    const int rows = getLSRowsCount();
    m_fixedWidths.assign(static_cast<std::size_t>(columns), -1.0);
    m_peerWidths = false;
    m_hasFixedWidths = false;
    if (m_form) {
        bool peer = false;
        m_hasFixedWidths = m_form->GetColumnWidths(m_fixedWidths.data(), &peer);
        m_peerWidths = peer;
    }
    m_wrapped = m_box->GetNeedWordWrap();
    m_aboveExternalWidth = -1.0;
    m_belowExternalWidth = -1.0;
    m_insideWidth = -1.0;
    m_insideHeight = -1.0;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const CellSpans spans = spansOfCell(cellAt(row, column));
            if (spans.columns > 1)
                m_columnSpanCells.emplace_back(column, row);
            if (spans.rows > 1)
                m_rowSpanCells.emplace_back(column, row);
        }
    }
    if (m_peerWidths)
        m_box->SetIsPeerColWidth(true);
}

double CBoxLayouter::fixedWidth(int column) const
{
    // A layout that gained columns since it was prepared has no fixed width for them.
    return column >= 0 && static_cast<std::size_t>(column) < m_fixedWidths.size()
               ? m_fixedWidths[static_cast<std::size_t>(column)]
               : -1.0;
}

nsLayoutBox::ICell *CBoxLayouter::cellAt(int row, int column) const
{
    return m_form ? m_form->GetCell(row, column) : nullptr;
}

int CBoxLayouter::zoneRows(int zone) const
{
    if (zone >= 0)
        return getLSRowsCount();
    return zone <= aboveRight ? getLSAboveRowsCount() : getLSBelowRowsCount();
}

double CBoxLayouter::aboveExternalWidth()
{
    if (m_aboveExternalWidth < 0.0)
        m_aboveExternalWidth = m_box->GetAddExternalWidth(true);
    return m_aboveExternalWidth;
}

double CBoxLayouter::belowExternalWidth()
{
    if (m_belowExternalWidth < 0.0)
        m_belowExternalWidth = m_box->GetAddExternalWidth(false);
    return m_belowExternalWidth;
}

double CBoxLayouter::insideWidth()
{
    if (m_insideWidth < 0.0)
        m_insideWidth = m_box->GetAddInsideWidth();
    return m_insideWidth;
}

double CBoxLayouter::insideHeight()
{
    if (m_insideHeight < 0.0)
        m_insideHeight = m_box->GetAddInsideHeight();
    return m_insideHeight;
}

double CBoxLayouter::itemWidth(nsLayoutBox::ITerm *term, double available)
{
    if (!term)
        return 0.0;
    bool wrapped = false;
    double width = 0.0;
    double height = 0.0;
    m_box->GetItemSize(term, wrapped, available, m_request, width, height);
    m_wrapped = m_wrapped || wrapped;
    return width;
}

double CBoxLayouter::cellWidth(nsLayoutBox::ICell *cell, double available)
{
    const int count = termCountOfCell(cell);
    if (count == 1)
        return itemWidth(cell->GetTermAt(0), available);
    // Several items stand side by side, each at its natural width.
    double sum = 0.0;
    for (int index = 0; index < count; ++index)
        sum += itemWidth(cell->GetTermAt(index), 0.0);
    return sum;
}

double CBoxLayouter::cellHeight(nsLayoutBox::ICell *cell)
{
    double height = 0.0;
    const int count = termCountOfCell(cell);
    for (int index = 0; index < count; ++index) {
        if (nsLayoutBox::ITerm *term = cell->GetTermAt(index))
            height = std::max(height, m_box->GetItemHeight(term));
    }
    return height;
}

double CBoxLayouter::columnWidth(int column, double minimum)
{
    double width = std::max(minimum, 0.0);
    const int rows = zoneRows(column);
    for (int row = 0; row < rows; ++row) {
        nsLayoutBox::ICell *cell = cellAt(row, column);
        const CellSpans spans = spansOfCell(cell);
        if (spans.columns == 1 && spans.rows > 0)
            width = std::max(width, cellWidth(cell, width));
    }
    if (column >= 0)
        m_box->SetColumnWidth(column, width);
    return width;
}

double CBoxLayouter::rowHeight(int row)
{
    double height = 0.0;
    const int columns = getLSColsCount();
    for (int column = 0; column < columns; ++column) {
        nsLayoutBox::ICell *cell = cellAt(row, column);
        const CellSpans spans = spansOfCell(cell);
        if (spans.columns > 0 && spans.rows == 1)
            height = std::max(height, cellHeight(cell));
    }
    m_box->SetRowHeight(row, height);
    return height;
}

namespace {
/// One item of a cell while the cell's width is shared out.
struct SWidthShare
{
    nsLayoutBox::ITerm *term = nullptr;
    double width = 0.0; ///< the item's own width
    double given = 0.0; ///< its share of the cell's width
    bool picture = false;
};
/// Cells hold a few items: their shares stay on the stack up to this many.
constexpr std::size_t inlineShareCount = 8;
} // namespace

void CBoxLayouter::distributeWidth(nsLayoutBox::ICell *cell, double width)
{
    const int count = termCountOfCell(cell);
    if (count == 0)
        return;
    // Every measure shares out each cell's width: a cell's items are held without a heap
    // allocation unless the cell has more than a few.
    std::array<SWidthShare, inlineShareCount> held;
    std::vector<SWidthShare> many;
    if (static_cast<std::size_t>(count) > held.size())
        many.resize(static_cast<std::size_t>(count));
    const std::span<SWidthShare> shares =
        many.empty() ? std::span<SWidthShare>(held.data(), std::size_t(count))
                     : std::span<SWidthShare>(many);
    double total = 0.0;
    double pictureTotal = 0.0;
    int pictureCount = 0;
    for (std::size_t index = 0; index < shares.size(); ++index) {
        SWidthShare &share = shares[index];
        share.term = cell->GetTermAt(static_cast<int>(index));
        if (!share.term)
            continue;
        share.width = m_box->GetItemWidth(share.term);
        total += share.width;
        if (m_box->IsPicture(share.term)) {
            share.picture = true;
            pictureTotal += share.width;
            ++pictureCount;
        }
    }
    const int otherCount = count - pictureCount;

    if (total <= layouterTolerance) {
        for (SWidthShare &share : shares)
            share.given = width / count;
    } else if (count > 1 && m_box->IsMergeFields()) {
        // Merged fields keep their widths; the slack goes where the text alignment puts it.
        for (SWidthShare &share : shares)
            share.given = share.width;
        const double slack = width - total;
        const int alignment = m_box->GetAlignment(shares.front().term) & 6;
        if (alignment == 0) {
            shares.back().given += slack;
        } else if (alignment == 2) {
            shares.front().given += slack;
        } else {
            shares.front().given += slack / 2.0;
            shares.back().given += slack / 2.0;
        }
    } else if (count == 1 || pictureCount == 0 || otherCount == 0 || total >= width) {
        for (SWidthShare &share : shares)
            share.given = width * share.width / total;
    } else {
        // Pictures keep their widths; the other items share the rest in proportion, evenly
        // when they have no width of their own to go by.
        const double othersTotal = total - pictureTotal;
        for (SWidthShare &share : shares) {
            if (share.picture)
                share.given = share.width;
            else if (othersTotal > layouterTolerance)
                share.given = (width - pictureTotal) * share.width / othersTotal;
            else
                share.given = (width - pictureTotal) / otherCount;
        }
    }

    double offset = 0.0;
    for (const SWidthShare &share : shares) {
        if (share.term)
            m_box->SetItemWidth(share.term, share.given, offset, 0.0, m_request);
        offset += share.given;
    }
}

void CBoxLayouter::setCellHeight(nsLayoutBox::ICell *cell, double height)
{
    const int count = termCountOfCell(cell);
    for (int index = 0; index < count; ++index) {
        if (nsLayoutBox::ITerm *term = cell->GetTermAt(index))
            m_box->SetItemHeight(term, height);
    }
}

void CBoxLayouter::placeCell(nsLayoutBox::ICell *cell, double x, double y)
{
    const CellSpans spans = spansOfCell(cell);
    if (spans.columns == 0 || spans.rows == 0)
        return;
    const int count = termCountOfCell(cell);
    for (int index = 0; index < count; ++index) {
        nsLayoutBox::ITerm *term = cell->GetTermAt(index);
        if (!term)
            continue;
        m_box->SetItemPos(term, x, y);
        x += m_box->GetItemWidth(term);
    }
}

void CBoxLayouter::calcBoxWidth(double width)
{
    if (m_box->GetBoxWidth() < width)
        computeWidth(width);
}

void CBoxLayouter::calcBoxHeight(double height)
{
    if (m_box->GetBoxInsideHeight() < height)
        computeHeight(height);
}

void CBoxLayouter::calcLayout(bool force)
{
    // A forced run measures again at the sizes the box has, never narrower or lower.
    const double width = m_box->GetBoxWidth();
    if (width < 0.0 || force)
        computeWidth(std::max(width, 0.0));
    const double height = m_box->GetBoxInsideHeight();
    if (height < 0.0 || force)
        computeHeight(std::max(height, 0.0));
    place();
}

void CBoxLayouter::setBoxWidth(double width)
{
    const double current = m_box->GetBoxWidth();
    if (current < 0.0)
        computeWidth(width);
    else if (current < width)
        stretchWidth(width);
}

void CBoxLayouter::setBoxInsideHeight(double height)
{
    const double current = m_box->GetBoxInsideHeight();
    if (current < 0.0)
        computeHeight(height);
    else if (current < height)
        stretchHeight(height);
}

void CBoxLayouter::place()
{
    const double boxWidth = m_box->GetBoxWidth();
    for (const bool above : {true, false}) {
        double x = 0.0;
        double y = 0.0;
        m_box->GetExtrnalOffset(x, y, above);
        const double external = above ? aboveExternalWidth() : belowExternalWidth();
        const int rows = above ? getLSAboveRowsCount() : getLSBelowRowsCount();
        for (int row = 0; row < rows; ++row) {
            placeCell(cellAt(row, above ? aboveLeft : belowLeft), x, y);
            placeCell(cellAt(row, above ? aboveRight : belowRight), x + (boxWidth + external) / 2.0,
                      y);
            y += m_box->GetExtraRowHeight(row, above);
        }
    }

    double left = 0.0;
    double y = 0.0;
    m_box->GetInsideOffset(left, y);
    const int rows = getLSRowsCount();
    const int columns = getLSColsCount();
    for (int row = 0; row < rows; ++row) {
        double x = left;
        for (int column = 0; column < columns; ++column) {
            placeCell(cellAt(row, column), x, y);
            x += m_box->GetColumnWidth(column);
            if (column + 1 < columns)
                x += m_box->GetVGridlineWidth(column);
        }
        y += m_box->GetRowHeight(row);
        if (row + 1 < rows)
            y += m_box->GetHGridlineHeight(row);
    }
}

void CalcBoxLayout(nsLayoutBox::IForm *layout, ILayoutManager *box, ILayoutInfo *request,
                   double width, double height)
{
    CBoxLayouter layouter(layout, box, request);
    layouter.calcBoxWidth(width);
    layouter.calcBoxHeight(height);
}

} // namespace kvx
