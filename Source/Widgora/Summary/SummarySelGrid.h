#pragma once
// CSummarySelGrid: the grid of the summary settings dialog: one row per summary row, "Label"
// and "Field" (a text row shows its text in both), each cell drawn with its row's label or
// value text style (the font converted from points to screen pixels) and fill, a merged row
// as one cell across both columns. The cells the dialog allows are edited in place; a text the
// dialog refuses puts the old one back. The two columns share the client width (the second
// takes the odd pixel). A right click on a cell outside the selection selects it and opens the
// menu: "Format...", and over label cells of unmerged rows "Use Original Label".

#include "Panovex/Grid/GridWnd.h"

#include <QtCore/QPointer>

#include <utility>
#include <vector>

class QMenu;

namespace kvx {

class CSummaryDlg;

class CSummarySelGrid final : public CZTGridWnd
{
public:
    /// The grid's context menus (over label cells, else) and their commands.
    static constexpr unsigned kMenuId = 5398;
    static constexpr unsigned kFormatMenuId = 5399;
    static constexpr unsigned kFormatCommand = 32774;
    static constexpr unsigned kResetLabelCommand = 32773;

    CSummarySelGrid(CSummaryDlg *owner, QWidget *parent = nullptr);
    ~CSummarySelGrid() override;

    /// Rebuilds `rows` rows from the owner's summary.
    void Refill(int rows);
    /// Writes `text` into cell (row, col) and formats it.
    void SetCellText(int row, int col, const QString &text);
    /// Formats every cell again and repaints.
    void RefreshCells();
    /// Every selected cell as (row, column), area by area.
    std::vector<std::pair<int, int>> SelectedCells() const;
    void FitColumns();
    /// The menu open now; none when closed.
    QMenu *ContextMenu() const;

    void OnCellInputComplete(CTextChanges *changes) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void formatCell(int row, int col);
    void showMenu(const QPoint &at);

    CSummaryDlg *m_owner = nullptr;
    bool m_filling = false;
    QPointer<QMenu> m_menu;
};

} // namespace kvx
