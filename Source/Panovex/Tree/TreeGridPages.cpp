#include "Panovex/Tree/TreeGridPages.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>

#include <algorithm>

namespace kvx {
namespace {

/// The grid's printing measures screen pixels.
constexpr int kScreenDpi = 96;
constexpr int kExpandBox = 9;
const QColor kGridLines(0xC0, 0xC0, 0xC0);

} // namespace

void CTreeGridPages::Clear()
{
    m_plan = CGridPagePlan();
    m_rows.clear();
    m_heights.clear();
    m_headers.clear();
    m_looks.clear();
    m_headerLooks.clear();
    m_count = 0;
}

int CTreeGridPages::Prepare(const QTreeView &grid, QPrinter &printer, const RowHeight &rowHeight,
                            const ColumnLook &columnLook, const Progress &progress)
{
    Clear();
    m_cancelled = false;
    const QAbstractItemModel *model = grid.model();
    const int columns = model ? model->columnCount() : 0;
    if (columns < 1 || model->rowCount() < 1)
        return 0;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = std::max(printer.resolution(), 1);
    const int pageWidth = area.width() * kScreenDpi / dpi - 1;
    const int pageHeight = area.height() * kScreenDpi / dpi - 1;

    m_font = grid.font();
    m_font.setPixelSize(std::max(QFontInfo(grid.font()).pixelSize(), 1));
    std::vector<int> widths;
    for (int column = 0; column < columns; ++column) {
        widths.push_back(std::max(grid.columnWidth(column), 1));
        m_headers.push_back(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        for (bool header : {false, true}) {
            SLook look{m_font, QColor(Qt::black), Qt::AlignLeft | Qt::AlignVCenter};
            if (columnLook && columnLook(column, header, look.font, look.colour, look.alignment) &&
                look.font.pixelSize() < 1)
                look.font.setPixelSize(std::max(QFontInfo(look.font).pixelSize(), 1));
            (header ? m_headerLooks : m_looks).push_back(look);
        }
    }
    const int fallback = std::max(grid.fontMetrics().height() + 4, 16);
    for (QModelIndex index = model->index(0, 0); index.isValid(); index = grid.indexBelow(index)) {
        SRow row;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++row.depth;
        row.hasChildren = model->rowCount(index) > 0;
        row.open = grid.isExpanded(index);
        row.lastChild = index.row() == model->rowCount(index.parent()) - 1;
        row.ancestorGoesOn.assign(static_cast<std::size_t>(row.depth), false);
        int level = row.depth - 1;
        for (QModelIndex up = index.parent(); up.isValid() && level >= 0; up = up.parent(), --level)
            row.ancestorGoesOn[static_cast<std::size_t>(level)] =
                up.row() < model->rowCount(up.parent()) - 1;
        for (int column = 0; column < columns; ++column)
            row.texts.push_back(
                model->data(index.siblingAtColumn(column), Qt::DisplayRole).toString());
        m_rows.push_back(std::move(row));
        const int height = rowHeight ? rowHeight(index) : 0;
        m_heights.push_back(height > 0 ? height : fallback);
    }
    m_headerHeight = std::max(grid.header()->sizeHint().height(), fallback);
    m_plan = CGridPagePlan::Make(widths, m_heights, 0, m_headerHeight, pageWidth, pageHeight);
    if (m_plan.result != CGridPagePlan::EResult::Planned) {
        Clear();
        return 0;
    }
    m_step = std::max(grid.indentation(), 12);
    const int pages = static_cast<int>(m_plan.PageCount());
    for (int page = 0; page < pages; ++page) {
        // Stopped from the progress: no page is kept, the preparation counts as cancelled.
        if (progress && !progress(page, pages)) {
            Clear();
            m_cancelled = true;
            return 0;
        }
    }
    m_count = pages;
    return m_count;
}

bool CTreeGridPages::Play(QPainter &painter, QPrinter &printer, int index) const
{
    if (index < 0 || index >= Count())
        return false;
    painter.save();
    const qreal scale = static_cast<qreal>(printer.resolution()) / kScreenDpi;
    painter.scale(scale, scale);
    drawPage(painter, index);
    painter.restore();
    return true;
}

void CTreeGridPages::drawPage(QPainter &painter, int index) const
{
    const CGridPagePlan::CColumnPage &across = m_plan.ColumnPageOf(index);
    const CGridPagePlan::CRowPage &band = m_plan.RowPageOf(index);
    painter.setFont(m_font);
    painter.translate(across.offset + 1, 1);
    // The header row, on every page.
    int x = 0;
    for (int c = across.first; c <= across.last; ++c) {
        const int width = m_plan.widths[static_cast<std::size_t>(c)];
        const QRect rect(x, 0, width, m_headerHeight);
        painter.fillRect(rect, QColor(0xF0, 0xF0, 0xF0));
        painter.setPen(kGridLines);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        const SLook &look = m_headerLooks[static_cast<std::size_t>(c)];
        painter.setPen(look.colour);
        painter.setFont(look.font);
        painter.drawText(rect.adjusted(3, 0, -3, 0), look.alignment,
                         m_headers[static_cast<std::size_t>(c)]);
        x += width;
    }
    int y = m_headerHeight;
    for (int r = band.first; r <= band.last; ++r) {
        const SRow &row = m_rows[static_cast<std::size_t>(r)];
        const int height = m_heights[static_cast<std::size_t>(r)];
        x = 0;
        for (int c = across.first; c <= across.last; ++c) {
            const int width = m_plan.widths[static_cast<std::size_t>(c)];
            const QRect rect(x, y, width, height);
            painter.setPen(kGridLines);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            int textLeft = rect.left() + 3;
            if (c == 0)
                drawOutline(painter, row, rect, textLeft);
            const SLook &look = m_looks[static_cast<std::size_t>(c)];
            painter.setPen(look.colour);
            painter.setFont(look.font);
            painter.save();
            painter.setClipRect(rect);
            painter.drawText(QRect(textLeft, rect.top(), rect.right() - textLeft - 2, height),
                             look.alignment,
                             row.texts[static_cast<std::size_t>(c)]);
            painter.restore();
            x += width;
        }
        y += height;
    }
}

void CTreeGridPages::drawOutline(QPainter &painter, const SRow &row, const QRect &cell,
                                 int &textLeft) const
{
    // Each level a slot as wide as the indentation. In the row's own slot a dotted line from
    // the top to the middle, on to the bottom when a sibling follows, and across to the text;
    // in an ancestor's slot a line over the whole height when that ancestor has a further
    // sibling; the expand box in the middle of the row's slot.
    const int slotLeft = cell.left() + row.depth * m_step;
    const int middleX = slotLeft + m_step / 2;
    const int middleY = cell.top() + std::min(m_step, cell.height()) / 2;
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawLine(middleX, middleY, slotLeft + m_step, middleY);
    painter.drawLine(middleX, cell.top(), middleX, middleY);
    if (!row.lastChild)
        painter.drawLine(middleX, middleY, middleX, cell.bottom());
    for (int level = 0; level < row.depth; ++level) {
        if (!row.ancestorGoesOn[static_cast<std::size_t>(level)])
            continue;
        const int x = cell.left() + level * m_step + m_step / 2;
        painter.drawLine(x, cell.top(), x, cell.bottom());
    }
    if (row.hasChildren) {
        const QRect box(middleX - kExpandBox / 2, middleY - kExpandBox / 2, kExpandBox,
                        kExpandBox);
        painter.setPen(Qt::gray);
        painter.fillRect(box, Qt::white);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawLine(box.left() + 2, middleY, box.right() - 2, middleY);
        if (!row.open)
            painter.drawLine(middleX, box.top() + 2, middleX, box.bottom() - 2);
    }
    textLeft = slotLeft + m_step + 2;
}

} // namespace kvx
