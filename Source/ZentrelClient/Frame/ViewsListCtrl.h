#pragma once
// CViewsListCtrl: the list of the Views panel. Its first row is always "Original Layout" (no
// entry, the tip "Restores the original chart layout"); below it one row per view of the entries
// it holds and owns, sorted by order and then by name without regard to case, in banded
// colours (the panel colours of its base). A double-click on a row hands the row's view to
// the panel's apply handler; a row is dragged out (never into the list) when it is the only
// one selected and a chart is shown (CViewsListDragController). A row's label is edited in
// place (naming a new view, renaming one); the panel decides what an edit means (the list's
// notify signal); an edit that ends without a commit calls the edit-closed handler.

#include "Panovex/Panels/ZTPanelListCtrl.h"
#include "ZentrelClient/Frame/ViewsTemplateFile.h"

#include <functional>

namespace kvx {

class CViewsListCtrl final : public CZTPanelListCtrl
{
public:
    /// The row height of the list.
    static constexpr int kRowHeight = 30;

    explicit CViewsListCtrl(QWidget *parent = nullptr);
    ~CViewsListCtrl() override;

    /// Builds the column, the row setup and the drag controller; false when it cannot.
    bool CreateList();

    /// Removes every view row and the entries held; the "Original Layout" row stays.
    void ResetRows();
    /// Takes the entries over and shows them; the view selected before stays selected when
    /// one of its name is still listed.
    void SetEntries(ViewsTemplateFileList entries);
    /// Adds one entry; the row that shows it (-1 for none). An entry whose name a listed
    /// view bears is not added: that view's row is answered.
    int InsertEntry(std::unique_ptr<ViewsTemplateFile> entry);
    /// Removes the row of `entry` and deletes the entry.
    void RemoveEntry(const ViewsTemplateFile *entry);
    const ViewsTemplateFileList &Entries() const { return m_entries; }

    /// The entry a row shows; none for "Original Layout" and rows out of range.
    ViewsTemplateFile *EntryAt(int row) const;
    /// The row of `entry`; -1 when it is not shown.
    int RowOf(const ViewsTemplateFile *entry) const;
    /// The last row whose view bears `name` (without regard to case); -1 for none.
    int FindRowByName(const QString &name) const;
    /// The tip of a row: the view's description, the first row's own tip; false for none.
    bool GetRowTip(int row, QString &text) const;
    /// The view file of the dragged row (with a drag's record) or of the only selected row;
    /// false when there is none.
    bool GetViewPath(const CDragInfo *drag, QString &path) const;
    /// The first selected row's entry; none.
    ViewsTemplateFile *SelectedEntry() const;

    /// The row being edited, -1 for none, and whether an edit runs.
    int EditedRow() const { return m_editedRow; }
    bool IsEditing() const { return m_editing; }
    void SetEditing(int row) { m_editedRow = row, m_editing = row >= 0; }

    void SetApplyHandler(std::function<void(int row)> handler) { m_apply = std::move(handler); }
    void SetDragAllowed(std::function<bool()> allowed) { m_dragAllowed = std::move(allowed); }
    void SetEditClosedHandler(std::function<void(int row)> closed) { m_editClosed = std::move(closed); }

    /// A drag starts only for one selected row of a view while a chart is shown.
    bool canBeginDrag(int row) override;
    /// Rows 0, 2, 4 ... in the standard background, the others in the alternating one; a
    /// selected row in the selection's.
    std::uint32_t OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    /// Fills the rows from the entries, in their sorted order.
    void rebuildRows();

    ViewsTemplateFileList m_entries;
    int m_editedRow = -1;
    bool m_editing = false;
    std::function<void(int)> m_apply;
    std::function<bool()> m_dragAllowed;
    std::function<void(int)> m_editClosed;
};

} // namespace kvx
