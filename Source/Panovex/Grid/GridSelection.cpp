#include "Panovex/Grid/GridSelection.h"

#include "Panovex/Grid/GridWnd.h"

#include <QtCore/QItemSelectionModel>

#include <set>

namespace kvx {

CZTGridSelection::CZTGridSelection(CZTGridWnd &grid)
    : m_grid(&grid)
    , m_areas(grid.SelectionAreas())
{}

void CZTGridSelection::GetCellsFromRect(const QRect &rect, std::vector<CCellPosition> &cells)
{
    cells.clear();
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
        for (int column = rect.left(); column <= rect.right(); ++column)
            cells.push_back({row, column});
    }
}

void CZTGridSelection::GetSelectedCells(std::vector<CCellPosition> &cells) const
{
    cells.clear();
    std::vector<CCellPosition> ofArea;
    for (const QRect &area : m_areas) {
        GetCellsFromRect(area, ofArea);
        cells.insert(cells.end(), ofArea.begin(), ofArea.end());
    }
}

long CZTGridSelection::GetSelectedRows(std::vector<long> &rows) const
{
    std::set<long> distinct;
    for (const QRect &area : m_areas) {
        for (int row = area.top(); row <= area.bottom(); ++row)
            distinct.insert(row);
    }
    rows.assign(distinct.begin(), distinct.end());
    return static_cast<long>(rows.size());
}

void CZTGridSelection::Clear()
{
    if (m_grid->selectionModel())
        m_grid->selectionModel()->clearSelection();
    m_grid->viewport()->update();
}

} // namespace kvx
