// The mouse side of the editable tree: clicks, the context menu from the mouse, and the
// drags inside the tree with their cursors, drop hints, drop menu and moves.

#include "Panovex/Lists/DragData.h"
#include "Panovex/Lists/EditTreeTexts.h"
#include "Panovex/Lists/EditTreeCtrl.h"

#include <QtGui/QBitmap>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <map>
#include <utility>

namespace kvx {
namespace {

/// One drag cursor: a white arrow outlined in black beside a small item, mirrored for the
/// hint, with a plus box for a copy or a cross box for no drop.
QCursor makeCursor(CEditTreeCtrl::EDropHint hint, bool copy)
{
    QBitmap shape(32, 32);
    QBitmap mask(32, 32);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    const QPolygon arrow({{0, 0}, {0, 12}, {3, 9}, {6, 14}, {8, 13}, {5, 8}, {9, 8}});
    auto draw = [&](QBitmap &on, bool outline) {
        QPainter painter(&on);
        painter.setPen(Qt::color1);
        painter.setBrush(Qt::color1);
        QTransform place;
        if (hint == CEditTreeCtrl::DropAfter)
            place = QTransform(1, 0, 0, -1, 4, 29);
        else if (hint == CEditTreeCtrl::DropInside)
            place = QTransform(-1, 0, 0, -1, 27, 29);
        else
            place = QTransform::fromTranslate(4, 2);
        painter.setTransform(place);
        if (outline)
            painter.drawPolygon(arrow);
        painter.setTransform(QTransform());
        const QRect item = hint == CEditTreeCtrl::DropInside ? QRect(6, 6, 12, 8)
                           : hint == CEditTreeCtrl::DropAfter ? QRect(10, 10, 12, 8)
                                                                : QRect(10, 18, 12, 8);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item);
        if (copy || hint == CEditTreeCtrl::DropNone) {
            const QRect box(20, 20, 10, 10);
            painter.drawRect(box);
            if (hint == CEditTreeCtrl::DropNone) {
                painter.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
                painter.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));
            } else {
                painter.drawLine(box.center().x() - 3, box.center().y(), box.center().x() + 3,
                                 box.center().y());
                painter.drawLine(box.center().x(), box.center().y() - 3, box.center().x(),
                                 box.center().y() + 3);
            }
        }
    };
    draw(mask, true);
    draw(shape, false);
    const QPoint hot = hint == CEditTreeCtrl::DropAfter    ? QPoint(4, 29)
                       : hint == CEditTreeCtrl::DropInside ? QPoint(27, 29)
                                                            : QPoint(4, 2);
    return QCursor(shape, mask, hot.x(), hot.y());
}

} // namespace

const QCursor &CEditTreeCtrl::DragCursor(EDropHint hint, bool copy)
{
    static const auto cursors = [] {
        std::map<std::pair<int, bool>, QCursor> map;
        for (EDropHint h : {DropAfter, DropBefore, DropInside, DropNone})
            for (bool c : {false, true})
                map.emplace(std::make_pair(int(h), c), makeCursor(h, c && h != DropNone));
        return map;
    }();
    return cursors.at({int(hint), copy && hint != DropNone});
}

bool CEditTreeCtrl::OnSelchanging(HTREEITEM newItem, HTREEITEM, ECause cause)
{
    if (cause == ECause::Unknown && IsDragging() && newItem && !IsItemSelected(newItem)) {
        SetItemSelected(newItem, true);
        m_dragData->DestroyImage();
        m_dragData->CreateImage();
    }
    return false;
}

void CEditTreeCtrl::OnSelchanged(HTREEITEM, HTREEITEM, ECause) {}

bool CEditTreeCtrl::OnClick(HTREEITEM, unsigned) { return false; }

void CEditTreeCtrl::OnItemCollapsed(HTREEITEM) {}

void CEditTreeCtrl::OnRclick(QPoint point)
{
    HTREEITEM item = nullptr;
    if (HitTest(point, &item) & HitOnItem)
        SelectItem(item, ECause::Mouse);
    DisplayContextMenu(viewport()->mapToGlobal(point));
}

void CEditTreeCtrl::mousePressEvent(QMouseEvent *event)
{
    m_modifiers = event->modifiers();
    m_cursor = event->position().toPoint();
    if (IsDragging())
        return; // the buttons end a drag on their release
    HTREEITEM item = nullptr;
    const unsigned hit = HitTest(m_cursor, &item);
    if (event->button() == Qt::LeftButton && hit == HitIndent) {
        QTreeWidget::mousePressEvent(event); // the expander
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pressButton = event->button();
    m_pressPos = m_cursor;
    m_pressHit = hit;
    m_pressItem = (hit & (HitOnItem | HitRight)) ? item : nullptr;
}

void CEditTreeCtrl::mouseMoveEvent(QMouseEvent *event)
{
    m_modifiers = event->modifiers();
    m_cursor = event->position().toPoint();
    if (IsDragging()) {
        DragMove();
        return;
    }
    if (m_pressItem && (m_pressHit & HitOnItem) && (event->buttons() & m_pressButton) &&
        (m_cursor - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        HTREEITEM item = m_pressItem;
        m_pressItem = nullptr;
        OnBeginDrag(item, m_pressButton == Qt::RightButton);
    }
}

void CEditTreeCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    m_modifiers = event->modifiers();
    m_cursor = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    if (IsDragging()) {
        if (button == Qt::LeftButton)
            DragEnd();
        else if (button == Qt::RightButton)
            m_dragData->IsRightDrag() ? DragEnd() : DragStop();
        return;
    }
    const bool pressed = button == m_pressButton;
    HTREEITEM item = m_pressItem;
    const unsigned hit = m_pressHit;
    m_pressButton = Qt::NoButton;
    m_pressItem = nullptr;
    if (!pressed)
        return;
    if (button == Qt::RightButton) {
        OnRclick(m_cursor);
        return;
    }
    if (button == Qt::LeftButton && item && (hit & HitOnItem) && !OnClick(item, hit))
        SelectItem(item, ECause::Mouse);
}

void CEditTreeCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    HTREEITEM item = nullptr;
    if (event->button() == Qt::LeftButton && (HitTest(event->position().toPoint(), &item) &
                                              HitOnItem) && item->childCount())
        item->setExpanded(!item->isExpanded());
    else
        mousePressEvent(event);
}

void CEditTreeCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse)
        DisplayContextMenu(event->globalPos());
}

void CEditTreeCtrl::OnBeginDrag(HTREEITEM item, bool rightButton)
{
    if (!item || IsDragging() || !CanDragItem(item))
        return;
    m_dragData.reset(CreateDragData(item, rightButton));
    DragStart();
}

CDragData *CEditTreeCtrl::CreateDragData(HTREEITEM item, bool rightButton)
{
    return new CDragData(*this, item, rightButton);
}

void CEditTreeCtrl::DragStart()
{
    m_dragData->StartDrag();
    SelectItem(m_dragData->GetDraggedItem());
}

void CEditTreeCtrl::DragMove()
{
    EDropHint hint = DropNone;
    HTREEITEM target = GetDropTarget(hint);
    SetDragCursor(target, hint);
}

CEditTreeCtrl::EDropHint CEditTreeCtrl::GetDropHint(unsigned hit)
{
    EDropHint hint = DropNone;
    if (hit == HitRight) {
        hint = DropInside;
    } else if (hit & HitOnItem) {
        hint = DropBefore;
        if (m_dropHilite) {
            const QRect rect = visualItemRect(m_dropHilite);
            if (m_cursor.y() - rect.top() > rect.bottom() - m_cursor.y())
                hint = DropAfter;
        }
    } else if (hit == HitBelow) {
        hint = DropAfter;
    }
    m_dragData->SetDropHint(hint);
    return hint;
}

CEditTreeCtrl::HTREEITEM CEditTreeCtrl::GetDropTarget(EDropHint &hint)
{
    HTREEITEM item = nullptr;
    hint = GetDropHint(HitTest(m_cursor, &item));
    HTREEITEM dragged = m_dragData->GetDraggedItem();
    if (!item) {
        m_dragData->SetDropTarget(nullptr);
        m_dragData->ShowImage(m_cursor);
        if (hint != DropNone && !CanDropItem(dragged, nullptr, hint))
            hint = DropNone;
        m_dragData->SetDropHint(hint);
        return nullptr;
    }
    m_dragData->HideImage();
    SetDropHilight(item);
    if (m_dragData->CheckExpand(item))
        item->setExpanded(true);
    m_dragData->SetDropTarget(item);
    if (HTREEITEM before = GetPrevVisibleItem(item))
        scrollToItem(before);
    if (HTREEITEM after = GetNextVisibleItem(item))
        scrollToItem(after);
    if (IsAncestor(dragged, item) || !CanDropItem(dragged, item, hint))
        hint = DropNone;
    m_dragData->SetDropHint(hint);
    m_dragData->ShowImage(m_cursor);
    return item;
}

void CEditTreeCtrl::SetDragCursor(HTREEITEM, EDropHint hint)
{
    viewport()->setCursor(DragCursor(hint, m_modifiers.testFlag(Qt::ControlModifier)));
}

void CEditTreeCtrl::DragEnd()
{
    EDropHint hint = DropNone;
    HTREEITEM target = GetDropTarget(hint);
    if (m_dragData->IsRightDrag()) {
        if (hint == DropNone)
            DragStop();
        else
            DragDisplayContextMenu(viewport()->mapToGlobal(m_cursor));
        return;
    }
    DragMoveItem(m_dragData->GetDraggedItem(), target, hint,
                 m_modifiers.testFlag(Qt::ControlModifier));
    DragStop();
}

void CEditTreeCtrl::DragStop()
{
    if (!m_dragData)
        return;
    m_dragData->StopDrag();
    m_dragData.reset();
}

void CEditTreeCtrl::DragDisplayContextMenu(QPoint screenPoint)
{
    auto *menu = new QMenu(this);
    QAction *copy = menu->addAction(nmEditTreeText::editTreeString(nmEditTreeText::kCopyHere));
    copy->setData(int(CmdCopyHere));
    QAction *move = menu->addAction(nmEditTreeText::editTreeString(nmEditTreeText::kMoveHere));
    move->setData(int(CmdMoveHere));
    menu->addSeparator();
    menu->addAction(nmEditTreeText::editTreeString(nmEditTreeText::kCancelDrop))->setData(int(CmdCancelDrag));
    menu->setDefaultAction(m_modifiers.testFlag(Qt::ControlModifier) ? copy : move);
    TrackMenu(menu, screenPoint, &CEditTreeCtrl::OnDragContextCmd);
}

void CEditTreeCtrl::OnDragContextCmd(int id)
{
    if (!m_dragData)
        return;
    if (id != CmdCancelDrag)
        DragMoveItem(m_dragData->GetDraggedItem(), m_dragData->GetDropTarget(),
                     m_dragData->GetDropHint(), id == CmdCopyHere);
    DragStop();
}

bool CEditTreeCtrl::IsAncestor(HTREEITEM a, HTREEITEM b)
{
    for (; b; b = b->parent())
        if (a == b)
            return true;
    return false;
}

void CEditTreeCtrl::DragMoveItem(HTREEITEM dragged, HTREEITEM target, EDropHint hint, bool copy)
{
    if (!dragged || hint == DropNone || IsAncestor(dragged, target) ||
        !CanDropItem(dragged, target, hint))
        return;
    if (!target && hint == DropAfter)
        target = topLevelItemCount() ? topLevelItem(topLevelItemCount() - 1) : nullptr;
    if (!target)
        return;
    HTREEITEM parent = nullptr;
    HTREEITEM after = nullptr;
    bool first = false;
    if (hint == DropInside) {
        parent = target;
        after = target->childCount() ? target->child(target->childCount() - 1) : nullptr;
        first = !after;
    } else {
        parent = target->parent();
        QTreeWidgetItem *level = parent ? parent : invisibleRootItem();
        const int at = level->indexOfChild(target);
        after = hint == DropAfter ? target : (at > 0 ? level->child(at - 1) : nullptr);
        first = !after;
    }
    HTREEITEM made = CopyItem(dragged, parent, first ? nullptr : after);
    SelectItem(made);
    if (!copy)
        DeleteItem(dragged);
}

CEditTreeCtrl::HTREEITEM CEditTreeCtrl::CopyItem(HTREEITEM source, HTREEITEM parent, HTREEITEM after)
{
    QTreeWidgetItem *level = parent ? parent : invisibleRootItem();
    HTREEITEM made = source->clone();
    level->insertChild(after ? level->indexOfChild(after) + 1 : 0, made);
    return made;
}

} // namespace kvx
