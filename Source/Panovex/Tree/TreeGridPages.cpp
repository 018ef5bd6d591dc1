#include "Panovex/Tree/TreeGridPages.h"

#include "Panovex/Grid/GridPagePlan.h"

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

} // namespace

int CTreeGridPages::Prepare(const QTreeView &grid, QPrinter &printer, const RowHeight &rowHeight,
                            const LinkColumn &linkColumn)
{
    m_pages.clear();
    const QAbstractItemModel *model = grid.model();
    const int columns = model ? model->columnCount() : 0;
    if (columns < 1 || model->rowCount() < 1)
        return 0;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = std::max(printer.resolution(), 1);
    const int pageWidth = area.width() * kScreenDpi / dpi - 1;
    const int pageHeight = area.height() * kScreenDpi / dpi - 1;

    std::vector<int> widths;
    for (int column = 0; column < columns; ++column)
        widths.push_back(std::max(grid.columnWidth(column), 1));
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
    const int fallback = std::max(grid.fontMetrics().height() + 4, 16);
    for (QModelIndex row = model->index(0, 0); row.isValid(); row = grid.indexBelow(row)) {
        SShown entry;
        entry.index = row;
        for (QModelIndex up = row.parent(); up.isValid(); up = up.parent())
            ++entry.depth;
        entry.hasChildren = model->rowCount(row) > 0;
        entry.open = grid.isExpanded(row);
        entry.lastChild = row.row() == model->rowCount(row.parent()) - 1;
        shown.push_back(entry);
        const int height = rowHeight ? rowHeight(row) : 0;
        heights.push_back(height > 0 ? height : fallback);
    }
    const int headerHeight = std::max(grid.header()->sizeHint().height(), fallback);
    const CGridPagePlan plan =
        CGridPagePlan::Make(widths, heights, 0, headerHeight, pageWidth, pageHeight);
    if (plan.result != CGridPagePlan::EResult::Planned)
        return 0;

    const int step = std::max(grid.indentation(), 12);
    QFont cellFont = grid.font();
    cellFont.setPixelSize(std::max(QFontInfo(grid.font()).pixelSize(), 1));
    const QColor lines(0xC0, 0xC0, 0xC0);
    const long long pages = plan.PageCount();
    m_pages.reserve(static_cast<std::size_t>(pages));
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
                             model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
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
                const bool link = linkColumn && linkColumn(c);
                painter.setPen(link ? QColor(0, 0, 0xFF) : QColor(Qt::black));
                QFont font = cellFont;
                font.setItalic(link);
                font.setUnderline(link);
                painter.setFont(font);
                painter.save();
                painter.setClipRect(rect);
                painter.drawText(QRect(textLeft, rect.top(), rect.right() - textLeft - 2, height),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 model->data(row.index.siblingAtColumn(c), Qt::DisplayRole)
                                     .toString());
                painter.restore();
                x += width;
            }
            y += height;
        }
        painter.end();
        m_pages.push_back(std::move(picture));
    }
    return static_cast<int>(m_pages.size());
}

bool CTreeGridPages::Play(QPainter &painter, QPrinter &printer, int index) const
{
    if (index < 0 || index >= Count())
        return false;
    painter.save();
    const qreal scale = static_cast<qreal>(printer.resolution()) / kScreenDpi;
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, m_pages[static_cast<std::size_t>(index)]);
    painter.restore();
    return true;
}

} // namespace kvx
