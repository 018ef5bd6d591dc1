#pragma once
// CSrcFieldList: the "Unmapped Fields" list of the "Map Fields" dialog, the source fields no
// row holds, sorted by name. Any of its fields may be dragged; it takes drops only from the
// dialog's destination list (the row's source is left out of the mapping) and shows no drop
// highlight.

#include "Widgora/FieldMapping/FieldDragList.h"

namespace kvx {

class XChFieldDef;

class CSrcFieldList : public CFieldDragList
{
public:
    explicit CSrcFieldList(CMapFieldDlg *dialog, QWidget *parent = nullptr);

    /// Appends an item with the field's name holding the field; its index.
    int AddField(XChFieldDef *field);
    /// The field of item `row` (null for none).
    XChFieldDef *FieldAt(int row) const;
    /// The row holding `field`, -1 for none.
    int RowOf(XChFieldDef *field) const;

    bool CanDropOutside(Qt::KeyboardModifiers) override { return false; }
    bool CanDropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys) override;
    void DropOutside(Qt::KeyboardModifiers) override {}
    void DropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys) override;
};

} // namespace kvx
