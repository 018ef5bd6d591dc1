#include "Panovex/Reports/ReportCtrl.h"

#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/PanelOutput/GridHtmlWriter.h"
#include "Panovex/Reports/ReportFill.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/SysData/SysData.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cstdlib>

namespace Report {

namespace {
/// The field types whose cells a spreadsheet must read as text: texts and names.
bool isTextType(int type)
{
    return type == 1 || type == 2;
}

std::uint32_t colourOf(const QColor &colour)
{
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) |
           (std::uint32_t(colour.blue()) << 16);
}
} // namespace

CReportCtrl::CReportCtrl(kvx::XChReport *report, QWidget *parent)
    : kvx::CZTPanelGridWnd(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    SetHeaderTextColor(kHeaderTextColor);
    SetHeaderBkgndColor(kHeaderBackground);
    SetReport(report);
}

CReportCtrl::~CReportCtrl() = default;

void CReportCtrl::resetExtent()
{
    m_rowStyles.clear();
    m_columnStyles.clear();
    m_lastRow = 0;
    m_lastColumn = 1;
}

void CReportCtrl::SetReport(kvx::XChReport *report)
{
    if (!report)
        m_report.reset();
    else if (!m_report || m_report->GetReport() != report)
        m_report = CReportsFactory::GetReportWrap(report);
    resetExtent();
}

void CReportCtrl::ResetReport()
{
    m_report.reset();
    resetExtent();
}

kvx::XChReport *CReportCtrl::GetReport() const
{
    return m_report ? m_report->GetReport() : nullptr;
}

bool CReportCtrl::IsFillBlocked(bool force) const
{
    if (m_lockCount >= 1)
        return true;
    return !(force || isVisible() || m_fillWhileHidden);
}

void CReportCtrl::Fill(kvx::XObj *chart, kvx::CXARObjList *objects)
{
    if (IsFillBlocked(false)) {
        m_pendingChart = kvx::XPtr<kvx::XObj>(chart);
        m_pendingObjects = kvx::XPtr<kvx::CXARObjList>(objects);
        m_fillPending = true;
        return;
    }
    // The arguments may be the pending ones: keep them alive while the fill runs.
    const kvx::XPtr<kvx::XObj> keepChart(chart);
    const kvx::XPtr<kvx::CXARObjList> keepObjects(objects);
    m_fillPending = false;
    m_pendingChart.Release();
    m_pendingObjects.Release();
    CLock lock(*this);
    CUpdateLocker redraw(this);
    if (!m_report) {
        Clear(true);
        return;
    }
    CReportFill fill(*this, chart, objects);
    fill.Run();
}

void CReportCtrl::RefillIfPending(bool force)
{
    if (m_fillPending && !IsFillBlocked(force)) {
        const kvx::XPtr<kvx::XObj> chart = m_pendingChart;
        const kvx::XPtr<kvx::CXARObjList> objects = m_pendingObjects;
        // A forced run passes the visibility test that Fill asks again.
        const bool hidden = m_fillWhileHidden;
        m_fillWhileHidden = true;
        Fill(chart.Get(), objects.Get());
        m_fillWhileHidden = hidden;
    }
}

void CReportCtrl::runPending()
{
    if (m_fillPending && !IsFillBlocked(false))
        Fill(m_pendingChart.Get(), m_pendingObjects.Get());
}

void CReportCtrl::Clear(bool /*flag*/)
{
    Model().Clear();
    m_columnItems.clear();
    m_report.reset();
    resetExtent();
    m_fillPending = false;
    m_pendingChart.Release();
    m_pendingObjects.Release();
    if (!IsLocked())
        Redraw();
}

CReportCtrl::CLock::CLock(CReportCtrl &grid)
    : m_grid(grid)
{
    ++m_grid.m_lockCount;
}

CReportCtrl::CLock::~CLock()
{
    --m_grid.m_lockCount;
    m_grid.runPending();
}

void CReportCtrl::writeCell(int row, int column, const QString &text)
{
    // The table grows by halves of what it has, not a row at a time; Finish trims it. The
    // views hear of the written cells once, at Finish.
    if (row < 0 || column < 0)
        return;
    if (row >= Model().rowCount())
        Model().SetRowCount(std::max({row + 1, Model().rowCount() * 3 / 2, 64}));
    if (column >= Model().columnCount())
        Model().SetColCount(column + 1);
    if (kvx::CZTGridCell *cell = Model().TakeCell(column, row))
        cell->text = text;
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
}

void CReportCtrl::emptyRow(int row)
{
    if (row >= Model().rowCount())
        return;
    for (int column = 0; column < Model().columnCount(); ++column)
        if (kvx::CZTGridCell *cell = Model().Cell(column, row)) {
            *cell = kvx::CZTGridCell{};
            Model().CellChanged(column, row);
        }
    if (std::size_t(row - 1) < m_rowStyles.size())
        m_rowStyles[std::size_t(row - 1)].reset();
}

int CReportCtrl::PointsToPixels(int points)
{
    const int dpi = sm::TSysData::GetSigletonSysData().m_pixelsPerInchY;
    return -std::abs(zt::platform::mulDiv(points, dpi, 72));
}

void CReportCtrl::Copy(bool forSpreadsheet)
{
    kvx::CGridHtmlWriter writer(this, this);
    if (!SelectionAreas().empty())
        writer.SelectionToRange();
    writer.m_firstRow = std::max(writer.m_firstRow, long(kFirstRow));
    writer.m_firstColumn = std::max(writer.m_firstColumn, long(kFirstColumn));
    const bool former = m_copyForSpreadsheet;
    m_copyForSpreadsheet = forSpreadsheet;
    const QByteArray html = writer.MakeHtml(false, true);
    m_copyForSpreadsheet = former;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto *data = new QMimeData;
    if (!forSpreadsheet)
        data->setHtml(QString::fromUtf8(html));
    data->setText(writer.GetPlainText());
    clipboard->setMimeData(data);
}

bool CReportCtrl::CanPrint() const
{
    return m_report && Model().rowCount() > 0 && m_lastRow >= kFirstRow;
}

bool CReportCtrl::SameObjects(kvx::CXARObjList *a, kvx::CXARObjList *b)
{
    const std::size_t countA = a ? a->GetCount() : 0;
    const std::size_t countB = b ? b->GetCount() : 0;
    if (countA != countB)
        return false;
    if (countA == 0)
        return true;
    for (const kvx::XPtr<kvx::XObj> &object : a->Objects())
        if (!b->Contains(object.Get()))
            return false;
    return true;
}

int CReportCtrl::GetRowHeight(long row)
{
    if (row == 0 || row == 1)
        return 0;
    return kvx::CZTPanelGridWnd::GetRowHeight(row);
}

void CReportCtrl::SetHeaderText(long column, const QString &text)
{
    CUpdateLocker redraw(this);
    m_lastColumn = std::max(m_lastColumn, int(column));
    kvx::CZTPanelGridWnd::SetHeaderText(column, text);
    resizeColumnToContents(int(column));
    const int width = std::max(columnWidth(int(column)), int(kMinimumColumnWidth));
    SetColWidth(column, column, width);
}

kvx::CTextStyle *CReportCtrl::GetCellTextStyle(long row, long column)
{
    if (m_copyForSpreadsheet)
        return nullptr;
    if (column < kFirstColumn)
        column = kFirstColumn;
    if (row >= 1 && std::size_t(row - 1) < m_rowStyles.size() && m_rowStyles[std::size_t(row - 1)])
        return m_rowStyles[std::size_t(row - 1)].get();
    if (column >= 1 && std::size_t(column - 1) < m_columnStyles.size())
        return &m_columnStyles[std::size_t(column - 1)];
    return nullptr;
}

bool CReportCtrl::IsTextCell(long /*row*/, long column, bool force)
{
    if (!force && !m_copyForSpreadsheet)
        return false;
    const auto found = m_columnItems.find(int(column));
    if (found == m_columnItems.end() || !found->second)
        return false;
    FieldDefPtr field;
    found->second->GetFieldDef(&field);
    return field && isTextType(field->GetFieldType());
}

bool CReportCtrl::GetCellBkColor(long row, long /*column*/, unsigned long &colour)
{
    if (!m_report || m_copyForSpreadsheet)
        return false;
    if (row == 1) {
        colour = colourOf(QApplication::palette().color(QPalette::Button));
        return true;
    }
    const kvx::CBackground &fill = row % 2 == 1 ? m_evenBackground : m_oddBackground;
    if (fill.m_type != kvx::bkSimple || fill.m_color == kNoColour)
        return false;
    colour = fill.m_color;
    return true;
}

void CReportCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    // The panel that docks the grid shows the menu (it knows the commands).
    if (m_contextMenu)
        m_contextMenu(this, event->globalPos());
}

void CReportCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cut)) {
        event->accept(); // the report is read-only: Cut does nothing
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy(false);
        event->accept();
        return;
    }
    kvx::CZTPanelGridWnd::keyPressEvent(event);
}

} // namespace Report
