#include "Widgora/Dialogs/ItemGrid.h"

#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/SysData/SysData.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <cstdlib>

namespace kvx {

CItemGrid::CItemGrid(QWidget *parent)
    : CZTGridWnd(parent)
{
}

CItemGrid::~CItemGrid()
{
    if (m_menu)
        m_menu->deleteLater();
}

void CItemGrid::SetCellText(int row, int col, const QString &text)
{
    if (!SetInnerText(col, row, text))
        return;
    formatCell(row, col);
}

void CItemGrid::RefreshCells()
{
    {
        CUpdateLocker lock(this);
        const int rows = int(GetRowCount());
        const int cols = int(GetColCount());
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                formatCell(row, col);
    }
    Redraw();
}

std::vector<std::pair<int, int>> CItemGrid::SelectedCells() const
{
    std::vector<std::pair<int, int>> cells;
    for (const QRect &area : SelectionAreas())
        for (int row = area.top(); row <= area.bottom(); ++row)
            for (int col = area.left(); col <= area.right(); ++col)
                cells.emplace_back(row, col);
    return cells;
}

void CItemGrid::FitColumns()
{
    if (GetColCount() != 2)
        return;
    const int width = viewport()->width();
    SetColWidth(0, 0, width / 2);
    SetColWidth(1, 1, width / 2 + (width & 1));
    updateGeometries();
}

QMenu *CItemGrid::ContextMenu() const
{
    return m_menu.data();
}

void CItemGrid::SetCellSelection()
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
}

void CItemGrid::SetScaledCellProps(CZTGridCell *cell, CZTGridCellProps &props)
{
    if (props.IsValid(CZTGridCellProps::pTextFont)) {
        zt::platform::LogFontW font = props.GetTextFont();
        const int dpi = sm::TSysData::GetSigletonSysData().m_pixelsPerInchY > 0
                            ? sm::TSysData::GetSigletonSysData().m_pixelsPerInchY
                            : kScreenDpi;
        font.lfHeight = -std::abs(zt::platform::mulDiv(font.lfHeight, dpi, 72));
        props.SetLogfont(font);
    }
    SetCellProps(cell, &props);
}

QMenu *CItemGrid::NewContextMenu(unsigned menuId)
{
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu%1").arg(menuId));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu = menu;
    return menu;
}

void CItemGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens on the press itself; the keyboard's menu key opens none.
    event->accept();
}

void CItemGrid::resizeEvent(QResizeEvent *event)
{
    CZTGridWnd::resizeEvent(event);
    FitColumns();
}

} // namespace kvx
