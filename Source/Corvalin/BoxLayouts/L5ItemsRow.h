#pragma once

// CItemsRow: a row of labels and fields side by side in a cell of a version 5 layout. A
// proportional row keeps one weight per item. While the layout is not sealed an empty row
// shows its placeholder, a field item without definition.

#include "Corvalin/BoxLayouts/LayoutChildList.h"
#include "Corvalin/BoxLayouts/L5Element.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CItemsRow final : public kvxls::ILSItemsRow, public CL5Element
{
    friend struct CItemsRowFields;

public:
    class Creator;

    static XPtr<CItemsRow> Make(CDataUnknown *holder, int id);
    static CItemsRow *Of(CDataUnknown *object);

    int GetClassId() override;

    int GetInfoKind() override { return kvxls::lsiRow; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;
    int GetRowKind() override { return 1; }

    bool IsProportional() override { return m_proportional != 0; }
    int GetWeight(int index) override;
    int GetItemCount() override;
    bool GetItem(int index, kvxls::ILSItem **out) override;
    bool InsertItem(int index, int kind, kvxls::ILSItem **out) override;
    int RemoveItem(int index) override;
    bool IsEmpty() override { return m_items.empty(); }

    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void Finalize() override;

    const CLayoutChildList &Items() const { return m_items; }
    const std::vector<std::int32_t> &Weights() const { return m_weights; }
    /// Turns the proportional flag on or off: the weights are emptied, and when on, every
    /// item gets weight 1.
    void SetProportional(bool on);
    /// The weight at `index` of a proportional row (the item's place); nothing otherwise.
    void SetWeight(int index, int weight);
    /// Deletes every item, from the last.
    void Clear();

private:
    CItemsRow(CDataUnknown *holder, int id);
    ~CItemsRow() override;

    std::vector<std::int32_t> m_weights;
    unsigned char m_proportional = 0;
    CLayoutChildList m_items;
    XPtr<CDataUnknown> m_placeholder;
};

} // namespace kvx
