#pragma once
// CZTGridSelection: a snapshot of a grid's selection areas taken at construction, for
// enumerating the selected cells or rows in a stable order while the grid changes.

#include <QtCore/QRect>

#include <vector>

namespace kvx {

class CZTGridWnd;

/// A cell position, row first.
struct CCellPosition
{
    int row = 0;
    int column = 0;
    bool operator==(const CCellPosition &) const = default;
};

class CZTGridSelection
{
public:
    explicit CZTGridSelection(CZTGridWnd &grid);

    /// Every cell of every area, area by area, row by row from the top, left to right;
    /// cells of overlapping areas appear once per area.
    void GetSelectedCells(std::vector<CCellPosition> &cells) const;
    /// The distinct rows of the areas, ascending; answers their count.
    long GetSelectedRows(std::vector<long> &rows) const;
    /// Clears the grid's own selection; the snapshot stays.
    void Clear();

    const std::vector<QRect> &Areas() const { return m_areas; }

protected:
    static void GetCellsFromRect(const QRect &rect, std::vector<CCellPosition> &cells);

private:
    CZTGridWnd *m_grid;
    std::vector<QRect> m_areas;
};

} // namespace kvx
