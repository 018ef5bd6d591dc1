#pragma once
// CDragList: a report-style list (rows, columns, item data, images, check boxes) whose rows
// the user reorders by dragging one row with the left mouse button, when dragging is on. The
// row's picture follows the cursor; the row under the cursor is selected while the drag runs;
// on release the row moves there with every column's text, its image, data, state and check
// box (below the rows or outside the list: to the end). The owner hears nothing of the
// selection changes a drag makes, only of the moved row's selection at its end. A click on a
// row's check box is told to the owner by checkClicked, queued so that the box has changed
// when the owner reads it.

#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Lists/Dragger.h"

#include <vector>

namespace kvx {

class CDragList : public CZTExtListCtrl
{
    Q_OBJECT

public:
    explicit CDragList(bool enableDrag, QWidget *parent = nullptr);
    ~CDragList() override;

    bool IsDragEnabled() const { return m_dragEnabled; }
    bool IsDragging() const { return m_dragging; }
    /// The picture that follows the cursor while a row is dragged (laid over the rows).
    const CDragger &Dragger() const { return m_dragger; }

    /// Ends a running drag at `point` (the list's client pixels): the row moves there.
    virtual void DoMouseUp(const QPoint &point);
    /// Shows the dragged row's picture again after the list was repainted.
    void ContinueDrag();

    /// A list of one column: appends a row of `text` with `data`; its index.
    int AddText(const QString &text, long data = 0);
    /// The first column's texts in order.
    QStringList Texts() const;
    /// The rows selected, in ascending order.
    std::vector<int> SelectedRows() const;
    /// Selects exactly the rows `rows`.
    void SelectRows(const std::vector<int> &rows);
    /// Moves row `from` to `to` as a drop there does (to past the rows: to the end); the
    /// moved row alone is selected. False when nothing moved.
    bool MoveRow(int from, int to);

signals:
    /// The user clicked the check box of a row of the list of control id `controlId`.
    void checkClicked(int controlId);

protected:
    /// Follows a drop: moves row `from` to `to`. A derived list follows the move with its own
    /// bookkeeping, calling this one.
    virtual void EndDrag(int to, int from);
    /// The cursor moved to `point` while a row is dragged: the row under it is selected.
    virtual void DoMouseMove(const QPoint &point);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool SpareOwner(const CListNotify &notice) override;

private:
    void beginDrag(int row, const QPoint &start);
    /// The row at `point` (client pixels); -1 elsewhere.
    int rowAt(const QPoint &point) const;
    void postContinue();

    CDragger m_dragger;
    bool m_dragging = false;
    bool m_dragEnabled = false;
    /// A row is being moved: the deletion of its old place is no deletion for the owner.
    bool m_moving = false;
    /// The row pressed and where, while a drag may still start.
    int m_pressedRow = -1;
    QPoint m_pressedAt;
    QPoint m_lastPoint;
};

} // namespace kvx
