#include "Panovex/Lists/DragList.h"

#include <algorithm>

namespace kvx {

CDragList::CDragList(bool dragging, QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dragging) {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    }
}

CDragList::~CDragList() = default;

QStringList CDragList::Texts() const
{
    QStringList out;
    for (int row = 0; row < count(); ++row)
        out << item(row)->text();
    return out;
}

std::vector<int> CDragList::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

} // namespace kvx
