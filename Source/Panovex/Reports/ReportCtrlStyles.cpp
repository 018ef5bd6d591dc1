// The report grid's end of a fill: trimming, grid lines, the cells' text styles and the rows'
// heights.

#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Reports/ReportCtrl.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace Report {

namespace {
/// The text alignment code of report cells: left, vertically centred.
constexpr int kCellAlignment = 24;
constexpr std::uint32_t kSelectedText = 0x000000;
constexpr std::uint32_t kSelectedBackground = 0xC8F1F8;
constexpr int kRowPadding = 6;
} // namespace

QFont CReportCtrl::FontOf(const kvx::CTextStyle &style)
{
    QFont font(style.FaceName());
    if (style.m_font.lfHeight != 0)
        font.setPixelSize(std::abs(style.m_font.lfHeight));
    if (style.m_font.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(int(style.m_font.lfWeight), 1, 1000)));
    font.setItalic(style.m_font.lfItalic != 0);
    font.setUnderline(style.m_font.lfUnderline != 0);
    font.setStrikeOut(style.m_font.lfStrikeOut != 0);
    return font;
}

void CReportCtrl::applyCellStyles()
{
    // One set of cell properties per distinct style: a shared summary style makes one.
    std::unordered_map<const kvx::CTextStyle *, kvx::CZTGridCellProps> made;
    auto propsOf = [&made](kvx::CTextStyle *style) -> const kvx::CZTGridCellProps & {
        auto found = made.find(style);
        if (found == made.end()) {
            kvx::CTextStyle pixels(*style);
            pixels.m_font.lfHeight = PointsToPixels(style->m_font.lfHeight);
            kvx::CZTGridCellProps props(&pixels);
            props.SetSelectedTextColor(kSelectedText);
            props.SetSelectedBackgroundColor(kSelectedBackground);
            props.SetTextAlign(kCellAlignment);
            found = made.emplace(style, props).first;
        }
        return found->second;
    };
    const int rows = Model().rowCount();
    const int columns = Model().columnCount();
    for (int row = kFirstRow; row < rows; ++row)
        for (int column = kFirstColumn; column < columns; ++column) {
            kvx::CZTGridCell *cell = Model().Cell(column, row);
            if (!cell)
                continue;
            if (kvx::CTextStyle *style = GetCellTextStyle(row, column))
                kvx::CZTGridWnd::SetCellProps(cell, &propsOf(style));
        }
}

void CReportCtrl::finish()
{
    CUpdateLocker redraw(this);
    SetColCount(m_lastColumn + 1);
    SetRowCount(m_lastRow + 1);
    setShowGrid(m_report && m_report->IsShowGrid());
    applyCellStyles();
    // The rows take the height of the tallest text they show: the column styles' give the
    // common height, the rows of a style of their own (summaries, the total count) theirs.
    int common = 0;
    for (const kvx::CTextStyle &style : m_columnStyles) {
        kvx::CTextStyle pixels(style);
        pixels.m_font.lfHeight = PointsToPixels(style.m_font.lfHeight);
        common = std::max(common, QFontMetrics(FontOf(pixels)).height() + kRowPadding);
    }
    if (common > 0)
        verticalHeader()->setDefaultSectionSize(common);
    for (std::size_t at = 1; at < m_rowStyles.size(); ++at) {
        const int row = int(at) + 1;
        if (!m_rowStyles[at] || row >= Model().rowCount())
            continue;
        kvx::CTextStyle pixels(*m_rowStyles[at]);
        pixels.m_font.lfHeight = PointsToPixels(pixels.m_font.lfHeight);
        SetRowHeight(row, row,
                     std::max(common, QFontMetrics(FontOf(pixels)).height() + kRowPadding));
    }
    if (Model().rowCount() >= 2)
        SetRowHeight(0, 1, 0);
    if (Model().columnCount() >= 2)
        SetColWidth(0, 1, 0);
    if (Model().rowCount() > 0 && Model().columnCount() > 0)
        emit Model().dataChanged(Model().index(0, 0),
                                 Model().index(Model().rowCount() - 1,
                                               Model().columnCount() - 1));
    OnSwUpdateScrollBars();
    OnSwDoRedraw();
}

} // namespace Report
