// CTreeView's rows dragged and dropped: the drag carries the selected rows' position ids in
// the tree's own format (CTreeRowsFormat); a drop on a row moves the dragged positions under
// it through the tree-edit face, one undoable step; with Ctrl held it copies them there. A row
// of a dragged branch is no target of a move (any row is one of a copy), and a drop that
// changes nothing (no row under the point, a "Co-Managers" row, a chart that takes no
// changes) answers no action, so the source removes nothing.

#include "Panovex/Tree/TreeView.h"

#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Tree/TreeRowsFormat.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>

namespace kvx {

QMimeData *CTreeView::MimeForSelectedRows() const
{
    std::vector<XChPosition *> positions;
    if (!getSelectedPosition(positions))
        return nullptr;
    std::vector<std::int32_t> ids;
    for (XChPosition *position : positions)
        ids.push_back(static_cast<std::int32_t>(position->GetID()));
    auto *data = new QMimeData;
    data->setData(CTreeRowsFormat::MimeType(), CTreeRowsFormat::Write(ids));
    return data;
}

void CTreeView::startDrag(Qt::DropActions supportedActions)
{
    (void)supportedActions;
    QMimeData *data = MimeForSelectedRows();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
}

void CTreeView::readDragged(const QMimeData *data)
{
    m_dragged.clear();
    std::vector<std::int32_t> ids;
    if (!data || !data->hasFormat(CTreeRowsFormat::MimeType()) ||
        !CTreeRowsFormat::Read(data->data(CTreeRowsFormat::MimeType()), ids))
        return;
    for (std::int32_t id : ids)
        if (XChPosition *position = GetPositionByID(id))
            m_dragged.emplace_back(position);
}

HTREEITEM CTreeView::dropTarget(const QPoint &point, bool copy) const
{
    const HTREEITEM row = Model().ItemOf(indexAt(point));
    XChPosition *target = GetTreeItemPosition(row);
    if (!target || m_dragged.empty())
        return 0;
    if (copy)
        return row;
    // Not onto a dragged row nor into a dragged branch.
    for (const XPtr<XChPosition> &dragged : m_dragged) {
        const HTREEITEM own = RowOfPosition(dragged.Get());
        for (HTREEITEM at = row; at && at != TVI_ROOT; at = GetParentItem(at))
            if (at == own)
                return 0;
    }
    return row;
}

void CTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    readDragged(event->mimeData());
    if (m_dragged.empty() || !isEditableXChart()) {
        m_dragged.clear();
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dragged.clear();
    CZTTreeGridWnd::dragLeaveEvent(event);
}

void CTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dragged.empty())
        readDragged(event->mimeData());
    const bool copy = event->modifiers() & Qt::ControlModifier;
    const HTREEITEM row = isEditableXChart() ? dropTarget(event->position().toPoint(), copy) : 0;
    if (!row) {
        event->ignore();
        return;
    }
    const QModelIndex at = Model().IndexOf(row);
    if (Model().Children(row) && !Model().Children(row)->empty() && !isExpanded(at))
        ItemExpand(row, expandExpand);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void CTreeView::dropEvent(QDropEvent *event)
{
    if (m_dragged.empty())
        readDragged(event->mimeData());
    const bool copy = event->modifiers() & Qt::ControlModifier;
    const HTREEITEM row = isEditableXChart() ? dropTarget(event->position().toPoint(), copy) : 0;
    std::vector<XChPosition *> dragged;
    for (const XPtr<XChPosition> &position : m_dragged)
        dragged.push_back(position.Get());
    m_dragged.clear();
    XChPosition *target = GetTreeItemPosition(row);
    // A drop that changes nothing answers no action: the source keeps what it dragged.
    const bool done = target && !dragged.empty() && m_edit &&
                      (copy ? m_edit->CopyPositions(target, dragged, activeView())
                            : m_edit->MovePositions(target, dragged));
    if (!done) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

} // namespace kvx
