#include "Panovex/Lists/EditTreeCtrlEx.h"

#include "Panovex/Lists/DragDataEx.h"
#include "Panovex/Lists/EditTreeTexts.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace kvx {

CEditTreeCtrlEx::CEditTreeCtrlEx(QWidget *parent)
    : CEditTreeCtrl(parent)
{
    m_keyMap[{Qt::Key_A, true, false}] = static_cast<Operation>(&CEditTreeCtrlEx::DoSelectAll);
    m_commandMap[CmdSelectAll] = static_cast<Operation>(&CEditTreeCtrlEx::DoSelectAll);
    m_commandMap[CmdSelectNone] = static_cast<Operation>(&CEditTreeCtrlEx::DoSelectNone);
}

CEditTreeCtrlEx::~CEditTreeCtrlEx() = default;

bool CEditTreeCtrlEx::DoSelectAll(HTREEITEM)
{
    SelectAll();
    return true;
}

bool CEditTreeCtrlEx::CanEditLabel(HTREEITEM item)
{
    return GetSelectedCount() < 2 && CEditTreeCtrl::CanEditLabel(item);
}

bool CEditTreeCtrlEx::CanInsertItem(HTREEITEM parent)
{
    return GetSelectedCount() < 2 && CEditTreeCtrl::CanInsertItem(parent);
}

bool CEditTreeCtrlEx::CanDropItem(HTREEITEM, HTREEITEM target, EDropHint)
{
    for (HTREEITEM item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item))
        for (HTREEITEM up = target; up; up = up->parent())
            if (up == item)
                return false;
    return true;
}

int CEditTreeCtrlEx::GetSelectedCount() const
{
    int count = 0;
    for (HTREEITEM item = GetFirstItem(); item; item = itemBelow(item))
        count += IsItemSelected(item) ? 1 : 0;
    return count;
}

CEditTreeCtrlEx::HTREEITEM CEditTreeCtrlEx::GetFirstSelectedItem() const
{
    HTREEITEM item = GetFirstItem();
    return item && IsItemSelected(item) ? item : GetNextSelectedItem(item);
}

CEditTreeCtrlEx::HTREEITEM CEditTreeCtrlEx::GetNextSelectedItem(HTREEITEM item) const
{
    for (item = item ? itemBelow(item) : nullptr; item; item = itemBelow(item))
        if (IsItemSelected(item))
            return item;
    return nullptr;
}

CEditTreeCtrlEx::HTREEITEM CEditTreeCtrlEx::GetPrevSelectedItem(HTREEITEM item) const
{
    for (item = item ? itemAbove(item) : nullptr; item; item = itemAbove(item))
        if (IsItemSelected(item))
            return item;
    return nullptr;
}

std::vector<CEditTreeCtrlEx::HTREEITEM> CEditTreeCtrlEx::selectedItems() const
{
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item))
        items.push_back(item);
    return items;
}

void CEditTreeCtrlEx::ClearSelection(HTREEITEM keep, HTREEITEM first)
{
    if (!first) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            ClearSelection(keep, topLevelItem(i));
        viewport()->update();
        return;
    }
    std::vector<HTREEITEM> stack = {first};
    while (!stack.empty()) {
        HTREEITEM item = stack.back();
        stack.pop_back();
        if (item != keep)
            SetItemSelected(item, false, false);
        for (int i = 0; i < item->childCount(); ++i)
            stack.push_back(item->child(i));
    }
}

void CEditTreeCtrlEx::DeselectTree(HTREEITEM item)
{
    if (!item)
        return;
    QTreeWidgetItem *level = item->parent() ? item->parent() : invisibleRootItem();
    for (int i = level->indexOfChild(item); i >= 0 && i < level->childCount(); ++i)
        ClearSelection(nullptr, level->child(i));
    viewport()->update();
}

void CEditTreeCtrlEx::SelectAll()
{
    for (HTREEITEM item = GetFirstItem(); item; item = itemBelow(item))
        SetItemSelected(item, true, false);
    viewport()->update();
}

void CEditTreeCtrlEx::SelectItems(HTREEITEM first, HTREEITEM last)
{
    if (!first || !last || first == last) {
        SetItemSelected(first ? first : last, true);
        return;
    }
    bool inside = false;
    for (HTREEITEM item = GetFirstItem(); item; item = itemBelow(item)) {
        const bool end = item == first || item == last;
        if (end)
            inside = !inside;
        if (inside || end)
            SetItemSelected(item, true, false);
        if (end && !inside)
            break;
    }
    viewport()->update();
}

void CEditTreeCtrlEx::InvalidateSelectedItems()
{
    for (HTREEITEM item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item))
        viewport()->update(visualItemRect(item));
}

void CEditTreeCtrlEx::GetSelectedItemsWithoutDescendents(std::list<HTREEITEM> &items)
{
    for (HTREEITEM item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item)) {
        bool under = false;
        for (HTREEITEM kept : items)
            for (HTREEITEM up = item; up && !under; up = up->parent())
                under = up == kept;
        if (!under)
            items.push_back(item);
    }
}

bool CEditTreeCtrlEx::OnSelchanging(HTREEITEM newItem, HTREEITEM oldItem, ECause cause)
{
    if (!m_multiSelect) {
        ClearSelection(newItem);
        return CEditTreeCtrl::OnSelchanging(newItem, oldItem, cause);
    }
    const bool ctrl = Modifiers().testFlag(Qt::ControlModifier);
    const bool shift = Modifiers().testFlag(Qt::ShiftModifier);
    m_oldWasSelected = oldItem && IsItemSelected(oldItem);
    if (cause == ECause::Mouse && ctrl) {
        if (IsItemSelected(newItem)) {
            DeselectItem(newItem);
            viewport()->repaint();
            return true;
        }
        if (oldItem && !IsItemSelected(oldItem))
            m_oldWasSelected = false;
    } else if (cause == ECause::Keyboard && shift) {
        if (IsItemSelected(newItem))
            m_oldWasSelected = false;
    } else if (cause == ECause::Unknown && IsDragging() && newItem && !IsItemSelected(newItem)) {
        if (!ctrl) {
            ClearSelection(newItem);
            m_oldWasSelected = false;
        }
        SetItemSelected(newItem, true);
        DragData()->DestroyImage();
        DragData()->CreateImage();
    }
    m_selectionBefore = selectedItems();
    return false;
}

void CEditTreeCtrlEx::OnSelchanged(HTREEITEM newItem, HTREEITEM oldItem, ECause cause)
{
    if (!m_multiSelect)
        return;
    const bool ctrl = Modifiers().testFlag(Qt::ControlModifier);
    const bool shift = Modifiers().testFlag(Qt::ShiftModifier);
    if ((ctrl && cause == ECause::Mouse) || (shift && cause == ECause::Keyboard)) {
        if (oldItem && m_oldWasSelected) {
            for (HTREEITEM item : m_selectionBefore)
                SetItemSelected(item, true);
            SetItemSelected(oldItem, true);
        }
        SetItemSelected(newItem, true);
    } else if (shift && cause == ECause::Mouse) {
        SelectItems(oldItem, newItem);
    } else if (cause == ECause::Mouse || cause == ECause::Keyboard) {
        ClearSelection(newItem);
    } else if (oldItem && m_oldWasSelected) {
        SetItemSelected(oldItem, true);
    }
}

bool CEditTreeCtrlEx::OnClick(HTREEITEM item, unsigned hit)
{
    if (!m_multiSelect)
        return false;
    const bool onCaret = item && item == currentItem() && (hit & HitOnItem);
    if (!Modifiers().testFlag(Qt::ControlModifier)) {
        if (!Modifiers().testFlag(Qt::ShiftModifier) && onCaret && GetSelectedCount() >= 2) {
            ClearSelection(item);
            viewport()->repaint();
            return true;
        }
    } else if (onCaret) {
        SetItemSelected(item, !IsItemSelected(item));
        viewport()->repaint();
    }
    return false;
}

void CEditTreeCtrlEx::OnItemCollapsed(HTREEITEM item)
{
    if (item && item->childCount())
        DeselectTree(item->child(0));
}

void CEditTreeCtrlEx::focusInEvent(QFocusEvent *event)
{
    CEditTreeCtrl::focusInEvent(event);
    if (GetSelectedCount() >= 2)
        InvalidateSelectedItems();
}

void CEditTreeCtrlEx::focusOutEvent(QFocusEvent *event)
{
    CEditTreeCtrl::focusOutEvent(event);
    if (GetSelectedCount() >= 2)
        InvalidateSelectedItems();
}

void CEditTreeCtrlEx::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const unsigned hit = HitTest(point, nullptr);
    if (m_multiSelect && !IsDragging() && event->button() == Qt::LeftButton &&
        (hit == HitRight || hit == HitBelow)) {
        setFocus(Qt::MouseFocusReason);
        m_bandBefore = selectedItems();
        for (HTREEITEM item : m_bandBefore)
            SetItemSelected(item, false);
        m_tracker.Begin(*this, *viewport(), point);
        return;
    }
    CEditTreeCtrl::mousePressEvent(event);
}

void CEditTreeCtrlEx::mouseMoveEvent(QMouseEvent *event)
{
    if (IsTrackingBand()) {
        OnChangedRect(m_tracker.Move(event->position().toPoint()));
        return;
    }
    CEditTreeCtrl::mouseMoveEvent(event);
}

void CEditTreeCtrlEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsTrackingBand() && event->button() == Qt::LeftButton) {
        if (m_tracker.End().isEmpty()) {
            ClearSelection();
            for (HTREEITEM item : m_bandBefore)
                SetItemSelected(item, true);
            viewport()->update();
        }
        m_bandBefore.clear();
        return;
    }
    CEditTreeCtrl::mouseReleaseEvent(event);
}

void CEditTreeCtrlEx::OnChangedRect(QRect band)
{
    const QRect client = viewport()->rect();
    HTREEITEM first = nullptr;
    for (HTREEITEM item = itemAt(0, 0); item; item = itemBelow(item)) {
        const QRect label = LabelRect(item);
        if (label.top() > client.bottom())
            break;
        if (!client.contains(label.topLeft()) && !client.contains(label.bottomRight()))
            continue;
        const bool inBand = band.contains(label.topLeft()) || band.contains(label.bottomRight());
        SetItemSelected(item, inBand);
        if (inBand && !first) {
            first = item;
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
    }
}

void CEditTreeCtrlEx::ExtendContextMenu(QMenu &menu)
{
    if (!m_multiSelect)
        return;
    if (!menu.isEmpty())
        menu.addSeparator();
    menu.addAction(nmEditTreeText::editTreeString(nmEditTreeText::kSelectAll))->setData(int(CmdSelectAll));
    menu.addAction(nmEditTreeText::editTreeString(nmEditTreeText::kSelectNone))->setData(int(CmdSelectNone));
}

void CEditTreeCtrlEx::OnExCmd(int id)
{
    if (id == CmdSelectAll)
        DoSelectAll(nullptr);
    else if (id == CmdSelectNone)
        DoSelectNone(nullptr);
}

bool CEditTreeCtrlEx::DoSelectNone(HTREEITEM)
{
    ClearSelection();
    return true;
}

void CEditTreeCtrlEx::DragStart()
{
    CEditTreeCtrl::DragStart();
    InvalidateSelectedItems();
    viewport()->repaint();
}

void CEditTreeCtrlEx::DragStop()
{
    CEditTreeCtrl::DragStop();
    InvalidateSelectedItems();
    viewport()->repaint();
}

void CEditTreeCtrlEx::DragMoveItem(HTREEITEM, HTREEITEM target, EDropHint hint, bool copy)
{
    std::list<HTREEITEM> items;
    GetSelectedItemsWithoutDescendents(items);
    setUpdatesEnabled(false);
    for (HTREEITEM item : items)
        CEditTreeCtrl::DragMoveItem(item, target, hint, copy);
    setUpdatesEnabled(true);
}

CDragData *CEditTreeCtrlEx::CreateDragData(HTREEITEM item, bool rightButton)
{
    return new CDragDataEx(*this, item, rightButton);
}

bool CEditTreeCtrlEx::DoDeleteItem(HTREEITEM)
{
    std::list<HTREEITEM> items;
    GetSelectedItemsWithoutDescendents(items);
    for (HTREEITEM item : items)
        if (!CEditTreeCtrl::DoDeleteItem(item))
            return false;
    return true;
}

QPixmap CEditTreeCtrlEx::CreateDragImageEx()
{
    const std::vector<HTREEITEM> items = selectedItems();
    if (items.empty())
        return QPixmap();
    if (items.size() == 1)
        return CreateDragImage(items.front());
    const int cx = 16;
    const QFontMetrics metrics(font());
    int width = 0;
    for (HTREEITEM item : items)
        width = std::max(width, metrics.horizontalAdvance(item->text(0)) + cx);
    const int line = metrics.height();
    QPixmap image(width + 2, (line + 2) * int(items.size()));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(Qt::black);
    QRect rect(1, 1, width, line);
    for (HTREEITEM item : items) {
        if (!item->icon(0).isNull())
            item->icon(0).paint(&painter, QRect(rect.left() + 3, rect.top(), 16, 16));
        painter.drawText(rect.adjusted(cx, 0, 0, 0), Qt::TextSingleLine | Qt::AlignLeft,
                         item->text(0));
        rect.translate(0, line + 2);
    }
    return image;
}

} // namespace kvx
