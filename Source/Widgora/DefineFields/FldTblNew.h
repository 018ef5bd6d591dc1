#pragma once
// CFldTblNew: the field table of "Define Fields": one row per edit copy of the dialog's field
// list, in the list's order: the field's icon, its name (edited in place), its type and its
// category (drop-down lists), its hyperlink mark (a check box for text and picture fields),
// and the format and options marks. The table edits names and hyperlink marks itself; type
// and category choices go to the dialog (CGridDefineLabels), which refuses or makes them, and
// the row is built again from the copy, so that a refused choice shows the old one again. A
// deleted copy keeps its row, hidden; every step of the focus skips such rows. Names are
// checked (ValidateNames) before anything leaves the dialog: the first bad name, from the
// last field up, is told and its cell opened.

#include "Panovex/Grid/GridWnd.h"

#include <map>

namespace kvx {

class CCmnFieldDef;
class CCmnFieldDefList;
class CGridDefineLabels;
class CGridComboDelegate;

class CFldTblNew : public CZTGridWnd
{
public:
    /// The column kinds, which are also the column indexes.
    enum EColumn : long {
        colIcon = 0,
        colName = 1,
        colType = 2,
        colCategory = 3,
        colHyperlink = 4,
        colFormat = 5,
        colOptions = 6,
        colCount = 7,
    };
    /// The grid types of a field (the type list's item data).
    enum EFieldType : int {
        ftFormula = 0,
        ftText = 1,
        ftNumber = 4,
        ftPicture = 5,
        ftDate = 6,
    };

    explicit CFldTblNew(QWidget *parent = nullptr);
    ~CFldTblNew() override;

    /// Takes the dialog and its list, makes the columns and builds every row.
    void Setup(CGridDefineLabels *dialog, CCmnFieldDefList *list);
    /// Builds row 0 to count - 1 again, one per copy of the list; answers the count.
    long RefreshRows();
    /// Fills `row` from its copy (appending it when it is the next row).
    void RefreshRow(long row);
    /// The copy a row shows; null for none.
    CCmnFieldDef *GetRowFieldDef(long row) const;
    /// The copy of the focus cell's row (its row in `row`); null for none.
    CCmnFieldDef *GetCurrentFieldDef(long *row = nullptr);
    /// Whether every name that counts is filled in and unique; the first bad one (from the
    /// last copy up) is told, queued, and its name cell opened.
    bool ValidateNames();
    /// Gives the copy with `field`'s id the deleted state and hides its row.
    void MarkDeleted(const CCmnFieldDef *field);
    /// Deletes the copy of the one selected row once the user agrees; the focus goes to the
    /// nearest visible row.
    void DeleteSelectedRow();
    /// The focus steps of Tab: false when the focus leaves the table.
    bool MoveFocusForward();
    bool MoveFocusBackward();
    bool IsRowSelected(const CCmnFieldDef *field) const;
    /// Whether a row is visible (its copy not deleted).
    bool IsRowVisible(long row) const;
    /// The grid type of a copy as the type list shows it.
    static int GridType(const CCmnFieldDef &field);
    /// The tooltip of a cell; empty for none.
    QString CellTip(long row, long column) const;
    CGridComboDelegate &Combo() const { return *m_combo; }

    void OnCellInputComplete(CTextChanges *changes) override;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void fillTypeCell(long row, CCmnFieldDef &field);
    void fillCategoryCell(long row, CCmnFieldDef &field);
    void onChosen(long row, long column, int index);
    void onTypeChosen(long row);
    void onCategoryChosen(long row);
    void onCheckChanged(const QModelIndex &index);
    void onClicked(const QModelIndex &index);
    void tellBadName(long row, bool empty);
    void focusCell(long row, long column);
    long firstVisibleRow() const;
    long lastVisibleRow() const;

    CCmnFieldDefList *m_list = nullptr;
    CGridDefineLabels *m_dialog = nullptr;
    CGridComboDelegate *m_combo = nullptr;
    bool m_filling = false;
};

} // namespace kvx
