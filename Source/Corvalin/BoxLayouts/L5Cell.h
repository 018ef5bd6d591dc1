#pragma once

// CRowsCell: a cell of a version 5 layout, a vertical list of rows (items rows and
// separators). While the layout is not sealed an empty cell shows its placeholder, an empty
// items row, made when first shown; inserting into the placeholder first makes it a real row
// of the cell.

#include "Corvalin/BoxLayouts/LayoutChildList.h"
#include "Corvalin/BoxLayouts/L5Element.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CRowsCell final : public kvxls::ILSCell, public CL5Element
{
public:
    class Creator;

    static XPtr<CRowsCell> Make(CDataUnknown *layout, int key);
    static CRowsCell *Of(CDataUnknown *object);

    int GetClassId() override;

    int GetInfoKind() override { return kvxls::lsiCell; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;

    int GetRowCount() override;
    bool IsEmpty() override { return m_rows.empty(); }
    bool GetRow(int index, kvxls::ILSRow **out) override;
    bool InsertRow(int index, int kind, kvxls::ILSRow **out) override;
    int RemoveRow(int index) override;

    void WriteChildren(XAction &action) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void Finalize() override;

    const CLayoutChildList &Rows() const { return m_rows; }
    /// Deletes every row, from the last.
    void Clear();

private:
    CRowsCell(CDataUnknown *holder, int id);
    ~CRowsCell() override;

    CLayoutChildList m_rows;
    XPtr<CDataUnknown> m_placeholder;
};

} // namespace kvx
