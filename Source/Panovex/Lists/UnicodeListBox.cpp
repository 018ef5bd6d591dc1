#include "Panovex/Lists/UnicodeListBox.h"

#include "Panovex/Lists/BoxStringDelegate.h"

namespace kvx {

CUnicodeListBox::CUnicodeListBox(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new CBoxStringDelegate(*this, this));
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int row = first; row <= last; ++row) {
                    const QListWidgetItem *line = item(row);
                    InsertStringCP(row, line ? line->text() : QString());
                }
            });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int row = last; row >= first; --row)
                    RemoveStringCP(row);
            });
}

CUnicodeListBox::~CUnicodeListBox()
{
    // The box empties its model after the entries are gone.
    disconnect(model(), nullptr, this, nullptr);
}

int CUnicodeListBox::CompareItem(const QString &first, const QString &second)
{
    const int order = first.compare(second, Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace kvx
