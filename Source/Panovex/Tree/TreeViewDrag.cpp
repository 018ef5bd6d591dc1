// CTreeView's rows dragged and dropped: the drag carries the selected rows' position ids in
// the tree's own format; a drop on a row moves the dragged positions under it through the
// tree-edit face, one undoable step. A row of a dragged branch is no target, and a drop that
// changes nothing (no row under the point, a "Co-Managers" row, a chart that takes no
// changes) answers no action, so the source removes nothing.

#include "Panovex/Tree/TreeView.h"

#include "Panovex/Panels/ITreePanelEdit.h"

#include <QtCore/QMimeData>
#include <QtCore/QtEndian>
#include <QtGui/QDrag>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>

namespace kvx {
namespace {

constexpr std::uint16_t kLongCount = 0xFFFF;

void appendLittle(QByteArray &block, std::uint32_t value, int bytes)
{
    for (int at = 0; at < bytes; ++at)
        block.append(static_cast<char>((value >> (8 * at)) & 0xFF));
}

std::uint32_t readLittle(const QByteArray &block, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(block[at + i])) << (8 * i);
    return value;
}

} // namespace

QString CTreeView::ClipboardFormat()
{
    return QStringLiteral("application/x-zentrel-tree-rows");
}

QByteArray CTreeView::WriteIds(const std::vector<std::int32_t> &ids)
{
    QByteArray block;
    const auto count = static_cast<std::uint32_t>(ids.size());
    if (count < kLongCount) {
        appendLittle(block, count, 2);
    } else {
        appendLittle(block, kLongCount, 2);
        appendLittle(block, count, 4);
    }
    for (std::int32_t id : ids)
        appendLittle(block, static_cast<std::uint32_t>(id), 4);
    return block;
}

bool CTreeView::ReadIds(const QByteArray &block, std::vector<std::int32_t> &ids)
{
    ids.clear();
    if (block.size() < 2)
        return false;
    qsizetype at = 2;
    std::uint32_t count = readLittle(block, 0, 2);
    if (count == kLongCount) {
        if (block.size() < 6)
            return false;
        count = readLittle(block, 2, 4);
        at = 6;
    }
    if (static_cast<std::uint64_t>(block.size() - at) < std::uint64_t(count) * 4)
        return false;
    ids.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i, at += 4)
        ids.push_back(static_cast<std::int32_t>(readLittle(block, at, 4)));
    return true;
}

QMimeData *CTreeView::MimeForSelectedRows() const
{
    std::vector<XChPosition *> positions;
    if (!getSelectedPosition(positions))
        return nullptr;
    std::vector<std::int32_t> ids;
    for (XChPosition *position : positions)
        ids.push_back(static_cast<std::int32_t>(position->GetID()));
    auto *data = new QMimeData;
    data->setData(ClipboardFormat(), WriteIds(ids));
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
    if (!data || !data->hasFormat(ClipboardFormat()) ||
        !ReadIds(data->data(ClipboardFormat()), ids))
        return;
    for (std::int32_t id : ids)
        if (XChPosition *position = GetPositionByID(id))
            m_dragged.emplace_back(position);
}

HTREEITEM CTreeView::dropTarget(const QPoint &point) const
{
    const HTREEITEM row = Model().ItemOf(indexAt(point));
    XChPosition *target = GetTreeItemPosition(row);
    if (!target || m_dragged.empty())
        return 0;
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
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dragged.empty())
        readDragged(event->mimeData());
    const HTREEITEM row = isEditableXChart() ? dropTarget(event->position().toPoint()) : 0;
    if (!row) {
        event->ignore();
        return;
    }
    const QModelIndex at = Model().IndexOf(row);
    if (Model().Children(row) && !Model().Children(row)->empty() && !isExpanded(at))
        ItemExpand(row, expandExpand);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CTreeView::dropEvent(QDropEvent *event)
{
    if (m_dragged.empty())
        readDragged(event->mimeData());
    const HTREEITEM row = isEditableXChart() ? dropTarget(event->position().toPoint()) : 0;
    std::vector<XChPosition *> dragged;
    for (const XPtr<XChPosition> &position : m_dragged)
        dragged.push_back(position.Get());
    m_dragged.clear();
    XChPosition *target = GetTreeItemPosition(row);
    // A drop that changes nothing answers no action: the source keeps what it dragged.
    if (!target || dragged.empty() || !m_edit || !m_edit->MovePositions(target, dragged)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

} // namespace kvx
