#include "Panovex/Lists/TreeGridWnd.h"

#include <QtWidgets/QHeaderView>

namespace kvx {

CZTTreeGridWnd::CZTTreeGridWnd(QWidget *parent)
    : QTreeView(parent)
    , m_model(new CTreeGridModel(this))
{
    setModel(m_model);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    header()->setStretchLastSection(false);
    header()->setDefaultSectionSize(kColumnWidth);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

CZTTreeGridWnd::~CZTTreeGridWnd() = default;

HTREEITEM CZTTreeGridWnd::InsertItem(const QString &text, HTREEITEM parent)
{
    if (m_model->columnCount() == 0) {
        m_model->AppendColumn();
        header()->resizeSection(0, kColumnWidth);
        viewport()->update();
    }
    const HTREEITEM item = m_model->AppendItem(parent == TVI_ROOT ? 0 : parent);
    if (item)
        m_model->SetText(item, 0, text);
    viewport()->update();
    return item;
}

void CZTTreeGridWnd::DeleteItem(HTREEITEM item)
{
    std::vector<HTREEITEM> removed;
    if (!m_model->RemoveItem(item, &removed))
        return;
    for (HTREEITEM gone : removed)
        m_itemData.erase(gone);
    viewport()->update();
}

void CZTTreeGridWnd::DeleteAllItems()
{
    m_itemData.clear();
    m_model->RemoveAllItems();
}

HTREEITEM CZTTreeGridWnd::GetChildItem(HTREEITEM item) const
{
    const std::vector<HTREEITEM> *children = m_model->Children(item);
    return children && !children->empty() ? children->front() : 0;
}

int CZTTreeGridWnd::ItemHasChildren(HTREEITEM item) const
{
    const std::vector<HTREEITEM> *children = m_model->Children(item);
    return children && !children->empty() ? 1 : 0;
}

HTREEITEM CZTTreeGridWnd::GetNextItem(HTREEITEM item, unsigned code) const
{
    switch (code) {
    case nextRoot:
        return GetRootItem();
    case nextSibling:
        return m_model->Sibling(item, 1);
    case previousSibling:
        return m_model->Sibling(item, -1);
    case parentItem:
        return GetParentItem(item);
    case firstChild:
        return GetChildItem(item);
    default:
        return 0;
    }
}

void CZTTreeGridWnd::Expand(HTREEITEM item, unsigned action)
{
    const QModelIndex at = m_model->IndexOf(item);
    if (!at.isValid())
        return;
    if (action == expandCollapse)
        collapse(at);
    else if (action == expandExpand)
        expand(at);
    else if (action == expandToggle)
        setExpanded(at, !isExpanded(at));
    viewport()->update();
}

void CZTTreeGridWnd::ExpandAllItem()
{
    const std::vector<HTREEITEM> top = *m_model->Children(TVI_ROOT);
    for (HTREEITEM item : top)
        expandRecursively(m_model->IndexOf(item));
}

int CZTTreeGridWnd::SetItemText(HTREEITEM item, int column, const QString &text)
{
    m_model->SetText(item, column, text);
    return 1;
}

void CZTTreeGridWnd::GetItemText(HTREEITEM item, int column, QString &text) const
{
    QString found;
    if (m_model->Text(item, column, found))
        text = found;
}

int CZTTreeGridWnd::SetItemData(HTREEITEM item, std::uint32_t data)
{
    m_itemData[item] = data;
    return 1;
}

std::uint32_t CZTTreeGridWnd::GetItemData(HTREEITEM item) const
{
    const auto found = m_itemData.find(item);
    return found == m_itemData.end() ? 0 : found->second;
}

void CZTTreeGridWnd::SetImageList(const std::vector<QIcon> &images, int /*ignored*/)
{
    m_model->SetIcons(images);
}

void CZTTreeGridWnd::SetItemImage(HTREEITEM item, int index)
{
    m_model->SetIconIndex(item, index);
}

void CZTTreeGridWnd::SetColumnImage(int column, int index)
{
    m_model->SetHeaderIcon(column, index);
}

int CZTTreeGridWnd::InsertColumn(int column, const QString &heading)
{
    if (column < 0)
        return 0;
    header()->setVisible(true);
    while (m_model->columnCount() <= column) {
        if (!m_model->AppendColumn())
            return 0;
    }
    header()->resizeSection(column, kColumnWidth);
    m_model->SetHeader(column, heading);
    viewport()->update();
    return 1;
}

void CZTTreeGridWnd::SelectItem(HTREEITEM item)
{
    const QModelIndex at = m_model->IndexOf(item);
    if (!at.isValid())
        return;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    viewport()->update();
}

HTREEITEM CZTTreeGridWnd::GetSelectedItem() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return 0;
    return m_model->ItemOf(selection.last().topLeft());
}

int CZTTreeGridWnd::GetItemRect(HTREEITEM item, QRect *rect, unsigned /*code*/) const
{
    if (!rect)
        return 0;
    const int columns = m_model->columnCount();
    const QRect first = visualRect(m_model->IndexOf(item, 0));
    const QRect last = visualRect(m_model->IndexOf(item, std::max(columns - 1, 0)));
    *rect = QRect(QPoint(first.left(), first.top()), QPoint(last.right(), first.bottom()));
    return 1;
}

} // namespace kvx
