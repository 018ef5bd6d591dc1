#pragma once

// CFieldFmt: one field definition inside one box: the shared formats the field is drawn with
// there (a font, a text format and a shadow for a text field; a picture placement, a
// background, a box format and a shadow for a picture field), one flag byte, and the way to the
// field's value for that box. Boxes hold one per field whose look differs from their design's,
// keyed by the field definition's id.
//
// A field that keeps its box design's look needs no format of its own: the box answers such a
// field with a stand-in (DesignLookOf) that is no child of the box and is never written. The
// stand-in gives the design's look; the first change of its look makes it the box's own format
// of the field, inserted as a new object so that undo takes it out again.
//
// Formats are shared and never change: the field changes a look by referring to another
// format. The effective looks (with conditional formatting) are not kept by the field; they are
// resolved when asked for and kept in the project's effective-style cache under the field's
// stamp, which the field renews whenever a reference, its kind or its defaults change.

#include "Corvalin/FieldValues/HeldFieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChField.h"

#include <array>
#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CDataFactory;
class CFieldDef;
class CFieldVal;
class CPosition;
class XFieldDesignDefaults;
class XProperty;

class CFieldFmt final : public XChField, public CDataHolded
{
public:
    friend class TClassCreator<CFieldFmt>;

    /// Stored records.
    enum ETag : int {
        tagFont = 26,
        tagTextFormat = 42,
        tagTextShadow = 58,
        tagPictureFormat = 74,
        tagFlags = 80,
        tagBackground = 106,
        tagBoxFormat = 122,
        tagPictureShadow = 138,
        tagResetLooks = 140, ///< no data: the effective looks are resolved again (never written)
    };
    /// The format slots, in declared order.
    enum ESlot : int { slotFirst, slotSecond, slotThird, slotFourth, slotCount };
    /// The version from which picture fields write their background, box format and shadow.
    static constexpr std::int32_t versionPictureFrame = fileVersion7;
    /// Change masks the field reports.
    static constexpr int chBox = 0x2000;
    /// The box's flag that switches conditional formatting off for its fields, and the chart's.
    static constexpr std::uint32_t boxWithoutRules = 0x20;
    static constexpr std::uint32_t chartWithoutRules = 0x2000;

    // XChField
    bool GetFieldDef(XPtr<XChFieldDef> *out) override;
    std::int32_t GetSchema() override;
    int GetType() override;
    int GetValueKind() override;
    bool GetFieldVal(XPtr<XChFieldVal> *out) override;
    int GetId() override;
    bool GetPictureShadowStyle(CShadowStyle &style, bool effective) override;
    bool GetPictureStyle(CZtImageStyle &style, bool effective) override;
    bool GetShadowStyle(CShadowStyle &style, bool effective) override;
    bool GetTextStyle(CTextStyle &style, bool effective) override;
    bool GetPosition(XPtr<XChPosition> *out) override;

    // Persistent base
    int GetClassId() override;
    CFieldFmt *AsFieldFmt() override { return this; }
    /// The engine's field format that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CFieldFmt *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsFieldFmt() : nullptr;
    }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void RemapRefs(XRecache &mapper) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    int GetPropIds(const int **ids) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

    /// The stand-in for the field of definition `fieldDefId` of `box` while the box holds no
    /// format of it; null for a box that holds no field formats or an id that names no field
    /// definition.
    static XPtr<CFieldFmt> DesignLookOf(CPosition &box, int fieldDefId);
    /// The chart's rule set of `box` into `out` when conditional formatting applies to the
    /// box's fields: the rules can be evaluated, the box and its chart do not switch it off,
    /// and the chart's rule set holds rules. While it does not, the effective looks of a field
    /// of the box are those of its formats alone.
    static bool ChartRulesOf(CPosition *box, XPtr<XObj> &out);
    /// True while the format stands in for its box's design look (no child of the box yet).
    bool IsStandIn() const { return m_standIn; }

    bool IsPictureField() const;
    /// The field's definition as the engine's class (what GetFieldDef hands out); null for none.
    CFieldDef *OwnFieldDef() const { return m_fieldDef.Get(); }
    /// The value the field shows (what GetFieldVal hands out, not counted); null for none.
    CFieldVal *OwnFieldVal() const;
    /// What OwnFieldVal's value reads (box_field_value::ShownValueOf: no object made for a
    /// value kept in a table); false for none.
    bool ShownValue(XVariant &out) const;
    CDataUnknown *Format(ESlot slot) const { return m_formats[slot].Get(); }
    std::uint8_t Flags() const { return m_flags; }
    /// Renewed whenever the field's effective looks must be resolved again.
    std::uint64_t Stamp() const { return m_stamp; }

private:
    friend struct CFieldFmtFields;
    CFieldFmt(CDataUnknown *holder, int id);
    ~CFieldFmt() override;

    CDataFactory *factory() const;
    CPosition *box() const;
    bool replaying() const;
    /// The stored look of `kind` into `property` (the members it asks for); false for a kind
    /// that does not suit the field.
    bool fillStored(XProperty *property);
    /// The effective look of `kind`, resolved once and kept by the project's cache.
    XPtr<XProperty> effectiveLook(int kind);
    /// The chart's rule set into `out` when conditional formatting applies to the field (that
    /// of its box, ChartRulesOf).
    bool chartRules(XPtr<XObj> &out) { return ChartRulesOf(box(), out); }
    void renewStamp() { m_stamp = nextStamp(); }
    static std::uint64_t nextStamp();
    template <class Style, class Prop> bool styleOf(Style &style, bool effective);

    // Records and defaults (FieldFmtRecords.cpp).
    void applyReference(int tag, std::int32_t id);
    void applyFlags(std::uint8_t flags);
    void resetLooks();
    /// Empties the slots of the field's present kind, each recorded.
    void dropFormats();
    /// The slots of the new kind take the box design's defaults; `recorded` records each.
    void takeDesignDefaults(bool recorded);
    /// The slots of the field's kind take what `defaults` gives the field.
    void takeDefaultsFrom(XFieldDesignDefaults &defaults, bool recorded);
    /// For a stand-in: the box's own format of the field when the box holds one by now (a
    /// change goes there); null otherwise.
    CFieldFmt *storedTwin();
    /// A stand-in whose look changes joins its box; false when the box refused it. True for a
    /// format that is no stand-in.
    bool joinBox();
    /// A stand-in keeps its box (its holder) alive for as long as it stands in (`hold`), by a
    /// counted reference taken on the holder: no member and no table is needed for it.
    void holdStandInBox(bool hold);

    std::array<XPtr<CDataUnknown>, slotCount> m_formats;
    CHeldFieldDef m_fieldDef;
    std::uint64_t m_stamp;
    std::uint8_t m_flags = 0;
    bool m_standIn = false; ///< answers its box's design look, no child of the box
};

} // namespace kvx
