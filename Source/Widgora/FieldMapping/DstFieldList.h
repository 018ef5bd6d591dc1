#pragma once
// CDstFieldList: the destination list of the "Map Fields" dialog, one row per field of the
// chart ("Project Field") with the source field feeding it ("Maps To", shown first), then the
// rows of the source fields that become new fields. A chart field still waiting for a source
// stands out in extra-bold type. A row is dragged by its source; a drop on a chart field's
// row maps the dragged source there, a drop below the rows or on a new-field row makes it a
// new field.

#include "Widgora/FieldMapping/FieldDragList.h"

namespace kvx {

class XChFieldDef;

class CDstFieldList : public CFieldDragList
{
public:
    explicit CDstFieldList(CMapFieldDlg *dialog, QWidget *parent = nullptr);

    /// Appends a row (destination or null for a new field, source or null); its index.
    int AddRow(XChFieldDef *dst, XChFieldDef *src);
    /// The row highlighted as the drop's place (-1 for none).
    int DropHiliteRow() const { return m_hilite; }
    /// Whether column 1 of `row` is drawn extra-bold.
    bool IsEmphasised(int row) const;

    bool CanDrag() override;
    bool CanDropOutside(Qt::KeyboardModifiers) override { return false; }
    bool CanDropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys) override;
    void DropOutside(Qt::KeyboardModifiers) override {}
    void DropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys) override;
    void SetDropHilite(int row, bool on) override;

protected:
    void updateGeometries() override;

private:
    int m_hilite = -1;
};

} // namespace kvx
