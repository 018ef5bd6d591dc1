#include "Panovex/SubCharts/SECTreeCtrlEnter.h"

#include <QtCore/QTimer>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>

namespace kvx {
namespace {

constexpr int kSubChartRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;

/// The label editor of the tree: a finished edit goes to the tree, which decides what the
/// node shows; Enter and Escape take the focus back to the tree, which ends the edit.
class CLabelDelegate final : public QStyledItemDelegate
{
public:
    explicit CLabelDelegate(SECTreeCtrlEnter &tree)
        : QStyledItemDelegate(&tree)
        , m_tree(tree)
    {}

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line)
            m_tree.EndLabelEdit(m_tree.itemFromIndex(index), line->text());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                // The focus goes back to the tree, which ends the edit with the text typed.
                if (auto *editor = qobject_cast<QWidget *>(watched)) {
                    emit const_cast<CLabelDelegate *>(this)->commitData(editor);
                    emit const_cast<CLabelDelegate *>(this)->closeEditor(editor, NoHint);
                }
                m_tree.setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    SECTreeCtrlEnter &m_tree;
};

} // namespace

SECTreeCtrlEnter::SECTreeCtrlEnter(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("SubChartTree"));
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setItemDelegate(new CLabelDelegate(*this));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    QObject::connect(this, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
                         if (m_navigateOnSelect && !m_deleting && current && m_navigate)
                             m_navigate(current);
                     });
}

SECTreeCtrlEnter::~SECTreeCtrlEnter() = default;

QTreeWidgetItem *SECTreeCtrlEnter::InsertNode(XChSubChart *subChart, const QString &text,
                                              int state, QTreeWidgetItem *parent)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kSubChartRole, QVariant::fromValue(reinterpret_cast<quintptr>(subChart)));
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_labelEditing)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    SetState(item, state);
    m_checkedCount = -1;
    return item;
}

XChSubChart *SECTreeCtrlEnter::SubChartOf(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<XChSubChart *>(item->data(0, kSubChartRole).value<quintptr>())
                : nullptr;
}

int SECTreeCtrlEnter::StateOf(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, kStateRole).toInt() : 0;
}

void SECTreeCtrlEnter::SetState(QTreeWidgetItem *item, int state)
{
    if (!item)
        return;
    item->setData(0, kStateRole, state);
    if (m_checkBoxes)
        item->setData(0, Qt::CheckStateRole, state == kChecked ? Qt::Checked : Qt::Unchecked);
}

bool SECTreeCtrlEnter::IsChecked(const QTreeWidgetItem *item) const
{
    return m_checkBoxes && item && StateOf(item) != kUnchecked;
}

std::vector<QTreeWidgetItem *> SECTreeCtrlEnter::PreOrder() const
{
    std::vector<QTreeWidgetItem *> nodes;
    std::vector<QTreeWidgetItem *> pending;
    for (int at = topLevelItemCount() - 1; at >= 0; --at)
        pending.push_back(topLevelItem(at));
    while (!pending.empty()) {
        QTreeWidgetItem *item = pending.back();
        pending.pop_back();
        nodes.push_back(item);
        for (int at = item->childCount() - 1; at >= 0; --at)
            pending.push_back(item->child(at));
    }
    return nodes;
}

int SECTreeCtrlEnter::NodeCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<SECTreeCtrlEnter *>(this)); *it; ++it)
        ++count;
    return count;
}

int SECTreeCtrlEnter::CheckedCount()
{
    if (m_checkedCount < 0) {
        m_checkedCount = 0;
        for (QTreeWidgetItem *item : PreOrder())
            if (IsChecked(item))
                ++m_checkedCount;
    }
    return m_checkedCount;
}

void SECTreeCtrlEnter::CheckAll()
{
    for (QTreeWidgetItem *item : PreOrder())
        SetState(item, kChecked);
    m_checkedCount = -1;
}

void SECTreeCtrlEnter::UncheckAll()
{
    for (QTreeWidgetItem *item : PreOrder())
        SetState(item, kUnchecked);
    m_checkedCount = -1;
}

void SECTreeCtrlEnter::DeleteAllNodes()
{
    m_deleting = true;
    m_dropHighlight = nullptr;
    m_queued = nullptr;
    clear();
    m_deleting = false;
    m_checkedCount = -1;
}

void SECTreeCtrlEnter::SetDropHighlight(QTreeWidgetItem *item)
{
    if (item == m_dropHighlight)
        return;
    if (m_dropHighlight) {
        m_dropHighlight->setData(0, Qt::BackgroundRole, QVariant());
        m_dropHighlight->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropHighlight = item;
    if (item) {
        item->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
        item->setData(0, Qt::ForegroundRole, palette().brush(QPalette::HighlightedText));
    }
}

QRect SECTreeCtrlEnter::CheckBoxRect(const QTreeWidgetItem *item) const
{
    const QModelIndex index = indexFromItem(item);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.index = index;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

SECTreeCtrlEnter::EHit SECTreeCtrlEnter::HitTest(const QPoint &point, QTreeWidgetItem **item) const
{
    if (item)
        *item = nullptr;
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return EHit::None;
    const QRect row = visualRect(index);
    if (point.y() < row.top() || point.y() > row.bottom())
        return EHit::None;
    if (item)
        *item = itemFromIndex(index);
    if (m_checkBoxes && CheckBoxRect(itemFromIndex(index)).contains(point))
        return EHit::StateIcon;
    if (point.x() >= row.left())
        return EHit::Label;
    // Left of the node: its expand button just before it, the indent before that.
    if (point.x() >= row.left() - indentation())
        return EHit::None;
    return EHit::Indent;
}

bool SECTreeCtrlEnter::EditLabel(QTreeWidgetItem *item)
{
    if (!item || !m_labelEditing)
        return false;
    editItem(item, 0);
    return IsEditingLabel();
}

bool SECTreeCtrlEnter::IsEditingLabel() const
{
    return state() == QAbstractItemView::EditingState;
}

void SECTreeCtrlEnter::EndLabelEdit(QTreeWidgetItem *item, const QString &text)
{
    if (m_deleting || !item)
        return;
    const QString shown = m_endLabelEdit ? m_endLabelEdit(item, text) : text;
    item->setText(0, shown);
}

void SECTreeCtrlEnter::postNavigate(QTreeWidgetItem *item)
{
    m_queued = item;
    if (m_queuePosted)
        return;
    m_queuePosted = true;
    QTimer::singleShot(0, this, [this] { runQueuedNavigate(); });
}

void SECTreeCtrlEnter::runQueuedNavigate()
{
    m_queuePosted = false;
    QTreeWidgetItem *item = m_queued;
    m_queued = nullptr;
    ++m_queuedRuns;
    if (item && m_navigate)
        m_navigate(item);
    setFocus(Qt::OtherFocusReason);
}

void SECTreeCtrlEnter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QTreeWidgetItem *item = nullptr;
        const EHit hit = HitTest(event->position().toPoint(), &item);
        if (hit == EHit::StateIcon) {
            SetState(item, StateOf(item) == kUnchecked ? kChecked : kUnchecked);
            m_checkedCount = -1;
            if (m_checksChanged)
                m_checksChanged();
            event->accept();
            return;
        }
        if (hit == EHit::Label || hit == EHit::Indent)
            postNavigate(item);
    }
    QTreeWidget::mousePressEvent(event);
}

void SECTreeCtrlEnter::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Never the tree's own double click: it would open or close the node.
    QTreeWidgetItem *item = nullptr;
    const EHit hit = HitTest(event->position().toPoint(), &item);
    if (event->button() == Qt::LeftButton && (hit == EHit::Label || hit == EHit::StateIcon))
        EditLabel(item);
    event->accept();
}

void SECTreeCtrlEnter::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    default:
        QTreeWidget::keyPressEvent(event);
    }
}

void SECTreeCtrlEnter::focusInEvent(QFocusEvent *event)
{
    // Taking the focus may make the first node current: that is no navigation.
    const bool navigate = m_navigateOnSelect;
    m_navigateOnSelect = false;
    QTreeWidget::focusInEvent(event);
    m_navigateOnSelect = navigate;
}

void SECTreeCtrlEnter::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void SECTreeCtrlEnter::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action =
        m_dragOver ? m_dragOver(event->mimeData(), event->position().toPoint(), event->modifiers())
                   : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void SECTreeCtrlEnter::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept(); // the node marked stays marked
}

void SECTreeCtrlEnter::dropEvent(QDropEvent *event)
{
    const bool taken =
        m_drop && m_drop(event->mimeData(), event->position().toPoint(), event->modifiers());
    event->setAccepted(taken);
}

void SECTreeCtrlEnter::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_contextMenu)
        m_contextMenu(event->globalPos());
    event->accept();
}

} // namespace kvx
