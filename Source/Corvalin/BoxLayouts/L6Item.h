#pragma once

// CL6Item: one thing shown in a cell of a version 6 box layout. A field item (type 0) shows
// the value of a field definition; a free item (type -1) shows a label, the caption of a field
// definition or a picture. Its formatting lives in shared format records of the project that
// it refers to (L6Records.h lists them); it offers them as the property kinds 0, 1, 4, 5, 6, 50
// and 55. Its holder is a cell (placed item, or the cell's own format item, id -1) or the
// top-level layout root (palette entry, id = palette key).

#include "Corvalin/BoxLayouts/L6ItemRecordSet.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kvx {

class CL6Cell;
class CL6ObjectBlock;
class CL6Root;

class CL6Item final : public CDataHolded, public kvxl6::ILSField
{
public:
    class Creator;

    enum : std::uint32_t {
        flagNewItem = 0x1000,
        flagPicture = 0x2000,
        flagCaption = 0x4000,
        flagTruncate = 0x8000,
        flagNoOwnBorders = 0x10000,
        oldFlagsMask = 0xF000,
        newItemFlags = 0x9000,
    };

    /// A new item under `holder` with `id`: a field item of `fieldDef`, or a free item without
    /// one (the picture template when `pictureTemplate`). Not attached yet.
    static XPtr<CL6Item> Make(CDataUnknown *holder, int id, XObj *fieldDef,
                              bool pictureTemplate = false);

    /// Items are carved from their layout's object block while it has room (L6ObjectBlock.h).
    static void *operator new(std::size_t size, CL6ObjectBlock *block) noexcept;
    static void *operator new(std::size_t size) noexcept { return operator new(size, nullptr); }
    static void operator delete(void *object) noexcept;
    static void operator delete(void *object, CL6ObjectBlock *block) noexcept;

    int GetClassId() override;
    /// The object as a CL6Item, by its class id (cheaper than a run-time cast); null otherwise.
    static CL6Item *Of(CDataUnknown *object)
    {
        return object && object->GetClassId() == ciL6Item ? static_cast<CL6Item *>(object)
                                                          : nullptr;
    }
    static CL6Item *Of(XObj *object) { return object ? Of(object->AsDataUnknown()) : nullptr; }
    kvxl6::ILSItem *AsLayoutItem() override { return this; }

    // ILSInfo
    int GetKind() override { return kvxl6::lskItem; }
    bool IsFree() override;
    bool IsEditable() override;
    bool IsEqual(XObj *other) override;
    bool Assign(XObj *other) override;
    bool GetStyle(XProperty *style) override;
    bool SetStyle(XProperty *style) override;
    kvxl6::ILSInfo *GetParent() override;

    // ILSItem
    int GetType() override { return m_itemType; }
    int GetFieldDef(XChFieldDef **out) override;
    int GetProfile(XObj **out) override;
    bool GetImageShadow(CShadowStyle &style) override;
    bool SetImageShadow(const CShadowStyle &style) override;
    bool GetImageStyle(CZtImageStyle &style) override;
    bool SetImageStyle(const CZtImageStyle &style) override;
    bool GetBorder(int edge, CBoxStyle &style) override;
    bool SetBorder(int edge, const CBoxStyle &style) override;
    bool GetFill(CBoxStyle &style) override;
    bool SetFill(const CBoxStyle &style) override;
    bool GetBoxShadow(CShadowStyle &style) override;
    bool SetBoxShadow(const CShadowStyle &style) override;
    int GetIndexInCell() override;
    bool RemoveFromCell() override;
    void GetCaption(QString &out) override;

    // ILSField
    bool GetPrefix(QString &out) override;
    void GetPrefixText(QString &out) override;
    void SetPrefixText(const QString &text) override;

    // Persistent object
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void RemapRefs(XRecache &mapper) override;
    void Finalize() override;
    void GetDisplayName(XVariant &out) override;
    /// What the item shows: the field definition (a field item, or a free item showing its
    /// caption), the label text, or nothing.
    bool GetValue(XVariant &out) override;
    /// A text becomes the label text of a free item of an editable layout; anything else,
    /// and any value on a field item, changes nothing.
    void SetValue(const XVariant &value) override;

    /// The cell the item sits in (not its format item's cell); null elsewhere.
    CL6Cell *Cell();
    /// The key under which the palette and the stored item lists name the item.
    int PaletteKey();
    /// The field definition of `content` as a persistent object; null for none.
    CDataUnknown *FieldDefObject() const;
    /// Copies the formatting of `other` member by member through the properties (items of
    /// another project), profile and criteria mapped by caption into this project.
    void CopyLooksFrom(CL6Item &other);

    std::uint32_t Flags() const { return m_flags; }
    const XVariant &Content() const { return m_content; }
    /// Drops the profile (or criteria) reference when it is `object`; true when it did.
    bool DropProfile(XObj *object);
    bool DropCriteria(XObj *object);
    /// A stand-in put into a cell for a stored key that named nothing, so that the item
    /// records after it reach their own items; removed when reading ends.
    bool IsPlaceholder() const { return m_placeholder; }
    void SetPlaceholder() { m_placeholder = true; }
    /// A free item showing `text` (a field definition's caption kept as a label).
    void SetLabelText(const QString &text);
    /// The record the item refers to in that slot (for tests and copies).
    CDataUnknown *Record(int slot) { return records()[static_cast<std::size_t>(slot)].Get(); }
    /// Whether this item and `other` share one set of records (for tests).
    bool SharesRecordsWith(CL6Item &other)
    {
        records();
        other.records();
        return m_records.Get() && m_records.Get() == other.m_records.Get();
    }
    /// Clears flag 0x10000 and gives the item a border of width 2 on `edge` (old separators and
    /// grid lines converted to borders).
    void SetConvertedBorder(int edge, std::uint32_t color);

    /// The layout root above `object` (through cells and items); null for none.
    static CL6Root *RootOf(CDataUnknown *object);
    static XPtr<XProperty> NewProperty(EXProperty id);
    /// The name of a field definition as an item shows it; empty for none.
    static QString FieldName(CDataUnknown *fieldDef);

private:
    friend class CL6Root;
    friend class CL6Cell;
    friend struct CL6ItemFields;
    CL6Item(CDataUnknown *holder, int id);
    ~CL6Item() override;

    bool isFieldItem() const { return m_itemType == 0; }
    bool readProperty(XProperty *property);
    bool applyProperty(XProperty *property);
    void applyItemStyle(XProperty *property);
    void setRecordById(int slot, std::int32_t id);
    void setReference(XPtr<XObj> &field, int classId, std::int32_t id);
    void takeDefaults();
    /// The format records, the project's defaults taken first when they are still pending.
    const CL6ItemRecordSet::Records &records()
    {
        if (m_defaultsPending)
            takeDefaults();
        return m_records.Slots();
    }
    /// Refers to `record` in `slot` (the records this item shares with others stay theirs).
    void putRecord(int slot, CDataUnknown *record);
    void convertSeparator(std::int32_t lineId);

    std::int32_t m_itemType = -1;
    std::uint32_t m_flags = newItemFlags;
    XVariant m_content;
    CL6ItemRecordSet::Ref m_records;
    bool m_defaultsPending = false;
    QString m_prefixText;
    XPtr<XObj> m_profile;
    XPtr<XObj> m_criteria;
    bool m_placeholder = false;
};

} // namespace kvx
