#pragma once
// CSummarySelGrid: the grid of the summary settings dialog: one row per summary row, "Label"
// and "Field" (a text row shows its text in both), each cell drawn with its row's label or
// value text style (the font converted from points to screen pixels) and fill, a merged row
// as one cell across both columns. The cells the dialog allows are edited in place; a text the
// dialog refuses puts the old one back. The two columns share the client width (the second
// takes the odd pixel). A right click on a cell outside the selection selects it and opens the
// menu: "Format...", and over label cells of unmerged rows "Use Original Label".

#include "Widgora/Dialogs/ItemGrid.h"

namespace kvx {

class CSummaryDlg;

class CSummarySelGrid final : public CItemGrid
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

    void OnCellInputComplete(CTextChanges *changes) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void formatCell(int row, int col) override;
    void showMenu(const QPoint &at);

    CSummaryDlg *m_owner = nullptr;
    bool m_filling = false;
};

} // namespace kvx
