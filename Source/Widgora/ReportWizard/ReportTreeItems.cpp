#include "Widgora/ReportWizard/ReportTreeItems.h"

#include <QtWidgets/QTreeWidget>

namespace kvx::nmReportTreeItems {
namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
enum EKind : int { kRoot = 0, kGroup = 1, kPlain = 2 };

} // namespace

QTreeWidget *MakeTree(QWidget *parent, unsigned id)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QString::number(id));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setItemsExpandable(false);
    tree->setExpandsOnDoubleClick(false);
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree,
                     [](QTreeWidgetItem *item) { item->setExpanded(true); });
    return tree;
}

QTreeWidgetItem *AddItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text,
                         const void *data, bool group)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, kDataRole, QVariant::fromValue(quintptr(data)));
    item->setData(0, kKindRole, parent ? (group ? kGroup : kPlain) : kRoot);
    return item;
}

void *DataOf(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<void *>(item->data(0, kDataRole).value<quintptr>()) : nullptr;
}

bool IsGroupItem(const QTreeWidgetItem *item)
{
    return item && item->data(0, kKindRole).toInt() == kGroup;
}

bool IsRootItem(const QTreeWidgetItem *item)
{
    return item && item->data(0, kKindRole).toInt() == kRoot;
}

QTreeWidgetItem *FindItem(QTreeWidget *tree, const void *data)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (DataOf(*it) == data)
            return *it;
    return nullptr;
}

} // namespace kvx::nmReportTreeItems
