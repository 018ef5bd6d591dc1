// CTreeView's rows dragged and dropped: the drag carries the selected rows' position ids in
// the tree's own format (CTreeRowsFormat); a drop on a row moves the dragged positions under
// it through the tree-edit face, one undoable step; with Ctrl held it copies them there. A row
// of a dragged branch is no target of a move (any row is one of a copy), and a drop that
// changes nothing (no row under the point, a "Co-Managers" row, a chart that takes no
// changes) answers no action, so the source removes nothing. Boxes dragged out of the chart
// view are the boxes selected there and move (copy) the same way; the staging area's entries
// and the Search panel's persons dropped on a row go below its position through the face.

#include "Panovex/Tree/TreeView.h"

#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Tree/TreeRowsFormat.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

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
    m_entriesDragged = false;
    if (data && !data->hasFormat(CTreeRowsFormat::MimeType()) && m_edit) {
        if (m_edit->OffersEntries(data)) {
            m_entriesDragged = true;
            return;
        }
        // Boxes out of the chart: those the active view has selected, all of them boxes
        // with rows here.
        CZTView *view = activeView();
        CZTSelection *selection = view ? view->GetSelection() : nullptr;
        if (!selection || !m_edit->CanAcceptChartSelection(data))
            return;
        for (CZTElement *element : selection->GetSelectionList()) {
            auto *box = element && element->GetType() == zteBox
                            ? dynamic_cast<CZTGroupBox *>(element)
                            : nullptr;
            XChPosition *position = box ? box->GetXPosition() : nullptr;
            if (!position || !RowOfPosition(position)) {
                m_dragged.clear();
                return;
            }
            m_dragged.emplace_back(position);
        }
        return;
    }
    std::vector<std::int32_t> ids;
    if (!data || !data->hasFormat(CTreeRowsFormat::MimeType()) ||
        !CTreeRowsFormat::Read(data->data(CTreeRowsFormat::MimeType()), ids))
        return;
    for (std::int32_t id : ids)
        if (XChPosition *position = GetPositionByID(id))
            m_dragged.emplace_back(position);
}

HTREEITEM CTreeView::entryTarget(const QPoint &point) const
{
    const HTREEITEM row = Model().ItemOf(indexAt(point));
    return m_entriesDragged && GetTreeItemPosition(row) ? row : 0;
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
    if ((m_dragged.empty() && !m_entriesDragged) || !isEditableXChart()) {
        m_dragged.clear();
        m_entriesDragged = false;
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dragged.clear();
    m_entriesDragged = false;
    CZTTreeGridWnd::dragLeaveEvent(event);
}

void CTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dragged.empty() && !m_entriesDragged)
        readDragged(event->mimeData());
    const bool copy = event->modifiers() & Qt::ControlModifier;
    const QPoint point = event->position().toPoint();
    const HTREEITEM row = !isEditableXChart() ? 0
                          : m_entriesDragged  ? entryTarget(point)
                                              : dropTarget(point, copy);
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
    if (m_dragged.empty() && !m_entriesDragged)
        readDragged(event->mimeData());
    const bool copy = event->modifiers() & Qt::ControlModifier;
    const QPoint point = event->position().toPoint();
    if (m_entriesDragged) {
        XChPosition *target =
            isEditableXChart() ? GetTreeItemPosition(entryTarget(point)) : nullptr;
        m_entriesDragged = false;
        if (!target || !m_edit->DropEntries(event->mimeData(), target, activeView(), copy)) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return;
        }
        event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
        return;
    }
    const HTREEITEM row = isEditableXChart() ? dropTarget(point, copy) : 0;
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
