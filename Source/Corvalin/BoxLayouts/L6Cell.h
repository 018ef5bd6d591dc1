#pragma once

// CL6Cell: one cell of a version 6 box layout. It holds an ordered list of items (each item's
// id is its position), its spans in the merged-cell scheme (0 in either: covered by another
// cell's range) and a format item of its own that carries the cell's borders and fill while it
// holds nothing else. Its id is its cell key; its holder the layout root.

#include "Corvalin/BoxLayouts/LayoutChildList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CL6Item;
class CL6ObjectBlock;
class CL6Root;

class CL6Cell final : public CDataHolded, public kvxl6::ILSCell
{
public:
    class Creator;

    /// A new cell of `root` at `key`, with its format item; not attached yet.
    static XPtr<CL6Cell> Make(CL6Root *root, int key);

    /// Cells are carved from their layout's object block while it has room (L6ObjectBlock.h).
    static void *operator new(std::size_t size, CL6ObjectBlock *block) noexcept;
    static void *operator new(std::size_t size) noexcept { return operator new(size, nullptr); }
    static void operator delete(void *object) noexcept;
    static void operator delete(void *object, CL6ObjectBlock *block) noexcept;

    int GetClassId() override;
    /// The object as a CL6Cell, by its class id (cheaper than a run-time cast); null otherwise.
    static CL6Cell *Of(CDataUnknown *object)
    {
        return object && object->GetClassId() == ciL6Cell ? static_cast<CL6Cell *>(object)
                                                          : nullptr;
    }
    static CL6Cell *Of(XObj *object) { return object ? Of(object->AsDataUnknown()) : nullptr; }

    // ILSInfo
    int GetKind() override { return kvxl6::lskCell; }
    bool IsFree() override { return m_items.empty(); }
    bool IsEditable() override;
    bool IsEqual(XObj *other) override;
    bool Assign(XObj *other) override;
    bool GetStyle(XProperty *style) override;
    bool SetStyle(XProperty *style) override;
    kvxl6::ILSInfo *GetParent() override;

    // ILSCell
    bool GetItem(int index, kvxl6::ILSItem **out) override;
    bool InsertItem(int index, kvxl6::ILSItem *item, kvxl6::ILSItem **out) override;
    bool RemoveItemAt(int index) override;
    kvxl6::ILSBoxLayout *GetPosition(int *row, int *column) override;

    // nsLayoutBox::ICell
    int GetSpans(int *columns, int *rows) override;
    int GetItemCount() override;
    nsLayoutBox::ITerm *GetTermAt(int index) override;

    // Persistent object
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void Finalize() override;
    void GetDisplayName(XVariant &out) override;

    CL6Root *Root() const;
    int ColumnSpan() const { return m_columnSpan; }
    int RowSpan() const { return m_rowSpan; }
    /// Stores both spans; a 0 in either first removes every item.
    void SetSpans(int columns, int rows);
    /// The items, first to last (items and sub-boxes).
    const CLayoutChildList &Items() const { return m_items; }
    /// The cell's own item, made on first use.
    CL6Item *FormatItem();
    /// What Attach does to a new cell, for a layout that files the cell in its list itself
    /// (a grid made in key order): the cell is live and attached, its spans 1 x 1.
    void AttachFiled();
    /// The cell's new key (moved by a row or column operation).
    void Rekey(int key) { setObjectId(key); }
    /// Copies the source's items through the target layout's palette, mapped (CopyGridTo).
    void CopyFrom(CL6Cell &source, kvxl6::IL6KeyMapper *mapper);
    /// Takes out every item (field items and sub-boxes go back to the palette).
    void Empty();
    /// Drops the stand-ins a reader left for keys that named nothing.
    void DropPlaceholders();

private:
    friend struct CL6CellFields;
    CL6Cell(CDataUnknown *holder, int id);
    ~CL6Cell() override;

    void renumber();
    /// RemoveItemAt without the check of editability.
    void takeOut(std::size_t index);
    /// Re-parents a field item (`own`) or a sub-box (`subBox`, when `own` is null) to `holder`
    /// under `id`: this cell or another appends it, a layout root files it in its palette.
    /// `marks` are state bits the object carries during the move only.
    static void adopt(CL6Item *own, CL6Root *subBox, CDataUnknown *holder, int id,
                      std::uint32_t marks = 0);
    int keyOf(CDataUnknown *item);
    void readItemKeys(const std::int32_t *keys, int count);
    /// Makes the item a read key names at `position` when it needs nothing from the palette.
    bool makeReadItem(CL6Root &top, int key, std::size_t position);

    CLayoutChildList m_items;
    XPtr<CDataUnknown> m_formatItem;
    int m_columnSpan = 0;
    int m_rowSpan = 0;
};

} // namespace kvx
