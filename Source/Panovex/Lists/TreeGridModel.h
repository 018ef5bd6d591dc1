#pragma once
// CTreeGridModel: the items of the tree grid window, each with a stable handle: an invisible
// root (handle kRootItem) whose children are the top-level items, item texts one per column,
// an icon index, and whether the user may edit a cell. Handles are never reused while the
// model lives.

#include <QtCore/QAbstractItemModel>
#include <QtGui/QIcon>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {

using HTREEITEM = std::uintptr_t;

class CTreeGridModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The handle of the invisible root (the tree-view root handle).
    static constexpr HTREEITEM kRootItem = 0xFFFF0000u;

    explicit CTreeGridModel(QObject *parent = nullptr);
    ~CTreeGridModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Appends a child to `parent` (the root when null or kRootItem); 0 when the parent is
    /// unknown.
    HTREEITEM AppendItem(HTREEITEM parent);
    /// Removes the item and its descendants, appending their handles to `removed`.
    bool RemoveItem(HTREEITEM item, std::vector<HTREEITEM> *removed);
    void RemoveAllItems();
    bool Contains(HTREEITEM item) const { return m_items.count(item) != 0; }

    HTREEITEM Parent(HTREEITEM item) const;
    const std::vector<HTREEITEM> *Children(HTREEITEM item) const;
    /// The sibling `step` places after (or before, for a negative step) the item; 0 for none.
    HTREEITEM Sibling(HTREEITEM item, int step) const;
    QModelIndex IndexOf(HTREEITEM item, int column = 0) const;
    HTREEITEM ItemOf(const QModelIndex &index) const;

    /// Writes a cell's text; the cell becomes read-only for the user.
    bool SetText(HTREEITEM item, int column, const QString &text);
    /// The text of a cell (an empty one is made when missing); false without the item.
    bool Text(HTREEITEM item, int column, QString &text);
    bool SetIconIndex(HTREEITEM item, int index);
    /// Lets the user edit a cell (or not); false without the item.
    bool SetEditable(HTREEITEM item, int column, bool editable);

    bool AppendColumn();
    /// Removes every column (the items stay, without cells to show).
    void RemoveAllColumns();
    void SetHeader(int column, const QString &text);
    void SetHeaderIcon(int column, int index);
    void SetIcons(std::vector<QIcon> icons) { m_icons = std::move(icons); }
    /// Whether the rows may be dragged (their items then drag-enabled); off by default.
    void SetRowsDraggable(bool on) { m_rowsDraggable = on; }

private:
    struct CItem
    {
        HTREEITEM parent = 0;
        std::vector<HTREEITEM> children;
        std::vector<QString> texts;
        std::vector<bool> readOnly;
        int iconIndex = -1;
    };
    struct CHeader
    {
        QString text;
        int iconIndex = -1;
    };
    int rowOf(HTREEITEM item) const;
    void forget(HTREEITEM item, std::vector<HTREEITEM> *removed);
    QIcon icon(int index) const;

    std::unordered_map<HTREEITEM, CItem> m_items;
    std::vector<CHeader> m_headers;
    std::vector<QIcon> m_icons;
    bool m_rowsDraggable = false;
    HTREEITEM m_nextHandle = 1;
};

} // namespace kvx
