#pragma once
// CZTExtListCtrl: a list with the list-view programming interface (items, sub-items,
// columns, item states, check boxes, label editing, owner notifications) drawn and run by the
// grid window: item n is data row n, sub-item k is column k, the item text is the text of
// column 0 and the item data the row data. The list-view styles become view settings; the
// owner's notifications are signals, sent as the list-view control sends them. The selected
// state is read per row: a row inside a selected area is selected. Under a sort style a header
// click sorts the items by that column (CZTGridModel::sort), the style's order first and the
// other way at the next click on the same column; items keep their data and selection.

#include "Panovex/Grid/GridWnd.h"
#include "Panovex/Lists/HeaderCtrl.h"
#include "Panovex/Lists/ListRecords.h"

#include <QtCore/QPointer>

#include <unordered_set>

namespace kvx {

class CZTExtListCtrl : public CZTGridWnd, public IHeaderCtrl
{
    Q_OBJECT

public:
    explicit CZTExtListCtrl(QWidget *parent = nullptr);
    ~CZTExtListCtrl() override;

    /// Converts the list-view window styles and extended styles into view settings, as
    /// after binding the list to a dialog control; the no-column-header style is then part
    /// of the window style.
    void PostSubclassWindow(unsigned styles, unsigned extendedStyles = 0);
    unsigned GetStyle() const { return m_style; }

    void SetExtendedStyle(unsigned styles);
    unsigned GetExtendedStyle() const { return m_extendedStyle; }

    int GetColumnCount() const override { return static_cast<int>(GetColCount()); }
    IHeaderCtrl *GetHeaderCtrl() { return this; }

    /// A null heading answers -1.
    int InsertColumn(int column, const QString &heading, int format = 0, int width = -1,
                     int subItem = -1);
    bool SetColumnWidth(int column, int width);
    void FitColumn(int column);
    bool DeleteColumn(int column);

    /// A null text answers -1.
    int InsertItem(int index, const QString &text);
    bool InsertItem(const CListItem *item);
    bool SetItem(const CListItem *item);
    bool GetItem(CListItem *item);
    QString GetItemText(int item, int subItem) const;
    bool SetItemText(int item, int subItem, const QString &text);
    long GetItemData(int item) const { return GetRowData(item); }
    bool SetItemData(int item, long data);
    bool DeleteItem(int item);
    bool DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(GetRowCount()); }
    /// The number of selected items.
    int GetSelectedCount() const;
    CZTGridCell *GetCell(int item) const;
    int GetNextItem(int start, unsigned flags) const;
    bool EnsureVisible(int item, bool partial);
    bool GetItemRect(int item, QRect *rect, unsigned code) const;
    int SubItemHitTest(CListHitTest *hit) const;
    QWidget *EditLabel(int item);
    QWidget *GetEditControl() const;

    unsigned GetItemState(int item, unsigned mask) const;
    bool SetItemState(int item, unsigned state, unsigned mask);
    bool SetCheck(int item, bool check);
    bool GetCheck(int item) const;

    /// Called by the list's cell delegate: the user is about to toggle the check box of a
    /// cell; an editor is about to open (false: the owner stopped it); an edit ended.
    void NotifyCheckToggle(int row, int column);
    bool NotifyBeginLabelEdit(int row, int column);
    /// True when the typed text goes into the cell; an owner that sets `*stop` for the end
    /// of an edit keeps the text it wrote into the cell itself.
    bool NotifyEndLabelEdit(int row, int column, const QString &text);
    void SetEditControl(QWidget *editor) { m_editor = editor; }

signals:
    /// Sent synchronously for every notification; for a begin of editing a handler that sets
    /// `*stop` stops it.
    void notify(const kvx::CListNotify &notice, bool *stop);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    /// Asked before each notification goes to the owner: true spares the owner this one (a
    /// derived list that answers for some notices itself).
    virtual bool SpareOwner(const CListNotify & /*notice*/) { return false; }

private:
    void send(const CListNotify &notice, bool *stop = nullptr);
    void giveCheckBox(int row, bool give);
    void selectionDirty() { m_selectedStale = true; }
    const std::unordered_set<int> &selectedRows() const;
    void onSelectionChanged();

    unsigned m_style = 0;
    unsigned m_extendedStyle = 0;
    bool m_checkBoxes = false;
    QPointer<QWidget> m_editor;
    /// The selected rows, made again from the selection after each change.
    mutable std::unordered_set<int> m_selectedRows;
    mutable bool m_selectedStale = true;
};

} // namespace kvx

Q_DECLARE_METATYPE(kvx::CListNotify)
