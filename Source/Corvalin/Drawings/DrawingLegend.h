#pragma once

// CDrawingLegend: the content of a box drawing that shows a key of the chart's rules, an
// ordered list of legend items. Item ids are positions and are renumbered after every change of
// the list. A legend can hold one edit copy, a second legend that a property sheet works on
// without touching the real one or the undo history, applied or discarded afterwards.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChDrawingLegend.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDataFactory;
class CDrawing;
class CDrawingLegendItem;

class CDrawingLegend final : public XChDrawingLegend, public CDataHolded
{
    friend struct CDrawingLegendFields;

public:
    static constexpr int classId = 4001;
    /// The most items a legend holds: what the legend page lets a user add (150 entries). What
    /// its writer stores, its reader takes back, so no addition, count record or copy passes it.
    static constexpr int maxItems = 150;

    enum ETag : int {
        tagItemCount = 26,
        tagPlaceAfter = -36,  ///< not stored: an item and the item it goes after (null: first)
        tagPlaceBefore = -20, ///< not stored: an item and the item it goes before (null: last)
    };

    /// A new legend for `holder` (a box drawing, or a legend for its edit copy); attach it
    /// through the factory.
    static XPtr<CDrawingLegend> Make(CDataUnknown *holder, int id);

    /// True for an edit copy (a legend held by a legend).
    bool IsEditCopy() const;
    CDrawingLegend *EditCopy() const { return m_editCopy.Get(); }
    const std::vector<XPtr<CDrawingLegendItem>> &Items() const { return m_items; }

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataHolded::AddRef(); }
    unsigned long Release() override { return CDataHolded::Release(); }

    // XChDrawingLegend
    bool CreateEditCopy(XPtr<XChDrawingLegend> *out) override;
    bool DiscardEditCopy(XChDrawingLegend *copy) override;
    bool ApplyEditCopy(XChDrawingLegend *copy) override;
    void GetItems(XPtr<XIterator> *out) override;
    bool AddItem(XPtr<XChDrawingLegendItem> *out) override;
    bool RemoveItem(XChDrawingLegendItem *item) override;
    bool FindItem(int id, XPtr<XChDrawingLegendItem> *out) override;

    // Persistent base
    int GetClassId() override { return classId; }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    void Finalize() override;

private:
    CDrawingLegend(CDataUnknown *holder, int id);
    ~CDrawingLegend() override;

    CDataFactory *factory();
    void notifyDrawing();
    void renumber();
    /// Appends `count` new items; nothing when they would pass the limit.
    void createItems(std::int32_t count);
    void deleteAllItems();
    void moveItem(int tag, const void *data, int count);
    bool isOwnEditCopy(XChDrawingLegend *copy) const;

    std::vector<XPtr<CDrawingLegendItem>> m_items;
    XPtr<CDrawingLegend> m_editCopy; ///< never stored, never copied
};

} // namespace kvx
