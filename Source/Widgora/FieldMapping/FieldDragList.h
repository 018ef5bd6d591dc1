#pragma once
// CFieldDragList: a field list of the "Map Fields" dialog from which a row is dragged onto the
// other list, or within the destination list. The drag never leaves the dialog, so it is a
// mouse-grab drag of the list's own: the pressed row's picture follows the pointer, the list
// under the pointer is found with QApplication::widgetAt (the dialog's own child at that point
// when the platform knows no window there), the row under the pointer is highlighted, and the
// cursor is the arrow while a drop there is taken and the forbidden cursor when it is not.
// What may be dragged and dropped, and what a drop does, the two lists decide (CSrcFieldList,
// CDstFieldList) through the dialog's operations.

#include <QtCore/QPoint>
#include <QtWidgets/QTreeWidget>

#include <memory>

class QLabel;

namespace kvx {

class CMapFieldDlg;

class CFieldDragList : public QTreeWidget
{
public:
    explicit CFieldDragList(CMapFieldDlg *dialog, QWidget *parent = nullptr);
    ~CFieldDragList() override;

    /// Full-row selection while a drag lasts; the selection is dropped when it begins.
    void SetDragMode(bool on);
    bool IsDragging() const { return m_dragging; }
    /// Fits every column to its contents and header.
    void AutoSizeColumns();
    /// The row a drag started from (-1 for none).
    int PressedRow() const { return m_pressed; }
    /// The row under the pointer in the drag's target list (-1 for none).
    int HoverRow() const { return m_hover; }
    /// The list under the pointer during a drag (null: no field list).
    CFieldDragList *Target() const { return m_target; }
    /// The picture that follows the pointer during a drag (null outside one).
    QWidget *DragImage() const;

    // What the two lists decide.
    /// Whether the pressed row may be dragged.
    virtual bool CanDrag() { return true; }
    /// Whether a drop outside every field list is taken.
    virtual bool CanDropOutside(Qt::KeyboardModifiers) { return true; }
    /// Whether a drag coming from `source` may drop here.
    virtual bool CanDropFrom(CFieldDragList *, Qt::KeyboardModifiers) { return true; }
    virtual void DropOutside(Qt::KeyboardModifiers) = 0;
    virtual void DropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys) = 0;
    /// Marks or unmarks the row under the pointer.
    virtual void SetDropHilite(int, bool) {}

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    CMapFieldDlg *Dialog() const { return m_dialog; }

private:
    void BeginDrag(const QPoint &at);
    void DragMove(const QPoint &global, Qt::KeyboardModifiers keys);
    void DragEnd(const QPoint &global, Qt::KeyboardModifiers keys);
    bool CanDrop(Qt::KeyboardModifiers keys);
    void DoDrop(Qt::KeyboardModifiers keys);
    /// The enabled field list of the dialog under `global`, or null.
    CFieldDragList *ListAt(const QPoint &global) const;
    void SetHover(int row);

    CMapFieldDlg *m_dialog;
    bool m_dragging = false;
    bool m_holdsCursor = false;
    std::unique_ptr<QLabel> m_image;
    QPoint m_hotSpot;
    QPoint m_pressPos;
    int m_pressed = -1;
    int m_hover = -1;
    CFieldDragList *m_target = nullptr;
};

} // namespace kvx
