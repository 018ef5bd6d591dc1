#pragma once
// CEditTreeCtrl: a tree the user edits in place: new siblings, children and top items, rename,
// delete and sort, from keys and from a context menu, and items (with their subtrees) moved or
// copied inside the tree by dragging with either button; a right drag ends in a drop menu.
// Every step first asks a virtual Can... hook, so a derived tree decides what is allowed; the
// operations are virtual too, and the key and command maps call them through the tree so that
// overrides take effect. A drag is held by a CDragData (the dragged item, the drop target, the
// hover count, the picture at the cursor); "a drag runs" means the tree holds one.
// The item a selection mark belongs to is kept by the tree: the caret is the current item, the
// selected items are those marked (one, the caret, unless a derived tree selects more). A drop
// menu closed without a command ends the drag.

#include <QtCore/QPointer>
#include <QtWidgets/QTreeWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>

#include <QtWidgets/QMenu>

namespace kvx {

class CDragData;

class CEditTreeCtrl : public QTreeWidget
{
public:
    using HTREEITEM = QTreeWidgetItem *;
    enum EDropHint { DropAfter = 0, DropBefore = 1, DropInside = 2, DropNone = 3 };
    /// Why the caret changes.
    enum class ECause { Unknown, Mouse, Keyboard };
    /// Where a point lies (HitTest): on an item's icon or label, right of its label, left of it
    /// (indent and expander), in the empty area below the items, or outside.
    enum EHit : unsigned {
        HitNowhere = 0x01,
        HitIndent = 0x02,
        HitOnIcon = 0x04,
        HitOnLabel = 0x08,
        HitRight = 0x10,
        HitBelow = 0x20,
        HitOnItem = HitOnIcon | HitOnLabel
    };
    using Operation = bool (CEditTreeCtrl::*)(HTREEITEM);

    /// The context menu's and the drop menu's command ids.
    enum ECommand {
        CmdRename = 1, CmdDelete, CmdNewSibling, CmdNewChild, CmdNewRoot, CmdSortLevel,
        CmdSortLevelAndBelow, CmdCopyHere = 15, CmdMoveHere = 16, CmdCancelDrag = 17
    };

    explicit CEditTreeCtrl(QWidget *parent = nullptr);
    ~CEditTreeCtrl() override;

    static std::uint32_t GetItemData(HTREEITEM item);
    static void SetItemData(HTREEITEM item, std::uint32_t data);
    HTREEITEM GetSelectedItem() const { return currentItem(); }
    bool IsItemSelected(HTREEITEM item) const { return item && m_selected.count(item) != 0; }
    /// Marks or unmarks the item; `repaint` false leaves the repaint to the caller.
    void SetItemSelected(HTREEITEM item, bool selected, bool repaint = true);
    HTREEITEM GetDropHilightItem() const { return m_dropHilite; }
    void SetDropHilight(HTREEITEM item);
    HTREEITEM GetFirstItem() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
    /// The rectangle of the item's icon and label, viewport coordinates (empty when hidden).
    QRect LabelRect(HTREEITEM item) const;
    unsigned HitTest(QPoint point, HTREEITEM *item) const;
    /// Makes the item the caret for the cause, through the selection notifications; false
    /// when a notification refused the change.
    bool SelectItem(HTREEITEM item, ECause cause = ECause::Unknown);
    /// Deletes the item with its subtree.
    void DeleteItem(HTREEITEM item);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    bool IsDragging() const { return m_dragData != nullptr; }
    CDragData *DragData() const { return m_dragData.get(); }
    /// The menu open now (context or drop menu); null when none is.
    QMenu *OpenMenu() const { return m_menu.data(); }
    /// The cursor of the hint for a move or a copy.
    static const QCursor &DragCursor(EDropHint hint, bool copy);

    // The editing hooks; all allow by default.
    virtual bool CanEditLabel(HTREEITEM item);
    virtual bool CanSetLabelText(HTREEITEM item, const QString &text);
    virtual bool CanDeleteItem(HTREEITEM item);
    virtual bool CanInsertItem(HTREEITEM parent);
    virtual bool CanSortLevel(HTREEITEM item);
    virtual bool CanDragItem(HTREEITEM item);
    virtual bool CanDropItem(HTREEITEM dragged, HTREEITEM target, EDropHint hint);
    /// The key's operation on the caret (see the key map); true when the key was used.
    virtual bool HandleKeyDown(int key, Qt::KeyboardModifiers modifiers);
    /// Inserts a new item under the parent (null: the top) after `after` (null: last), selects
    /// it and opens its label editor; false when refused.
    virtual bool NewItem(HTREEITEM parent, HTREEITEM after = nullptr);
    virtual void OnNewItem(HTREEITEM item);
    virtual void SortCurrentLevel(HTREEITEM item);
    virtual void SortCurrentLevelAndBelow(HTREEITEM item);
    virtual void DisplayContextMenu(QPoint screenPoint);
    virtual void ExtendContextMenu(QMenu &menu);
    virtual void DragStart();
    virtual void DragMove();
    virtual void DragEnd();
    virtual void DragStop();
    virtual void SetDragCursor(HTREEITEM target, EDropHint hint);
    virtual void DragMoveItem(HTREEITEM dragged, HTREEITEM target, EDropHint hint, bool copy);
    virtual void DragDisplayContextMenu(QPoint screenPoint);
    virtual CDragData *CreateDragData(HTREEITEM item, bool rightButton);
    /// The picture of one item at the cursor (icon and label); null for none.
    virtual QPixmap CreateDragImage(HTREEITEM item);
    virtual bool DoEditLabel(HTREEITEM item);
    virtual bool DoInsertSibling(HTREEITEM item);
    virtual bool DoInsertChild(HTREEITEM item);
    virtual bool DoInsertRoot(HTREEITEM item);
    virtual bool DoDeleteItem(HTREEITEM item);
    virtual bool DoSortCurrentLevel(HTREEITEM item);
    virtual bool DoSortCurrentLevelAndBelow(HTREEITEM item);

    /// A command of the context menu (1 to 7) or the drop menu (15 to 17).
    void OnContextCmd(int id);
    void OnDragContextCmd(int id);
    /// Begins a drag of the item, as the tree does when the mouse moves with a button down.
    virtual void OnBeginDrag(HTREEITEM item, bool rightButton);
    /// Ends an edit: the text is set when not cancelled and CanSetLabelText allows it.
    void OnEndLabelEdit(HTREEITEM item, const QString &text);
    /// The modifiers of the input being handled.
    Qt::KeyboardModifiers Modifiers() const { return m_modifiers; }
    /// The cursor at the last mouse input, viewport coordinates.
    QPoint CursorPos() const { return m_cursor; }

protected:
    /// Before the caret moves from old to new: true refuses the change.
    virtual bool OnSelchanging(HTREEITEM newItem, HTREEITEM oldItem, ECause cause);
    virtual void OnSelchanged(HTREEITEM newItem, HTREEITEM oldItem, ECause cause);
    /// A click (no drag) on the item's row: true when handled (no selection follows).
    virtual bool OnClick(HTREEITEM item, unsigned hit);
    virtual void OnRclick(QPoint point);
    virtual void OnItemCollapsed(HTREEITEM item);

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    /// Shows the menu (taken over) at the point, non-modal; its commands go to `command`.
    void TrackMenu(QMenu *menu, QPoint screenPoint, void (CEditTreeCtrl::*command)(int));
    /// Hands the item, with its following siblings and their subtrees, out of the selection.
    void ForgetItems(HTREEITEM item);

    std::map<std::tuple<int, bool, bool>, Operation> m_keyMap;
    std::map<int, Operation> m_commandMap;

private:
    EDropHint GetDropHint(unsigned hit);
    HTREEITEM GetDropTarget(EDropHint &hint);
    HTREEITEM CopyItem(HTREEITEM source, HTREEITEM parent, HTREEITEM after);
    static bool IsAncestor(HTREEITEM a, HTREEITEM b);
    void sortLevel(HTREEITEM parent);

    std::unique_ptr<CDragData> m_dragData;
    std::unordered_set<HTREEITEM> m_selected;
    HTREEITEM m_dropHilite = nullptr;
    QPointer<QMenu> m_menu;
    bool m_menuCommand = false;
    bool m_forwardingKey = false;
    Qt::KeyboardModifiers m_modifiers;
    HTREEITEM m_pressItem = nullptr;
    unsigned m_pressHit = 0;
    QPoint m_pressPos;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPoint m_cursor;
};

} // namespace kvx
