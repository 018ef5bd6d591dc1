#pragma once
// SECTreeCtrlEnter: the tree of the Sub-charts palette. Each node carries a sub-chart (not
// held) and, with check boxes, a check state of its own (1 unchecked, 2 checked) that only a
// click on the box changes: the click toggles it and goes no further, so it never selects or
// navigates. A click on a node's label or indent asks for navigation once the click is done
// (a queued call; several waiting make one, with the last node), then lets the tree select as
// usual. A double click starts editing the label where labels are editable and never opens or
// closes a node. Enter and Escape end a label edit by taking the focus back to the tree;
// Page Up, Page Down, Home and End do nothing unless a label is being edited. The current
// sub-chart is marked by a look of its own (the drop highlight), never by the selection, so
// marking it never navigates. Drags over it are the owner's to judge (SetOnDrag). The tree keeps the count of checked nodes, counted again at the
// first question after a change.

#include <QtWidgets/QTreeWidget>

#include <functional>
#include <vector>

namespace kvx {

class XChSubChart;

class SECTreeCtrlEnter : public QTreeWidget
{
public:
    /// The check states of a node (the state images).
    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;
    /// Where a point falls.
    enum class EHit { None, StateIcon, Label, Indent };

    explicit SECTreeCtrlEnter(QWidget *parent = nullptr);
    ~SECTreeCtrlEnter() override;

    /// With check boxes each node shows its box; without, nothing counts as checked.
    void SetCheckBoxes(bool on) { m_checkBoxes = on; }
    bool HasCheckBoxes() const { return m_checkBoxes; }
    /// Whether a double click starts editing a label.
    void SetLabelEditing(bool on) { m_labelEditing = on; }
    bool IsLabelEditing() const { return m_labelEditing; }

    /// A new node for `subChart` with `text`, the last child of `parent` (a root without one).
    QTreeWidgetItem *InsertNode(XChSubChart *subChart, const QString &text, int state,
                                QTreeWidgetItem *parent);
    static XChSubChart *SubChartOf(const QTreeWidgetItem *item);
    int StateOf(const QTreeWidgetItem *item) const;
    void SetState(QTreeWidgetItem *item, int state);
    bool IsChecked(const QTreeWidgetItem *item) const;

    /// Every node, a node before its children, children in order.
    std::vector<QTreeWidgetItem *> PreOrder() const;
    int NodeCount() const;
    /// The checked count, counted again when marked.
    int CheckedCount();
    void MarkRecount() { m_checkedCount = -1; }
    bool HasChecked() { return CheckedCount() > 0; }
    bool HasUnchecked() { return CheckedCount() < NodeCount(); }
    void CheckAll();
    void UncheckAll();

    /// Deletes every node (no navigation, no label edit ends meanwhile).
    void DeleteAllNodes();
    bool IsDeleting() const { return m_deleting; }

    /// Whether a change of the selection asks for navigation.
    void SetNavigateOnSelect(bool on) { m_navigateOnSelect = on; }
    bool NavigateOnSelect() const { return m_navigateOnSelect; }

    /// The node marked as current (none: no mark).
    void SetDropHighlight(QTreeWidgetItem *item);
    QTreeWidgetItem *DropHighlight() const { return m_dropHighlight; }

    /// Where `point` (viewport coordinates) falls, and on which node.
    EHit HitTest(const QPoint &point, QTreeWidgetItem **item) const;
    /// The check box of `item` in viewport coordinates.
    QRect CheckBoxRect(const QTreeWidgetItem *item) const;
    /// Starts editing the label of `item` (where labels are editable).
    bool EditLabel(QTreeWidgetItem *item);
    /// Whether a label is being edited.
    bool IsEditingLabel() const;

    /// Asked for navigation: after a click on a label (queued) and on a change of selection.
    void SetOnNavigate(std::function<void(QTreeWidgetItem *)> navigate)
    {
        m_navigate = std::move(navigate);
    }
    /// Told the text of a finished label edit; the answer is the text the node shows after it.
    void SetOnEndLabelEdit(std::function<QString(QTreeWidgetItem *, const QString &)> end)
    {
        m_endLabelEdit = std::move(end);
    }
    /// Told when a click ticked or unticked a node.
    void SetOnChecksChanged(std::function<void()> changed) { m_checksChanged = std::move(changed); }
    /// Asked what a drag over a viewport point would do, and told of a drop there.
    using DragOver = std::function<Qt::DropAction(const QMimeData *, const QPoint &,
                                                  Qt::KeyboardModifiers)>;
    using Drop = std::function<bool(const QMimeData *, const QPoint &, Qt::KeyboardModifiers)>;
    void SetOnDrag(DragOver over, Drop drop)
    {
        m_dragOver = std::move(over);
        m_drop = std::move(drop);
    }
    /// Told of the right button's menu at a global point.
    void SetOnContextMenu(std::function<void(const QPoint &)> menu) { m_contextMenu = std::move(menu); }

    /// How many clicked-label navigations ran (the queued calls, several waiting count once).
    int QueuedNavigations() const { return m_queuedRuns; }

    /// The label editor's end: the callback's text goes onto the node.
    void EndLabelEdit(QTreeWidgetItem *item, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void postNavigate(QTreeWidgetItem *item);
    void runQueuedNavigate();

    std::function<void(QTreeWidgetItem *)> m_navigate;
    std::function<QString(QTreeWidgetItem *, const QString &)> m_endLabelEdit;
    std::function<void(const QPoint &)> m_contextMenu;
    std::function<void()> m_checksChanged;
    DragOver m_dragOver;
    Drop m_drop;
    QTreeWidgetItem *m_dropHighlight = nullptr;
    QTreeWidgetItem *m_queued = nullptr;
    bool m_queuePosted = false;
    int m_queuedRuns = 0;
    bool m_deleting = false;
    int m_checkedCount = 0;
    bool m_navigateOnSelect = true;
    bool m_checkBoxes = true;
    bool m_labelEditing = true;
};

} // namespace kvx
