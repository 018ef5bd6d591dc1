#include "Panovex/Lists/DragList.h"

#include "Panovex/Grid/GridCell.h"
#include "Panovex/Grid/GridModel.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace kvx {

using namespace nsListView;

CDragList::CDragList(bool enableDrag, QWidget *parent)
    : CZTExtListCtrl(parent)
    , m_dragEnabled(enableDrag)
{
    horizontalHeader()->setStretchLastSection(true);
}

CDragList::~CDragList() = default;

int CDragList::rowAt(const QPoint &point) const
{
    if (!viewport()->rect().contains(point))
        return -1;
    const QModelIndex at = indexAt(point);
    return at.isValid() && at.row() < GetItemCount() ? at.row() : -1;
}

void CDragList::postContinue()
{
    QMetaObject::invokeMethod(this, &CDragList::ContinueDrag, Qt::QueuedConnection);
}

void CDragList::mousePressEvent(QMouseEvent *event)
{
    m_pressedRow = -1;
    if (event->button() == Qt::LeftButton && m_dragEnabled && !m_dragging) {
        m_pressedRow = rowAt(event->position().toPoint());
        m_pressedAt = event->position().toPoint();
    }
    CZTExtListCtrl::mousePressEvent(event);
}

void CDragList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
    if (m_dragging && m_dragEnabled) {
        if (leftHeld)
            DoMouseMove(point);
        else
            DoMouseUp(point);
        return;
    }
    if (m_pressedRow >= 0 && leftHeld) {
        // A pressed row: a drag once the mouse went far enough, never a selection sweep.
        if ((point - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            beginDrag(m_pressedRow, m_pressedAt);
            if (m_dragging)
                DoMouseMove(point);
        }
        return;
    }
    CZTExtListCtrl::mouseMoveEvent(event);
}

void CDragList::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressedRow = -1;
    if (m_dragging && m_dragEnabled && event->button() == Qt::LeftButton) {
        DoMouseUp(event->position().toPoint());
        return;
    }
    CZTExtListCtrl::mouseReleaseEvent(event);
}

void CDragList::beginDrag(int row, const QPoint &start)
{
    m_pressedRow = -1;
    if (m_dragging || !m_dragEnabled || row < 0 || row >= GetItemCount())
        return;
    setFocus(Qt::MouseFocusReason);
    m_dragging = true;
    viewport()->grabMouse();
    QRect bounds;
    GetItemRect(row, &bounds, 0);
    bounds = bounds.intersected(viewport()->rect());
    const QPoint hotSpot = start - bounds.topLeft();
    m_dragger.BeginDrag(viewport()->grab(bounds), QSize(hotSpot.x(), hotSpot.y()),
                        std::uint32_t(row));
    m_lastPoint = start;
    postContinue();
}

void CDragList::ContinueDrag()
{
    if (!m_dragging || !m_dragEnabled)
        return;
    viewport()->repaint();
    m_dragger.DragEnter(viewport(), viewport()->mapToGlobal(m_lastPoint));
}

void CDragList::DoMouseMove(const QPoint &point)
{
    if (!m_dragEnabled)
        return;
    m_dragger.DragLeave(viewport());
    m_lastPoint = point;
    const int row = rowAt(point);
    clearSelection();
    if (row >= 0) {
        SetItemState(row, kStateSelected, kStateSelected);
        selectionModel()->setCurrentIndex(Model().index(row, 0), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
    postContinue();
}

void CDragList::DoMouseUp(const QPoint &point)
{
    if (!m_dragEnabled)
        return;
    m_dragger.DragLeave(viewport());
    int target = rowAt(point);
    if (target < 0)
        target = GetItemCount();
    const int from = int(m_dragger.Data());
    m_dragger.EndDrag();
    m_dragging = false;
    viewport()->releaseMouse();
    EndDrag(target, from);
}

void CDragList::EndDrag(int to, int from)
{
    if (to == from || !m_dragEnabled)
        return;
    MoveRow(from, to);
}

bool CDragList::MoveRow(int from, int to)
{
    if (to == from || from < 0 || from >= GetItemCount() || to < 0)
        return false;
    const int columns = std::max(GetColumnCount(), 1);
    QStringList texts;
    for (int column = 0; column < columns; ++column)
        texts << GetItemText(from, column);
    const CZTGridCell *cell = std::as_const(Model()).Cell(0, from);
    const int image = cell ? cell->iconIndex : -1;
    const long data = GetItemData(from);
    const unsigned state = GetItemState(from, ~0u);
    // The row only moves: its owner is not told of a deletion (its data stays the row's).
    m_moving = true;
    DeleteItem(from);
    m_moving = false;
    const int at = InsertItem(to, texts.front().isNull() ? QString(QLatin1String("")) : texts.front());
    if (at < 0)
        return false;
    for (int column = 1; column < columns; ++column)
        SetItemText(at, column, texts[column]);
    SetItemData(at, data);
    if (image >= 0)
        SetCellIcon(at, 0, image);
    SetItemState(at, state & kStateCut, kStateCut);
    clearSelection();
    SetItemState(at, kStateSelected, kStateSelected);
    selectionModel()->setCurrentIndex(Model().index(at, 0), QItemSelectionModel::NoUpdate);
    // A ticked box: the state image 2 (the list reads a ticked box as every check bit set).
    const unsigned checkImage = (state & kStateCheckBits) >> 12;
    SetCheck(at, checkImage == 2 || checkImage == 0xF);
    return true;
}

bool CDragList::SpareOwner(const CListNotify &notice)
{
    if (notice.code == kDeleteItem)
        return m_moving;
    if (notice.code != kItemChanged)
        return false;
    // The delegate's notice of a click on a row's check box (sent before the box changes).
    const bool checkClick = notice.iSubItem >= 0 && notice.uChanged == kItemState &&
                            notice.uNewState == kStateCheckBits &&
                            notice.uOldState == kStateCheckBits;
    if (checkClick) {
        const int id = objectName().toInt();
        QMetaObject::invokeMethod(this, [this, id] { emit checkClicked(id); }, Qt::QueuedConnection);
    }
    return m_dragging;
}

int CDragList::AddText(const QString &text, long data)
{
    const int at = InsertItem(GetItemCount(), text.isNull() ? QString(QLatin1String("")) : text);
    if (at >= 0)
        SetItemData(at, data);
    return at;
}

QStringList CDragList::Texts() const
{
    QStringList out;
    for (int row = 0; row < GetItemCount(); ++row)
        out << GetItemText(row, 0);
    return out;
}

std::vector<int> CDragList::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, kNextSelected); row >= 0; row = GetNextItem(row, kNextSelected))
        rows.push_back(row);
    return rows;
}

void CDragList::SelectRows(const std::vector<int> &rows)
{
    clearSelection();
    for (int row : rows)
        SetItemState(row, kStateSelected, kStateSelected);
}

} // namespace kvx
