#include "Widgora/FieldMapping/FieldDragList.h"

#include "Widgora/FieldMapping/MapFieldDlg.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>

namespace kvx {

CFieldDragList::CFieldDragList(CMapFieldDlg *dialog, QWidget *parent)
    : QTreeWidget(parent), m_dialog(dialog)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setDragEnabled(false);
    setAcceptDrops(false);
    // The report view's grid lines.
    setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                 "border-bottom: 1px solid palette(mid); }"));
}

CFieldDragList::~CFieldDragList()
{
    if (m_holdsCursor)
        QApplication::restoreOverrideCursor();
}

QWidget *CFieldDragList::DragImage() const
{
    return m_image.get();
}

void CFieldDragList::SetDragMode(bool on)
{
    if (on) {
        clearSelection();
        setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectItems);
    }
    m_dragging = on;
    viewport()->update();
}

void CFieldDragList::AutoSizeColumns()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void CFieldDragList::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    m_pressed = -1;
    if (event->button() != Qt::LeftButton)
        return;
    if (QTreeWidgetItem *item = itemAt(event->position().toPoint())) {
        m_pressed = indexOfTopLevelItem(item);
        m_pressPos = event->position().toPoint();
    }
}

void CFieldDragList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_dragging && m_pressed >= 0 && (event->buttons() & Qt::LeftButton) &&
        (at - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        BeginDrag(m_pressPos);
        if (!m_dragging)
            m_pressed = -1;
    }
    if (m_dragging) {
        DragMove(viewport()->mapToGlobal(at), event->modifiers());
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CFieldDragList::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        DragEnd(viewport()->mapToGlobal(event->position().toPoint()), event->modifiers());
        return;
    }
    m_pressed = -1;
    QTreeWidget::mouseReleaseEvent(event);
}

void CFieldDragList::BeginDrag(const QPoint &at)
{
    m_image.reset();
    m_hover = -1;
    m_target = nullptr;
    QTreeWidgetItem *item = topLevelItem(m_pressed);
    if (!item || !CanDrag())
        return;
    QRect rect = visualItemRect(item);
    rect.setLeft(0);
    rect.setRight(viewport()->width() - 1);
    const QPixmap picture = viewport()->grab(rect);
    if (picture.isNull())
        return;
    m_image = std::make_unique<QLabel>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setWindowOpacity(0.7);
    m_image->setPixmap(picture);
    m_image->resize(picture.size() / picture.devicePixelRatio());
    m_hotSpot = at - rect.topLeft();
    m_dialog->SetDragMode(true);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_holdsCursor = true;
    viewport()->grabMouse();
    m_image->move(viewport()->mapToGlobal(at) - m_hotSpot);
    m_image->show();
}

CFieldDragList *CFieldDragList::ListAt(const QPoint &global) const
{
    QWidget *under = QApplication::widgetAt(global);
    if (under == m_image.get())
        under = nullptr;
    if (!under || under->window() != m_dialog) {
        // The platform may know no window at that point (an offscreen run): the dialog's own
        // child there, when the point lies inside the dialog.
        const QPoint local = m_dialog->mapFromGlobal(global);
        under = m_dialog->rect().contains(local) ? m_dialog->childAt(local) : nullptr;
    }
    for (QWidget *widget = under; widget; widget = widget->parentWidget()) {
        if (widget == m_dialog)
            return nullptr;
        if (auto *list = dynamic_cast<CFieldDragList *>(widget))
            return list->isEnabled() && list->window() == m_dialog ? list : nullptr;
    }
    return nullptr;
}

void CFieldDragList::SetHover(int row)
{
    if (row == m_hover)
        return;
    if (m_target && m_hover >= 0)
        m_target->SetDropHilite(m_hover, false);
    m_hover = row;
    if (m_target && m_hover >= 0)
        m_target->SetDropHilite(m_hover, true);
    if (m_target)
        m_target->viewport()->update();
}

void CFieldDragList::DragMove(const QPoint &global, Qt::KeyboardModifiers keys)
{
    if (!m_dragging)
        return;
    if (m_image)
        m_image->move(global - m_hotSpot);
    CFieldDragList *under = ListAt(global);
    if (under != m_target) {
        SetHover(-1);
        m_target = under;
    }
    if (m_target) {
        // Outside the target's viewport (its header, the strip below its rows) no row is hit.
        const QPoint inside = m_target->viewport()->mapFromGlobal(global);
        QTreeWidgetItem *item =
            m_target->viewport()->rect().contains(inside) ? m_target->itemAt(inside) : nullptr;
        SetHover(item ? m_target->indexOfTopLevelItem(item) : -1);
    }
    const Qt::CursorShape shape = CanDrop(keys) ? Qt::ArrowCursor : Qt::ForbiddenCursor;
    if (m_holdsCursor)
        QApplication::changeOverrideCursor(shape);
}

void CFieldDragList::DragEnd(const QPoint &global, Qt::KeyboardModifiers keys)
{
    DragMove(global, keys);
    viewport()->releaseMouse();
    m_image.reset();
    if (m_holdsCursor) {
        QApplication::restoreOverrideCursor();
        m_holdsCursor = false;
    }
    m_dialog->SetDragMode(false);
    const int hover = m_hover;
    if (m_target && hover >= 0)
        m_target->SetDropHilite(hover, false);
    if (CanDrop(keys))
        DoDrop(keys);
    m_hover = -1;
    m_target = nullptr;
    m_pressed = -1;
}

bool CFieldDragList::CanDrop(Qt::KeyboardModifiers keys)
{
    return m_target ? m_target->CanDropFrom(this, keys) : CanDropOutside(keys);
}

void CFieldDragList::DoDrop(Qt::KeyboardModifiers keys)
{
    if (m_target)
        m_target->DropFrom(this, keys);
    else
        DropOutside(keys);
    m_dialog->UpdateOkButton();
}

} // namespace kvx
