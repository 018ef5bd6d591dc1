#pragma once
// CEditTreeCtrlEx: the editable tree with several items selected: Ctrl+click adds or removes
// an item, Shift+click and Shift+arrow select ranges over the visible items, a rubber band
// drawn from empty space selects what it touches, Ctrl+A and the context menu select all; a
// drag moves, copies or deletes every selected item (a selected child of a selected item goes
// with its parent), with one picture listing them. Walking the selection visits the visible
// items only; collapsing a branch deselects what it hides. SelectItems with one end missing, or
// both ends the same item, selects that one item.

#include "Panovex/Lists/EditTreeCtrl.h"
#include "Panovex/Lists/EditTreeTracker.h"

#include <list>
#include <vector>

namespace kvx {

class CEditTreeCtrlEx : public CEditTreeCtrl
{
public:
    enum { CmdSelectAll = 34555, CmdSelectNone = 34556 };

    explicit CEditTreeCtrlEx(QWidget *parent = nullptr);
    ~CEditTreeCtrlEx() override;

    virtual bool DoSelectAll(HTREEITEM item);
    bool CanEditLabel(HTREEITEM item) override;
    bool CanInsertItem(HTREEITEM parent) override;
    bool CanDropItem(HTREEITEM dragged, HTREEITEM target, EDropHint hint) override;
    void ExtendContextMenu(QMenu &menu) override;
    void DragStart() override;
    void DragStop() override;
    void DragMoveItem(HTREEITEM dragged, HTREEITEM target, EDropHint hint, bool copy) override;
    CDragData *CreateDragData(HTREEITEM item, bool rightButton) override;
    bool DoDeleteItem(HTREEITEM item) override;

    void EnableMultiSelect(bool enable) { m_multiSelect = enable; }
    bool IsMultiSelectEnabled() const { return m_multiSelect; }
    int GetSelectedCount() const;
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM item) const;
    HTREEITEM GetPrevSelectedItem(HTREEITEM item) const;
    void ClearSelection(HTREEITEM keep = nullptr) { ClearSelection(keep, nullptr); }
    void SelectAll();
    void DeselectItem(HTREEITEM item) { SetItemSelected(item, false); }
    void SelectItems(HTREEITEM first, HTREEITEM last);
    void InvalidateSelectedItems();
    /// The picture of the selection: none, the one item's own, or one line of icon and text
    /// per selected item on white.
    QPixmap CreateDragImageEx();
    bool IsTrackingBand() const { return m_tracker.Tree() != nullptr; }
    /// A command of the multi-selection entries of the context menu.
    void OnExCmd(int id);
    bool DoSelectNone(HTREEITEM item);

protected:
    void ClearSelection(HTREEITEM keep, HTREEITEM first);
    void GetSelectedItemsWithoutDescendents(std::list<HTREEITEM> &items);
    void DeselectTree(HTREEITEM item);

    bool OnSelchanging(HTREEITEM newItem, HTREEITEM oldItem, ECause cause) override;
    void OnSelchanged(HTREEITEM newItem, HTREEITEM oldItem, ECause cause) override;
    bool OnClick(HTREEITEM item, unsigned hit) override;
    void OnItemCollapsed(HTREEITEM item) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void OnChangedRect(QRect band);
    std::vector<HTREEITEM> selectedItems() const;

    bool m_oldWasSelected = false;
    CEditTreeTracker m_tracker;
    bool m_multiSelect = true;
    std::vector<HTREEITEM> m_selectionBefore;
    std::vector<HTREEITEM> m_bandBefore;
};

} // namespace kvx
