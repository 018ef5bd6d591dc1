#pragma once
// CMapTableComboCell: the key cells of the value-mapping grid: an editable drop-down whose
// list is asked of the grid each time an edit starts (the key field's values no row uses yet;
// none gives one empty entry), typed into or chosen from; the text becomes the row's edited
// key. The other columns are edited as the grid's own cells are.

#include "Panovex/Grid/GridCellDelegate.h"

namespace kvx {

class CMapTable;

class CMapTableComboCell final : public CGridCellDelegate
{
public:
    explicit CMapTableComboCell(CMapTable &table);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

private:
    CMapTable &m_table;
};

} // namespace kvx
