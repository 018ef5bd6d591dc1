#pragma once
// The extended list's cell delegate: it tells the list of a check box the user is about to
// toggle, asks the list before an editor opens (the owner may stop it) and tells it the text
// when editing ends, then lets the grid's delegate do the rest.

#include "Panovex/Grid/GridCellDelegate.h"

namespace kvx {

class CZTExtListCtrl;

class CExtListDelegate : public CGridCellDelegate
{
public:
    explicit CExtListDelegate(CZTExtListCtrl &list);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    CZTExtListCtrl &m_list;
};

} // namespace kvx
