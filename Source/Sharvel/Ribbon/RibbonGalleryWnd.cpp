#include "Sharvel/Ribbon/RibbonGalleryWnd.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QHeaderView>

namespace kvx::nmZTUI::Ribbons {

namespace {

constexpr int kGalleryItemRole = Qt::UserRole + 1;

} // namespace

CToolBoxItemData *CToolBoxItemData::ItemGetAt(int index) const
{
    return index >= 0 && index < int(children.size()) ? children[std::size_t(index)].get() : nullptr;
}

CRibbonGalleryWnd::CRibbonGalleryWnd(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ribbonGallery"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *view, int) {
        auto *item = static_cast<CToolBoxItemData *>(
            view->data(0, kGalleryItemRole).value<void *>());
        if (item && item->parent)
            ChooseItem(*item);
    });
}

CRibbonGalleryWnd::~CRibbonGalleryWnd() = default;

CToolBoxItemData *CRibbonGalleryWnd::ItemInsert(CToolBoxItemData *parent, const QString &text)
{
    auto item = std::make_unique<CToolBoxItemData>();
    item->text = text;
    item->parent = parent;
    auto &list = parent ? parent->children : m_items;
    list.push_back(std::move(item));
    return list.back().get();
}

CToolBoxItemData *CRibbonGalleryWnd::ItemGetAt(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[std::size_t(index)].get() : nullptr;
}

void CRibbonGalleryWnd::ItemRemoveAll()
{
    clear();
    m_visible = nullptr;
    m_items.clear();
}

void CRibbonGalleryWnd::ItemExpand(CToolBoxItemData *item, bool expand)
{
    if (item)
        item->expanded = expand;
}

void CRibbonGalleryWnd::ItemEnsureVisible(CToolBoxItemData *item)
{
    m_visible = item;
}

void CRibbonGalleryWnd::UpdateToolBoxWnd()
{
    clear();
    for (auto &item : m_items)
        addView(*item, nullptr);
}

void CRibbonGalleryWnd::addView(CToolBoxItemData &item, QTreeWidgetItem *parentView)
{
    auto *view = parentView ? new QTreeWidgetItem(parentView) : new QTreeWidgetItem(this);
    view->setText(0, item.text);
    if (!item.picture.isNull()) {
        view->setIcon(0, QIcon(QPixmap::fromImage(item.picture)));
        setIconSize(iconSize().expandedTo(item.picture.size()));
    }
    view->setData(0, kGalleryItemRole, QVariant::fromValue(static_cast<void *>(&item)));
    if (!item.parent) {
        QFont bold = font();
        bold.setBold(true);
        view->setFont(0, bold);
        view->setFlags(Qt::ItemIsEnabled);
    }
    for (auto &child : item.children)
        addView(*child, view);
    view->setExpanded(item.expanded);
    if (&item == m_visible) {
        scrollToItem(view);
        setCurrentItem(view);
    }
}

void CRibbonGalleryWnd::ChooseItem(CToolBoxItemData &item)
{
    if (m_chosen)
        m_chosen(item);
}

} // namespace kvx::nmZTUI::Ribbons
