#pragma once
// The trees of the report settings pages: always expanded (the user cannot collapse them),
// each item carrying the object it stands for (the report as a whole, a group level's field or
// group, a field; none for the reporting relationship) and whether it is the report's root or
// a group level.

#include <QtCore/QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kvx::nmReportTreeItems {

/// A tree named by `id` whose items cannot be collapsed.
QTreeWidget *MakeTree(QWidget *parent, unsigned id);
/// A new last child of `parent` (none: a top item) carrying `data`; `group` marks a level.
QTreeWidgetItem *AddItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text,
                         const void *data, bool group);
void *DataOf(const QTreeWidgetItem *item);
bool IsGroupItem(const QTreeWidgetItem *item);
bool IsRootItem(const QTreeWidgetItem *item);
/// The first item, depth first, that carries `data`.
QTreeWidgetItem *FindItem(QTreeWidget *tree, const void *data);

} // namespace kvx::nmReportTreeItems
