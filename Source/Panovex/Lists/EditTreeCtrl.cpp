#include "Panovex/Lists/EditTreeCtrl.h"

#include "Panovex/Lists/DragData.h"
#include "Panovex/Lists/EditTreeTexts.h"
#include "Panovex/Lists/EditTreeDelegate.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace kvx {
namespace {

constexpr int kDataRole = Qt::UserRole;

} // namespace

CEditTreeCtrl::CEditTreeCtrl(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    // Every row is one line high: the view need not measure each row to place the rows.
    setUniformRowHeights(true);
    setItemDelegate(new CEditTreeDelegate(*this));
    setMouseTracking(true);

    m_keyMap[{Qt::Key_F2, false, false}] = &CEditTreeCtrl::DoEditLabel;
    m_keyMap[{Qt::Key_Insert, false, false}] = &CEditTreeCtrl::DoInsertSibling;
    m_keyMap[{Qt::Key_Insert, true, false}] = &CEditTreeCtrl::DoInsertChild;
    m_keyMap[{Qt::Key_Insert, false, true}] = &CEditTreeCtrl::DoInsertRoot;
    m_keyMap[{Qt::Key_Delete, false, false}] = &CEditTreeCtrl::DoDeleteItem;
    m_keyMap[{Qt::Key_S, true, false}] = &CEditTreeCtrl::DoSortCurrentLevel;
    m_keyMap[{Qt::Key_S, true, true}] = &CEditTreeCtrl::DoSortCurrentLevelAndBelow;

    m_commandMap[CmdRename] = &CEditTreeCtrl::DoEditLabel;
    m_commandMap[CmdDelete] = &CEditTreeCtrl::DoDeleteItem;
    m_commandMap[CmdNewSibling] = &CEditTreeCtrl::DoInsertSibling;
    m_commandMap[CmdNewChild] = &CEditTreeCtrl::DoInsertChild;
    m_commandMap[CmdNewRoot] = &CEditTreeCtrl::DoInsertRoot;
    m_commandMap[CmdSortLevel] = &CEditTreeCtrl::DoSortCurrentLevel;
    m_commandMap[CmdSortLevelAndBelow] = &CEditTreeCtrl::DoSortCurrentLevelAndBelow;

    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { OnItemCollapsed(item); });
}

CEditTreeCtrl::~CEditTreeCtrl()
{
    m_dragData.reset();
    delete m_menu.data();
}

std::uint32_t CEditTreeCtrl::GetItemData(HTREEITEM item)
{
    return item ? item->data(0, kDataRole).toUInt() : 0;
}

void CEditTreeCtrl::SetItemData(HTREEITEM item, std::uint32_t data)
{
    if (item)
        item->setData(0, kDataRole, data);
}

void CEditTreeCtrl::SetItemSelected(HTREEITEM item, bool selected, bool repaint)
{
    if (!item)
        return;
    if ((selected ? m_selected.insert(item).second : m_selected.erase(item) != 0) && repaint)
        viewport()->update(visualItemRect(item));
}

void CEditTreeCtrl::SetDropHilight(HTREEITEM item)
{
    if (item == m_dropHilite)
        return;
    if (m_dropHilite)
        viewport()->update(visualItemRect(m_dropHilite));
    m_dropHilite = item;
    if (item)
        viewport()->update(visualItemRect(item));
}

CEditTreeCtrl::HTREEITEM CEditTreeCtrl::GetNextVisibleItem(HTREEITEM item) const
{
    return item ? itemBelow(item) : nullptr;
}

CEditTreeCtrl::HTREEITEM CEditTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const
{
    return item ? itemAbove(item) : nullptr;
}

QRect CEditTreeCtrl::LabelRect(HTREEITEM item) const
{
    const QRect row = item ? visualItemRect(item) : QRect();
    if (row.isEmpty())
        return QRect();
    int width = fontMetrics().horizontalAdvance(item->text(0)) + 8;
    if (!item->icon(0).isNull())
        width += iconSize().width() > 0 ? iconSize().width() + 4 : 20;
    return QRect(row.left(), row.top(), std::min(width, std::max(row.width(), 1)), row.height());
}

unsigned CEditTreeCtrl::HitTest(QPoint point, HTREEITEM *item) const
{
    HTREEITEM found = itemAt(point);
    if (item)
        *item = found;
    if (!viewport()->rect().contains(point))
        return HitNowhere;
    if (!found)
        return HitBelow;
    const QRect label = LabelRect(found);
    if (point.x() < label.left())
        return HitIndent;
    if (point.x() > label.right())
        return HitRight;
    const bool icon = !found->icon(0).isNull() && point.x() < label.left() + iconSize().width();
    return icon ? HitOnIcon : HitOnLabel;
}

bool CEditTreeCtrl::SelectItem(HTREEITEM item, ECause cause)
{
    HTREEITEM old = currentItem();
    if (item == old)
        return true;
    if (OnSelchanging(item, old, cause))
        return false;
    // The caret's mark moves with it, as the tree control does.
    SetItemSelected(old, false);
    SetItemSelected(item, true);
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    OnSelchanged(item, old, cause);
    return true;
}

void CEditTreeCtrl::ForgetItems(HTREEITEM item)
{
    for (; item; item = item->parent() ? item->parent()->child(item->parent()->indexOfChild(item) + 1)
                                       : topLevelItem(indexOfTopLevelItem(item) + 1)) {
        SetItemSelected(item, false);
        if (item == m_dropHilite)
            m_dropHilite = nullptr;
        if (item->childCount())
            ForgetItems(item->child(0));
    }
}

void CEditTreeCtrl::DeleteItem(HTREEITEM item)
{
    if (!item)
        return;
    std::vector<HTREEITEM> stack = {item};
    while (!stack.empty()) {
        HTREEITEM next = stack.back();
        stack.pop_back();
        m_selected.erase(next);
        if (next == m_dropHilite)
            m_dropHilite = nullptr;
        if (m_pressItem == next)
            m_pressItem = nullptr;
        for (int i = 0; i < next->childCount(); ++i)
            stack.push_back(next->child(i));
    }
    delete item;
    if (HTREEITEM caret = currentItem())
        SetItemSelected(caret, true);
}

bool CEditTreeCtrl::CanEditLabel(HTREEITEM) { return true; }
bool CEditTreeCtrl::CanSetLabelText(HTREEITEM, const QString &) { return true; }
bool CEditTreeCtrl::CanDeleteItem(HTREEITEM) { return true; }
bool CEditTreeCtrl::CanInsertItem(HTREEITEM) { return true; }
bool CEditTreeCtrl::CanSortLevel(HTREEITEM) { return true; }
bool CEditTreeCtrl::CanDragItem(HTREEITEM) { return true; }
bool CEditTreeCtrl::CanDropItem(HTREEITEM, HTREEITEM, EDropHint) { return true; }
void CEditTreeCtrl::OnNewItem(HTREEITEM) {}
void CEditTreeCtrl::ExtendContextMenu(QMenu &) {}

bool CEditTreeCtrl::HandleKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (!IsEditing()) {
        const auto found = m_keyMap.find({key, ctrl, shift});
        if (found != m_keyMap.end())
            return (this->*(found->second))(currentItem());
    }
    auto *editor = IsEditing() ? viewport()->findChild<QLineEdit *>() : nullptr;
    if (key == Qt::Key_Escape && IsDragging()) {
        DragStop();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // The edit box leaves Enter to its parents, which are this tree: the key comes back
        // here once and stops.
        if (m_forwardingKey)
            return true;
        if (!editor)
            return false;
        m_forwardingKey = true;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        m_forwardingKey = false;
        return true;
    }
    return false;
}

void CEditTreeCtrl::keyPressEvent(QKeyEvent *event)
{
    m_modifiers = event->modifiers();
    if (HandleKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QAbstractItemView::CursorAction move;
    switch (event->key()) {
    case Qt::Key_Up: move = MoveUp; break;
    case Qt::Key_Down: move = MoveDown; break;
    case Qt::Key_Home: move = MoveHome; break;
    case Qt::Key_End: move = MoveEnd; break;
    case Qt::Key_PageUp: move = MovePageUp; break;
    case Qt::Key_PageDown: move = MovePageDown; break;
    default:
        QTreeWidget::keyPressEvent(event);
        return;
    }
    if (HTREEITEM target = itemFromIndex(moveCursor(move, event->modifiers()))) {
        SelectItem(target, ECause::Keyboard);
        scrollToItem(target);
    }
    event->accept();
}

bool CEditTreeCtrl::NewItem(HTREEITEM parent, HTREEITEM after)
{
    if (!CanInsertItem(parent))
        return false;
    auto *item = new QTreeWidgetItem(QStringList(nmEditTreeText::editTreeString(nmEditTreeText::kNewItem)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    QTreeWidgetItem *under = parent ? parent : invisibleRootItem();
    under->insertChild(after ? under->indexOfChild(after) + 1 : under->childCount(), item);
    SelectItem(item);
    OnNewItem(item);
    DoEditLabel(item);
    return true;
}

bool CEditTreeCtrl::DoEditLabel(HTREEITEM item)
{
    if (!item || !CanEditLabel(item))
        return false;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    scrollToItem(item);
    editItem(item, 0);
    return IsEditing();
}

void CEditTreeCtrl::OnEndLabelEdit(HTREEITEM item, const QString &text)
{
    if (item && CanSetLabelText(item, text))
        item->setText(0, text);
}

bool CEditTreeCtrl::DoInsertSibling(HTREEITEM item)
{
    return NewItem(item ? item->parent() : nullptr);
}

bool CEditTreeCtrl::DoInsertChild(HTREEITEM item)
{
    return NewItem(item);
}

bool CEditTreeCtrl::DoInsertRoot(HTREEITEM)
{
    return NewItem(nullptr);
}

bool CEditTreeCtrl::DoDeleteItem(HTREEITEM item)
{
    if (!item || !CanDeleteItem(item))
        return false;
    DeleteItem(item);
    return true;
}

bool CEditTreeCtrl::DoSortCurrentLevel(HTREEITEM item)
{
    SortCurrentLevel(item);
    return true;
}

bool CEditTreeCtrl::DoSortCurrentLevelAndBelow(HTREEITEM item)
{
    SortCurrentLevelAndBelow(item);
    return true;
}

void CEditTreeCtrl::sortLevel(HTREEITEM parent)
{
    (parent ? parent : invisibleRootItem())->sortChildren(0, Qt::AscendingOrder);
}

void CEditTreeCtrl::SortCurrentLevel(HTREEITEM item)
{
    if (!item)
        item = currentItem();
    if (!CanSortLevel(item))
        return;
    sortLevel(item ? item->parent() : nullptr);
}

void CEditTreeCtrl::SortCurrentLevelAndBelow(HTREEITEM item)
{
    if (!item)
        item = currentItem();
    if (!CanSortLevel(item))
        return;
    HTREEITEM parent = item ? item->parent() : nullptr;
    sortLevel(parent);
    QTreeWidgetItem *level = parent ? parent : invisibleRootItem();
    for (int i = 0; i < level->childCount(); ++i) {
        if (level->child(i)->childCount())
            SortCurrentLevelAndBelow(level->child(i)->child(0));
    }
}

void CEditTreeCtrl::TrackMenu(QMenu *menu, QPoint screenPoint, void (CEditTreeCtrl::*command)(int))
{
    delete m_menu.data();
    m_menu = menu;
    m_menuCommand = false;
    // A submenu's command reaches the menu too; the first one counts.
    auto chosen = [this, command](QAction *action) {
        if (m_menuCommand)
            return;
        m_menuCommand = true;
        if (m_menu)
            m_menu->hide();
        (this->*command)(action->data().toInt());
    };
    connect(menu, &QMenu::triggered, this, chosen);
    for (QMenu *submenu : menu->findChildren<QMenu *>())
        connect(submenu, &QMenu::triggered, this, chosen);
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        menu->deleteLater();
        // A drop menu closed without a command ends the drag; the command, when one was
        // chosen, arrives after the menu hid.
        QTimer::singleShot(0, this, [this] {
            if (!m_menuCommand && IsDragging() && !m_menu)
                DragStop();
        });
    });
    menu->popup(screenPoint);
}

void CEditTreeCtrl::DisplayContextMenu(QPoint screenPoint)
{
    HTREEITEM item = nullptr;
    const bool onItem = (HitTest(viewport()->mapFromGlobal(screenPoint), &item) & HitOnItem) != 0;
    auto *menu = new QMenu(this);
    auto add = [](QMenu &to, const QString &text, int id) {
        to.addAction(text)->setData(id);
    };
    auto *insert = new QMenu(nmEditTreeText::editTreeString(nmEditTreeText::kAddMenu), menu);
    if (onItem) {
        if (CanInsertItem(item->parent()))
            add(*insert, nmEditTreeText::editTreeString(nmEditTreeText::kNewSibling), CmdNewSibling);
        if (CanInsertItem(item))
            add(*insert, nmEditTreeText::editTreeString(nmEditTreeText::kNewChild), CmdNewChild);
    }
    if (CanInsertItem(nullptr))
        add(*insert, nmEditTreeText::editTreeString(nmEditTreeText::kNewRoot), CmdNewRoot);
    auto *sort = new QMenu(nmEditTreeText::editTreeString(nmEditTreeText::kSortMenu), menu);
    add(*sort, nmEditTreeText::editTreeString(nmEditTreeText::kSortLevel), CmdSortLevel);
    add(*sort, nmEditTreeText::editTreeString(nmEditTreeText::kSortLevelAndBelow), CmdSortLevelAndBelow);
    if (onItem) {
        if (CanEditLabel(item))
            add(*menu, nmEditTreeText::editTreeString(nmEditTreeText::kRename), CmdRename);
        if (CanDeleteItem(item))
            add(*menu, nmEditTreeText::editTreeString(nmEditTreeText::kDelete), CmdDelete);
    }
    if (!insert->isEmpty())
        menu->addMenu(insert);
    if (onItem) {
        if (!menu->isEmpty())
            menu->addSeparator();
        menu->addMenu(sort);
    }
    ExtendContextMenu(*menu);
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    TrackMenu(menu, screenPoint, &CEditTreeCtrl::OnContextCmd);
}

void CEditTreeCtrl::OnContextCmd(int id)
{
    const auto found = m_commandMap.find(id);
    if (found != m_commandMap.end())
        (this->*(found->second))(currentItem());
}

QPixmap CEditTreeCtrl::CreateDragImage(HTREEITEM item)
{
    if (!item)
        return QPixmap();
    const QRect label = LabelRect(item);
    if (label.isEmpty())
        return QPixmap();
    QPixmap image(label.size());
    image.fill(Qt::white);
    QPainter painter(&image);
    int x = 2;
    if (!item->icon(0).isNull()) {
        item->icon(0).paint(&painter, QRect(x, (label.height() - 16) / 2, 16, 16));
        x += 20;
    }
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, 0, label.width() - x, label.height()),
                     Qt::AlignVCenter | Qt::TextSingleLine, item->text(0));
    return image;
}

} // namespace kvx
