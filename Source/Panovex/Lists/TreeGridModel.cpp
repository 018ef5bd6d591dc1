#include "Panovex/Lists/TreeGridModel.h"

#include <algorithm>

namespace kvx {

CTreeGridModel::CTreeGridModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    m_items[kRootItem] = CItem();
}

CTreeGridModel::~CTreeGridModel() = default;

HTREEITEM CTreeGridModel::ItemOf(const QModelIndex &at) const
{
    return at.isValid() ? static_cast<HTREEITEM>(at.internalId()) : kRootItem;
}

int CTreeGridModel::rowOf(HTREEITEM item) const
{
    const auto found = m_items.find(item);
    if (found == m_items.end() || item == kRootItem)
        return -1;
    const std::vector<HTREEITEM> &siblings = m_items.at(found->second.parent).children;
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    return at == siblings.end() ? -1 : static_cast<int>(at - siblings.begin());
}

QModelIndex CTreeGridModel::index(int row, int column, const QModelIndex &parent) const
{
    const auto found = m_items.find(ItemOf(parent));
    if (found == m_items.end() || row < 0 || column < 0 || column >= columnCount() ||
        row >= static_cast<int>(found->second.children.size()))
        return {};
    return createIndex(row, column, quintptr(found->second.children[std::size_t(row)]));
}

QModelIndex CTreeGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const HTREEITEM parent = Parent(ItemOf(child));
    if (parent == 0 || parent == kRootItem)
        return {};
    return createIndex(rowOf(parent), 0, quintptr(parent));
}

int CTreeGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const auto found = m_items.find(ItemOf(parent));
    return found == m_items.end() ? 0 : static_cast<int>(found->second.children.size());
}

int CTreeGridModel::columnCount(const QModelIndex &) const
{
    return static_cast<int>(m_headers.size());
}

QIcon CTreeGridModel::icon(int index) const
{
    return index >= 0 && index < static_cast<int>(m_icons.size()) ? m_icons[std::size_t(index)]
                                                                  : QIcon();
}

QVariant CTreeGridModel::data(const QModelIndex &at, int role) const
{
    const auto found = m_items.find(ItemOf(at));
    if (!at.isValid() || found == m_items.end())
        return {};
    const CItem &item = found->second;
    const auto column = static_cast<std::size_t>(at.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return column < item.texts.size() ? item.texts[column] : QString();
    if (role == Qt::DecorationRole && column == 0 && item.iconIndex >= 0)
        return icon(item.iconIndex);
    return {};
}

Qt::ItemFlags CTreeGridModel::flags(const QModelIndex &at) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(at);
    const auto found = m_items.find(ItemOf(at));
    if (!at.isValid() || found == m_items.end())
        return result;
    const auto column = static_cast<std::size_t>(at.column());
    const bool readOnly = column < found->second.readOnly.size() && found->second.readOnly[column];
    if (!readOnly)
        result |= Qt::ItemIsEditable;
    if (m_rowsDraggable)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QVariant CTreeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(m_headers.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[std::size_t(section)].text;
    if (role == Qt::DecorationRole && m_headers[std::size_t(section)].iconIndex >= 0)
        return icon(m_headers[std::size_t(section)].iconIndex);
    return {};
}

HTREEITEM CTreeGridModel::AppendItem(HTREEITEM parent)
{
    if (parent == 0)
        parent = kRootItem;
    const auto found = m_items.find(parent);
    if (found == m_items.end())
        return 0;
    const int row = static_cast<int>(found->second.children.size());
    const QModelIndex at =
        parent == kRootItem ? QModelIndex() : createIndex(rowOf(parent), 0, quintptr(parent));
    beginInsertRows(at, row, row);
    const HTREEITEM handle = m_nextHandle++;
    CItem item;
    item.parent = parent;
    m_items[handle] = std::move(item);
    m_items[parent].children.push_back(handle);
    endInsertRows();
    return handle;
}

void CTreeGridModel::forget(HTREEITEM item, std::vector<HTREEITEM> *removed)
{
    const auto found = m_items.find(item);
    if (found == m_items.end())
        return;
    const std::vector<HTREEITEM> children = found->second.children;
    for (HTREEITEM child : children)
        forget(child, removed);
    if (removed)
        removed->push_back(item);
    m_items.erase(item);
}

bool CTreeGridModel::RemoveItem(HTREEITEM item, std::vector<HTREEITEM> *removed)
{
    if (item == 0 || item == kRootItem || !Contains(item))
        return false;
    const HTREEITEM parent = Parent(item);
    const int row = rowOf(item);
    beginRemoveRows(IndexOf(parent), row, row);
    std::vector<HTREEITEM> &siblings = m_items[parent].children;
    siblings.erase(siblings.begin() + row);
    forget(item, removed);
    endRemoveRows();
    return true;
}

void CTreeGridModel::RemoveAllItems()
{
    beginResetModel();
    m_items.clear();
    m_items[kRootItem] = CItem();
    endResetModel();
}

HTREEITEM CTreeGridModel::Parent(HTREEITEM item) const
{
    const auto found = m_items.find(item);
    return found == m_items.end() ? 0 : found->second.parent;
}

const std::vector<HTREEITEM> *CTreeGridModel::Children(HTREEITEM item) const
{
    const auto found = m_items.find(item == 0 ? kRootItem : item);
    return found == m_items.end() ? nullptr : &found->second.children;
}

HTREEITEM CTreeGridModel::Sibling(HTREEITEM item, int step) const
{
    const int row = rowOf(item);
    if (row < 0)
        return 0;
    const std::vector<HTREEITEM> &siblings = m_items.at(Parent(item)).children;
    const int at = row + step;
    return at >= 0 && at < static_cast<int>(siblings.size()) ? siblings[std::size_t(at)] : 0;
}

QModelIndex CTreeGridModel::IndexOf(HTREEITEM item, int column) const
{
    if (item == kRootItem || !Contains(item))
        return {};
    return createIndex(rowOf(item), column, quintptr(item));
}

bool CTreeGridModel::SetText(HTREEITEM item, int column, const QString &text)
{
    const auto found = m_items.find(item);
    if (found == m_items.end() || item == kRootItem || column < 0)
        return false;
    CItem &entry = found->second;
    const auto at = static_cast<std::size_t>(column);
    if (entry.texts.size() <= at) {
        entry.texts.resize(at + 1);
        entry.readOnly.resize(at + 1, false);
    }
    entry.texts[at] = text;
    entry.readOnly[at] = true;
    const QModelIndex cell = IndexOf(item, column);
    emit dataChanged(cell, cell);
    return true;
}

bool CTreeGridModel::Text(HTREEITEM item, int column, QString &text)
{
    const auto found = m_items.find(item);
    if (found == m_items.end() || item == kRootItem || column < 0)
        return false;
    CItem &entry = found->second;
    const auto at = static_cast<std::size_t>(column);
    if (entry.texts.size() <= at) {
        entry.texts.resize(at + 1);
        entry.readOnly.resize(at + 1, false);
    }
    text = entry.texts[at];
    return true;
}

bool CTreeGridModel::SetIconIndex(HTREEITEM item, int index)
{
    const auto found = m_items.find(item);
    if (found == m_items.end() || item == kRootItem)
        return false;
    found->second.iconIndex = index;
    const QModelIndex cell = IndexOf(item, 0);
    emit dataChanged(cell, cell);
    return true;
}

bool CTreeGridModel::AppendColumn()
{
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    m_headers.emplace_back();
    endInsertColumns();
    return true;
}

void CTreeGridModel::RemoveAllColumns()
{
    if (m_headers.empty())
        return;
    beginRemoveColumns({}, 0, columnCount() - 1);
    m_headers.clear();
    endRemoveColumns();
}

bool CTreeGridModel::SetEditable(HTREEITEM item, int column, bool editable)
{
    const auto found = m_items.find(item);
    if (found == m_items.end() || item == kRootItem || column < 0)
        return false;
    CItem &entry = found->second;
    const auto at = static_cast<std::size_t>(column);
    if (entry.texts.size() <= at) {
        entry.texts.resize(at + 1);
        entry.readOnly.resize(at + 1, false);
    }
    entry.readOnly[at] = !editable;
    return true;
}

void CTreeGridModel::SetHeader(int column, const QString &text)
{
    if (column < 0 || column >= columnCount())
        return;
    m_headers[std::size_t(column)].text = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CTreeGridModel::SetHeaderIcon(int column, int index)
{
    if (column < 0 || column >= columnCount())
        return;
    m_headers[std::size_t(column)].iconIndex = index;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

} // namespace kvx
