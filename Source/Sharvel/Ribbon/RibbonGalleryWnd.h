#pragma once
// CRibbonGalleryWnd: the window of a ribbon gallery, a tree of items of one or two levels (the
// top-level items are groups with a caption). Its content is made by whoever fills the
// gallery when it opens (the handler registered for the gallery's command); the item a user
// activates is told to `SetChosenHandler`'s function. CToolBoxItemData is one item: its text,
// the full path it stands for (a recent document's), its parameter and its picture (a
// template's thumbnail; none for most items).

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::nmZTUI::Ribbons {

struct CToolBoxItemData
{
    QString text;
    QString path;
    long long parameter = 0;
    QImage picture;
    bool expanded = false;
    CToolBoxItemData *parent = nullptr;
    std::vector<std::unique_ptr<CToolBoxItemData>> children;

    int ItemGetCount() const { return int(children.size()); }
    /// None for an index out of range.
    CToolBoxItemData *ItemGetAt(int index) const;
};

class CRibbonGalleryWnd : public QTreeWidget
{
public:
    explicit CRibbonGalleryWnd(QWidget *parent = nullptr);
    ~CRibbonGalleryWnd() override;

    /// A new item with `text` at the end of `parent`'s items (none: a top-level group).
    CToolBoxItemData *ItemInsert(CToolBoxItemData *parent, const QString &text);
    int ItemGetCount() const { return int(m_items.size()); }
    CToolBoxItemData *ItemGetAt(int index) const;
    /// Removes every item.
    void ItemRemoveAll();
    void ItemExpand(CToolBoxItemData *item, bool expand = true);
    /// The shown tree scrolls to the item (once it is shown) and makes it the current one.
    void ItemEnsureVisible(CToolBoxItemData *item);
    CToolBoxItemData *ItemVisible() const { return m_visible; }
    /// Shows the items as they are now.
    void UpdateToolBoxWnd();

    /// The item the user activated (also what `ChooseItem` tells).
    void SetChosenHandler(std::function<void(CToolBoxItemData &)> handler)
    {
        m_chosen = std::move(handler);
    }
    /// The user chose `item` (an item of this gallery): the handler hears it.
    void ChooseItem(CToolBoxItemData &item);

private:
    void addView(CToolBoxItemData &item, QTreeWidgetItem *parentView);

    std::vector<std::unique_ptr<CToolBoxItemData>> m_items;
    CToolBoxItemData *m_visible = nullptr;
    std::function<void(CToolBoxItemData &)> m_chosen;
};

} // namespace kvx::nmZTUI::Ribbons
