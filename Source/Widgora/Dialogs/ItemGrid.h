#pragma once
// CItemGrid: the two-column grid of the dialogs that list their items one a row, a label
// column and a value column (the directory design dialog, the summary settings dialog). It
// keeps what both grids do alike: cells written and formatted from their row's item (the
// derived grid says how), the text style's font converted from points to screen pixels, the
// selection as cells, the two columns sharing the client width (the second takes the odd
// pixel), and the one context menu open at a time, which opens on the right button's press
// (the keyboard's menu key opens none).

#include "Panovex/Grid/GridWnd.h"

#include <QtCore/QPointer>

#include <utility>
#include <vector>

class QMenu;

namespace kvx {

class CZTGridCellProps;

class CItemGrid : public CZTGridWnd
{
public:
    explicit CItemGrid(QWidget *parent = nullptr);
    ~CItemGrid() override;

    /// Writes `text` into cell (row, col), making rows and columns when needed, and formats it.
    void SetCellText(int row, int col, const QString &text);
    /// Formats every cell again and repaints.
    void RefreshCells();
    /// Every selected cell as (row, column), area by area, rows top to bottom, then columns.
    std::vector<std::pair<int, int>> SelectedCells() const;
    /// Column 0 half of the client width, column 1 the rest (when there are two columns).
    void FitColumns();
    /// The menu open now; none when closed.
    QMenu *ContextMenu() const;

protected:
    /// Formats cell (row, col) from its row's item.
    virtual void formatCell(int row, int col) = 0;
    /// Cells selected one by one or in areas, edited in place, the columns of fixed width.
    void SetCellSelection();
    /// Gives `cell` the look `props`, its font in screen pixels.
    void SetScaledCellProps(CZTGridCell *cell, CZTGridCellProps &props);
    /// Closes the menu open now and makes the new one, named by `menuId` and gone once closed.
    QMenu *NewContextMenu(unsigned menuId);

    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QMenu> m_menu;
};

} // namespace kvx
