// CTreeView's pages: the rows the outline shows (those under a closed row left out) in their
// order, their columns laid onto pages by the grid page plan (a column wider than the page
// narrowed to it, column bands centred, a row taller than a page on a page of its own), the
// header row on every page, the outline drawn in the first column with dotted lines and
// expand boxes. Each page is drawn once into a picture, then played onto the printer's page.

#include "Panovex/Tree/TreeView.h"

#include "Panovex/Grid/GridPagePlan.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace kvx {
namespace {

/// The grid's printing measures screen pixels.
constexpr int kScreenDpi = 96;
constexpr int kExpandBox = 9;

} // namespace

int CTreeView::PreparePrintPages(QPrinter &printer)
{
    m_printPages.clear();
    const int columns = Model().columnCount();
    if (columns < 1 || m_rows.empty())
        return 0;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = std::max(printer.resolution(), 1);
    const int pageWidth = area.width() * kScreenDpi / dpi - 1;
    const int pageHeight = area.height() * kScreenDpi / dpi - 1;

    std::vector<int> widths;
    for (int column = 0; column < columns; ++column)
        widths.push_back(std::max(columnWidth(column), 1));
    struct SShown
    {
        QModelIndex index;
        int depth = 0;
        bool hasChildren = false;
        bool open = false;
        bool lastChild = false;
    };
    std::vector<SShown> shown;
    std::vector<int> heights;
    const int fallback = std::max(fontMetrics().height() + 4, 16);
    for (QModelIndex row = Model().index(0, 0); row.isValid(); row = indexBelow(row)) {
        SShown entry;
        entry.index = row;
        for (QModelIndex up = row.parent(); up.isValid(); up = up.parent())
            ++entry.depth;
        entry.hasChildren = Model().rowCount(row) > 0;
        entry.open = isExpanded(row);
        entry.lastChild = row.row() == Model().rowCount(row.parent()) - 1;
        shown.push_back(entry);
        const int height = rowHeight(row);
        heights.push_back(height > 0 ? height : fallback);
    }
    const int headerHeight = std::max(header()->sizeHint().height(), fallback);
    const CGridPagePlan plan =
        CGridPagePlan::Make(widths, heights, 0, headerHeight, pageWidth, pageHeight);
    if (plan.result != CGridPagePlan::EResult::Planned)
        return 0;

    const int step = std::max(indentation(), 12);
    QFont cellFont = font();
    cellFont.setPixelSize(std::max(QFontInfo(font()).pixelSize(), 1));
    const QColor lines(0xC0, 0xC0, 0xC0);
    const long long pages = plan.PageCount();
    m_printPages.reserve(static_cast<std::size_t>(pages));
    for (long long page = 0; page < pages; ++page) {
        const CGridPagePlan::CColumnPage &across = plan.ColumnPageOf(page);
        const CGridPagePlan::CRowPage &band = plan.RowPageOf(page);
        QPicture picture;
        QPainter painter(&picture);
        painter.setFont(cellFont);
        painter.translate(across.offset + 1, 1);
        // The header row, on every page.
        int x = 0;
        for (int c = across.first; c <= across.last; ++c) {
            const int width = plan.widths[static_cast<std::size_t>(c)];
            const QRect rect(x, 0, width, headerHeight);
            painter.fillRect(rect, QColor(0xF0, 0xF0, 0xF0));
            painter.setPen(lines);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            x += width;
        }
        int y = headerHeight;
        for (int r = band.first; r <= band.last; ++r) {
            const SShown &row = shown[static_cast<std::size_t>(r)];
            const int height = heights[static_cast<std::size_t>(r)];
            x = 0;
            for (int c = across.first; c <= across.last; ++c) {
                const int width = plan.widths[static_cast<std::size_t>(c)];
                const QRect rect(x, y, width, height);
                painter.setPen(lines);
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
                int textLeft = rect.left() + 3;
                if (c == 0) {
                    // The outline: a dotted line from the parent's level, the expand box.
                    const int centre = rect.top() + height / 2;
                    const int own = rect.left() + row.depth * step + step / 2;
                    QPen dotted(Qt::gray, 1, Qt::DotLine);
                    painter.setPen(dotted);
                    if (row.depth > 0) {
                        const int parentX = own - step;
                        painter.drawLine(parentX, rect.top(), parentX,
                                         row.lastChild ? centre : rect.bottom());
                        painter.drawLine(parentX, centre, own, centre);
                    }
                    if (row.hasChildren) {
                        const QRect box(own - kExpandBox / 2, centre - kExpandBox / 2, kExpandBox,
                                        kExpandBox);
                        painter.setPen(Qt::gray);
                        painter.fillRect(box, Qt::white);
                        painter.drawRect(box);
                        painter.setPen(Qt::black);
                        painter.drawLine(box.left() + 2, centre, box.right() - 2, centre);
                        if (!row.open)
                            painter.drawLine(own, box.top() + 2, own, box.bottom() - 2);
                    }
                    textLeft = own + kExpandBox;
                }
                painter.setPen(IsLinkColumn(c) ? QColor(0, 0, 0xFF) : QColor(Qt::black));
                QFont font = cellFont;
                font.setItalic(IsLinkColumn(c));
                font.setUnderline(IsLinkColumn(c));
                painter.setFont(font);
                painter.save();
                painter.setClipRect(rect);
                painter.drawText(QRect(textLeft, rect.top(), rect.right() - textLeft - 2, height),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 Model().data(row.index.siblingAtColumn(c), Qt::DisplayRole)
                                     .toString());
                painter.restore();
                x += width;
            }
            y += height;
        }
        painter.end();
        m_printPages.push_back(std::move(picture));
    }
    return static_cast<int>(m_printPages.size());
}

bool CTreeView::PrintPreparedPage(QPainter &painter, QPrinter &printer, int index)
{
    if (index < 0 || index >= static_cast<int>(m_printPages.size()))
        return false;
    painter.save();
    const qreal scale = static_cast<qreal>(printer.resolution()) / kScreenDpi;
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, m_printPages[static_cast<std::size_t>(index)]);
    painter.restore();
    return true;
}

void CTreeView::EndPrinting()
{
    m_printPages.clear();
}

} // namespace kvx
