// The grid's pages for printing: the page plan over the printed extents, each page drawn
// into a picture with the header row repeated, played onto the printer's page.

#include "Panovex/Grid/GridWnd.h"

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPagePlan.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHeaderView>

namespace kvx {

namespace {

QColor gridPrintColour(std::uint32_t colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

} // namespace

int CZTGridWnd::PreparePrintPages(QPrinter &printer)
{
    m_printPages.clear();
    const int columns = m_model->columnCount();
    const int rows = m_model->rowCount();
    if (columns < 1 || rows < 1)
        return 0;

    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = std::max(printer.resolution(), 1);
    const int pageWidth = area.width() * kScreenDpi / dpi - 1;
    const int pageHeight = area.height() * kScreenDpi / dpi - 1;

    std::vector<int> columnNumbers, widths, rowNumbers, heights;
    for (int column = 0; column < columns; ++column) {
        if (isColumnHidden(column) || columnWidth(column) <= 0)
            continue;
        columnNumbers.push_back(column);
        widths.push_back(columnWidth(column));
    }
    const int defaultHeight = verticalHeader()->defaultSectionSize();
    for (int row = 0; row < rows; ++row) {
        const int height = m_model->RowHeaderExtent(row).value_or(defaultHeight);
        if (height <= 0)
            continue;
        rowNumbers.push_back(row);
        heights.push_back(height);
    }
    const int headerHeight = m_model->HeaderRowHeight();
    const CGridPagePlan plan =
        CGridPagePlan::Make(widths, heights, 0, headerHeight, pageWidth, pageHeight);
    if (plan.result != CGridPagePlan::EResult::Planned)
        return 0;

    const QColor lines = m_gridLinesColor == 0xFFFFFFFF
                             ? QColor(0xC0, 0xC0, 0xC0)
                             : gridPrintColour(static_cast<std::uint32_t>(m_gridLinesColor));
    QFont baseFont = font();
    baseFont.setPixelSize(std::max(QFontInfo(font()).pixelSize(), 1));

    const auto paintCell = [&](QPainter &painter, const QRect &rect, const QString &text,
                               const CZTGridCellFormat *format, long column, long row) {
        painter.fillRect(rect.adjusted(-1, -1, 0, 0), lines);
        QColor background = Qt::white;
        if (format && format->backgroundColor) {
            background = gridPrintColour(*format->backgroundColor);
        } else if (const std::uint32_t asked = OnGbwQueryBackColor(column, row, kPaintForPrinting);
                   asked != 0xFFFFFFFF) {
            background = gridPrintColour(asked);
        }
        painter.fillRect(rect.adjusted(0, 0, -1, -1), background);
        painter.save();
        painter.setClipRect(rect);
        QFont cellFont = format && format->font ? *format->font : baseFont;
        if (cellFont.pixelSize() <= 0)
            cellFont.setPixelSize(baseFont.pixelSize());
        painter.setFont(cellFont);
        painter.setPen(format && format->textColor ? gridPrintColour(*format->textColor)
                                                   : QColor(Qt::black));
        const Qt::Alignment align =
            format ? format->alignment : (Qt::AlignLeft | Qt::AlignVCenter);
        const int flags = static_cast<int>(align)
                          | (format && format->wordWrap ? Qt::TextWordWrap : 0);
        painter.drawText(rect.adjusted(2, 0, -2, 0), flags, text);
        if (row >= 0)
            OnGbwPaintPrintedCell(painter, rect, column, row);
        painter.restore();
    };

    const long long pages = plan.PageCount();
    m_printPages.reserve(static_cast<std::size_t>(pages));
    for (long long page = 0; page < pages; ++page) {
        const CGridPagePlan::CColumnPage &across = plan.ColumnPageOf(page);
        const CGridPagePlan::CRowPage &band = plan.RowPageOf(page);
        QPicture picture;
        QPainter painter(&picture);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.translate(across.offset + 1, 1);
        int y = headerHeight;
        for (int r = band.first; r <= band.last; ++r) {
            const int row = rowNumbers[static_cast<std::size_t>(r)];
            const int height = AdjustExtentRenderedY(heights[static_cast<std::size_t>(r)]);
            int x = 0;
            for (int c = across.first; c <= across.last; ++c) {
                const int width = AdjustExtentRenderedX(widths[static_cast<std::size_t>(c)] > 0
                                                            ? plan.widths[static_cast<std::size_t>(c)]
                                                            : 0);
                const int column = columnNumbers[static_cast<std::size_t>(c)];
                if (const CZTGridCell *cell = m_model->Cell(column, row); cell && cell->joinColumns >= 1) {
                    int spanned = width;
                    for (int more = 1; more < cell->joinColumns && c + more <= across.last; ++more)
                        spanned += AdjustExtentRenderedX(plan.widths[static_cast<std::size_t>(c + more)]);
                    paintCell(painter, QRect(x, y, spanned, height), cell->text, cell->format.get(),
                              column, row);
                }
                x += width;
            }
            y += height;
        }
        if (headerHeight > 0) {
            int x = 0;
            for (int c = across.first; c <= across.last; ++c) {
                const int width = AdjustExtentRenderedX(plan.widths[static_cast<std::size_t>(c)]);
                const CZTGridModel::CHeaderCell *cell =
                    m_model->HeaderCell(columnNumbers[static_cast<std::size_t>(c)]);
                paintCell(painter, QRect(x, 0, width, headerHeight), cell ? cell->text : QString(),
                          nullptr, columnNumbers[static_cast<std::size_t>(c)], -1);
                x += width;
            }
        }
        painter.end();
        m_printPages.push_back(std::move(picture));
    }
    return static_cast<int>(m_printPages.size());
}

bool CZTGridWnd::PrintPreparedPage(QPainter &painter, QPrinter &printer, int index)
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

void CZTGridWnd::EndPrinting()
{
    m_printPages.clear();
}

} // namespace kvx
