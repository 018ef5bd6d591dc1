#pragma once
// CZTTreeGridWnd: a tree with columns offered through the tree-view programming interface
// (item handles, insert, expand, children, siblings, item data, images, selection) over a
// model of its own with stable handles. Every tree has an invisible root, the parent of the
// top-level items. The user cannot edit the cells; columns are 200 pixels wide; the window
// has a one-pixel frame.

#include "Panovex/Lists/TreeGridModel.h"

#include <QtWidgets/QTreeView>

#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CZTTreeGridWnd : public QTreeView
{
    Q_OBJECT

public:
    /// The tree-view root handle, standing for the invisible root.
    static constexpr HTREEITEM TVI_ROOT = CTreeGridModel::kRootItem;
    /// The relation codes of GetNextItem.
    enum ENext : unsigned {
        nextRoot = 0,
        nextSibling = 1,
        previousSibling = 2,
        parentItem = 3,
        firstChild = 4
    };
    /// The expand actions.
    enum EExpand : unsigned { expandCollapse = 1, expandExpand = 2, expandToggle = 3 };
    static constexpr int kColumnWidth = 200;

    explicit CZTTreeGridWnd(QWidget *parent = nullptr);
    ~CZTTreeGridWnd() override;

    CTreeGridModel &Model() const { return *m_model; }

    HTREEITEM InsertItem(const QString &text, HTREEITEM parent = 0);
    void DeleteItem(HTREEITEM item);
    void DeleteAllItems();
    HTREEITEM GetRootItem() const { return TVI_ROOT; }
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const { return m_model->Parent(item); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return m_model->Sibling(item, 1); }
    int ItemHasChildren(HTREEITEM item) const;
    HTREEITEM GetNextItem(HTREEITEM item, unsigned code) const;
    void Expand(HTREEITEM item, unsigned action);
    void ExpandAllItem();

    int SetItemText(HTREEITEM item, int column, const QString &text);
    int SetItemText(HTREEITEM item, const QString &text) { return SetItemText(item, 0, text); }
    void GetItemText(HTREEITEM item, int column, QString &text) const;
    int SetItemData(HTREEITEM item, std::uint32_t data);
    std::uint32_t GetItemData(HTREEITEM item) const;
    void SetImageList(const std::vector<QIcon> &images, int ignored);
    void SetItemImage(HTREEITEM item, int index);
    void SetColumnImage(int column, int index);

    int InsertColumn(int column, const QString &heading);

    void SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    int GetItemRect(HTREEITEM item, QRect *rect, unsigned code) const;

private:
    CTreeGridModel *m_model = nullptr;
    std::map<HTREEITEM, std::uint32_t> m_itemData;
};

} // namespace kvx
