// The stored records of a field format, its defaults from the box design, what it does when its
// field changes kind, and what it writes.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldDesignDefaults.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace kvx {

namespace field_fmt_records {
struct ReferenceTag
{
    int tag;
    CFieldFmt::ESlot slot;
    int classId;
};
constexpr ReferenceTag referenceTags[] = {
    {CFieldFmt::tagFont, CFieldFmt::slotSecond, fciLogFont},
    {CFieldFmt::tagTextFormat, CFieldFmt::slotThird, fciTextFmt},
    {CFieldFmt::tagTextShadow, CFieldFmt::slotFourth, fciShadow},
    {CFieldFmt::tagPictureFormat, CFieldFmt::slotFirst, fciPictureFmt},
    {CFieldFmt::tagBackground, CFieldFmt::slotSecond, fciBckFmt},
    {CFieldFmt::tagBoxFormat, CFieldFmt::slotThird, fciBoxFmt},
    {CFieldFmt::tagPictureShadow, CFieldFmt::slotFourth, fciShadow},
};
constexpr int textTags[] = {CFieldFmt::tagFont, CFieldFmt::tagTextFormat, CFieldFmt::tagTextShadow};
constexpr int pictureTags[] = {CFieldFmt::tagPictureFormat, CFieldFmt::tagBackground,
                               CFieldFmt::tagBoxFormat, CFieldFmt::tagPictureShadow};
constexpr int pictureType = 5;

const ReferenceTag *referenceTagOf(int tag)
{
    for (const ReferenceTag &entry : referenceTags) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

/// The slots a design holder of a property kind fills, in the holder's order.
struct DesignHolder
{
    int kind;
    std::initializer_list<int> tags;
};
} // namespace field_fmt_records

// The records of a field format, in the order they are written: a text field's font, text
// format and shadow, or a picture field's placement and, from the version that frames
// pictures, its background, box format and shadow (each only while set, as the format's id);
// then the flag byte. A reference record is read whatever the field's kind (into the slot its
// tag names); a record without data clears it. The mark that resolves the looks again is only
// read. Every codec records its own change; no row reports a mask.
struct CFieldFmtFields
{
    static constexpr const field_fmt_records::ReferenceTag &entryOf(int tag)
    {
        for (const field_fmt_records::ReferenceTag &entry : field_fmt_records::referenceTags) {
            if (entry.tag == tag)
                return entry;
        }
        return field_fmt_records::referenceTags[0];
    }
    template <int Tag> static CDataUnknown *slotOf(const CFieldFmt &format)
    {
        return format.m_formats[entryOf(Tag).slot].Get();
    }
    /// The slot of `Tag` while the field is of the kind `Picture` says; null otherwise.
    template <int Tag, bool Picture> static CDataUnknown *kindSlot(const CFieldFmt &format)
    {
        return format.IsPictureField() == Picture ? slotOf<Tag>(format) : nullptr;
    }
    template <int Tag, bool Picture>
    static void writeReference(const CFieldFmt &format, int tag, XAction &action)
    {
        if (CDataUnknown *object = kindSlot<Tag, Picture>(format)) {
            const std::int32_t id = object->GetId();
            action.OnField(tag, &id, 0);
        }
    }
    static bool readReference(CFieldFmt &format, int tag, const void *data, int)
    {
        std::int32_t id = -1;
        if (data)
            std::memcpy(&id, data, sizeof id);
        format.applyReference(tag, id);
        return false;
    }
    template <int Tag, bool Picture> static XObj *namedReference(const CFieldFmt &format)
    {
        return kindSlot<Tag, Picture>(format);
    }
    /// A text field's font and text format follow a copy; its shadow and a picture field's
    /// formats stay.
    template <int Tag> static void remapTextReference(CFieldFmt &format, XRecache &mapper)
    {
        if (!format.IsPictureField())
            RemapReference(mapper, format.m_formats[entryOf(Tag).slot]);
    }
    static void writeFlags(const CFieldFmt &format, int tag, XAction &action)
    {
        action.OnField(tag, &format.m_flags, 0);
    }
    static bool readFlags(CFieldFmt &format, int, const void *data, int)
    {
        if (data)
            format.applyFlags(*static_cast<const std::uint8_t *>(data));
        return false;
    }
    static bool readResetLooks(CFieldFmt &format, int, const void *, int)
    {
        format.resetLooks();
        return false;
    }
};

namespace field_fmt_records {
template <int Tag, bool Picture>
constexpr fieldtable::FieldRow<CFieldFmt> reference(const char *xmlName, int afterVersion)
{
    return {Tag,
            afterVersion,
            nullptr,
            &CFieldFmtFields::writeReference<Tag, Picture>,
            &CFieldFmtFields::readReference,
            fieldtable::EFieldValue::ObjectId,
            0,
            xmlName,
            &CFieldFmtFields::namedReference<Tag, Picture>};
}
template <int Tag> constexpr fieldtable::FieldRow<CFieldFmt> textReference(const char *xmlName)
{
    fieldtable::FieldRow<CFieldFmt> row = reference<Tag, false>(xmlName, 0);
    row.remap = &CFieldFmtFields::remapTextReference<Tag>;
    return row;
}

constexpr int framed = fieldtable::carriedFrom(CFieldFmt::versionPictureFrame);
constexpr fieldtable::FieldRow<CFieldFmt> fieldFmtRows[] = {
    textReference<CFieldFmt::tagFont>("font"),
    textReference<CFieldFmt::tagTextFormat>("text-format"),
    reference<CFieldFmt::tagTextShadow, false>("text-shadow", 0),
    reference<CFieldFmt::tagPictureFormat, true>("picture-format", 0),
    reference<CFieldFmt::tagBackground, true>("picture-background", framed),
    reference<CFieldFmt::tagBoxFormat, true>("picture-box-format", framed),
    reference<CFieldFmt::tagPictureShadow, true>("picture-shadow", framed),
    {CFieldFmt::tagFlags, 0, nullptr, &CFieldFmtFields::writeFlags, &CFieldFmtFields::readFlags,
     fieldtable::EFieldValue::Scalar, 0, "flags"},
    {CFieldFmt::tagResetLooks, 0, nullptr, nullptr, &CFieldFmtFields::readResetLooks,
     fieldtable::EFieldValue::Codec, 0, "reset-looks"},
};
} // namespace field_fmt_records

int CFieldFmt::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CFieldFmt>(field_fmt_records::fieldFmtRows, *this, tag,
                                                   data, count, changed))
        return 0;
    if (const int mask = CDataHolded::ExchAttr(tag, data, count); mask != 0) {
        if (CDataFactory *recorder = factory())
            recorder->RecordObjectChange(this, mask);
    }
    return 0;
}

ERecordFault CFieldFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CFieldFmt>(field_fmt_records::fieldFmtRows, tag, data,
                                                   count);
}

void CFieldFmt::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CFieldFmt>(field_fmt_records::fieldFmtRows, *this, mapper);
}

void CFieldFmt::applyReference(int tag, std::int32_t id)
{
    const field_fmt_records::ReferenceTag &entry = *field_fmt_records::referenceTagOf(tag);
    CDataHolder *holderFactory = GetFactory();
    CDataCacher *cache = holderFactory ? holderFactory->GetCache() : nullptr;
    CDataUnknown *format = cache && id >= 0 ? cache->Find(entry.classId, id) : nullptr;
    if (CFieldFmt *stored = storedTwin()) {
        stored->applyReference(tag, id);
        return;
    }
    XPtr<CDataUnknown> &slot = m_formats[entry.slot];
    if (slot.Get() == format)
        return;
    if (!joinBox() || slot.Get() == format)
        return; // refused, or joining took the design's look again, which is the one asked for
    CDataFactory *recorder = factory();
    if (recorder)
        recorder->RecordChangeShort(this, tag, slot.Get(), format);
    slot = XPtr<CDataUnknown>(format);
    renewStamp();
    if (recorder)
        recorder->RecordObjectChange(GetHolder(), chBox);
}

void CFieldFmt::applyFlags(std::uint8_t flags)
{
    if (CFieldFmt *stored = storedTwin()) {
        stored->applyFlags(flags);
        return;
    }
    if (flags == m_flags || !joinBox() || flags == m_flags)
        return;
    if (CDataFactory *recorder = factory())
        recorder->RecordChange(this, tagFlags, &m_flags, &flags, 0, 0);
    m_flags = flags;
}

void CFieldFmt::resetLooks()
{
    // The looks are resolved again from what the field holds now. Nothing else changes, so
    // applying the record again (on reading, undo or redo) does no harm.
    renewStamp();
    if (CDataFactory *recorder = factory())
        recorder->RecordObjectChange(GetHolder(), chBox);
}

void CFieldFmt::dropFormats()
{
    namespace fr = field_fmt_records;
    CDataFactory *recorder = factory();
    const bool picture = IsPictureField();
    auto drop = [&](int tag) {
        XPtr<CDataUnknown> &slot = m_formats[fr::referenceTagOf(tag)->slot];
        if (!slot)
            return;
        if (recorder)
            recorder->RecordChangeShort(this, tag, slot.Get(), nullptr);
        slot = XPtr<CDataUnknown>();
    };
    if (picture) {
        for (int tag : fr::pictureTags)
            drop(tag);
    } else {
        for (int tag : fr::textTags)
            drop(tag);
    }
}

XPtr<CFieldFmt> CFieldFmt::DesignLookOf(CPosition &box, int fieldDefId)
{
    if (!box.IsRecordBox())
        return {};
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(&box, ciFieldFmt, fieldDefId, &made);
    CFieldFmt *format = made ? made->AsFieldFmt() : nullptr;
    if (!format || !format->m_fieldDef)
        return {};
    format->holdStandInBox(true);
    format->takeDesignDefaults(false);
    std::array<const CDataUnknown *, 4> formats{};
    static_assert(slotCount == 4);
    for (std::size_t slot = 0; slot < formats.size(); ++slot)
        formats[slot] = format->m_formats[slot].Get();
    format->m_stamp = box.DesignLookStamp(fieldDefId, formats, format->m_stamp);
    return XPtr<CFieldFmt>(format);
}

CFieldFmt *CFieldFmt::storedTwin()
{
    XPtr<XObj> stored;
    CDataUnknown *holder = GetHolder();
    if (!m_standIn || !holder || !holder->FindChild(ciFieldFmt, GetId(), &stored) || !stored)
        return nullptr;
    return Of(stored.Get());
}

bool CFieldFmt::joinBox()
{
    if (!m_standIn)
        return true;
    // The change makes the field differ from its design: the stand-in becomes the box's own
    // format, a new object of the running step.
    XPtr<CDataUnknown> box(GetHolder());
    holdStandInBox(false);
    CDataHolder *holderFactory = GetFactory();
    return holderFactory && holderFactory->CreateObject(box.Get(), ciFieldFmt, GetId(), this);
}

void CFieldFmt::holdStandInBox(bool hold)
{
    // The box is the stand-in's holder, which never changes while it stands in (it is no child
    // of the box, and joins the box only after letting go): the reference is taken on it and
    // given back on it, and no table of stand-ins is needed.
    if (hold == m_standIn)
        return;
    m_standIn = hold;
    if (CDataUnknown *holder = GetHolder()) {
        if (hold)
            holder->AddRef();
        else
            holder->Release(); // may destroy the box, which no longer holds this stand-in
    }
}

void CFieldFmt::takeDesignDefaults(bool recorded)
{
    CPosition *holder = box();
    if (!holder)
        return;
    field_design_defaults::WithDesignOf(
        *holder, false,
        [this, recorded](XFieldDesignDefaults &defaults) { takeDefaultsFrom(defaults, recorded); });
}

void CFieldFmt::takeDefaultsFrom(XFieldDesignDefaults &defaults, bool recorded)
{
    namespace fr = field_fmt_records;
    const bool picture = IsPictureField();
    const fr::DesignHolder textHolders[] = {
        {xpTextStyle, {tagFont, tagTextFormat}},
        {xpTextShadow, {tagTextShadow}},
    };
    const fr::DesignHolder pictureHolders[] = {
        {xpImageStyle, {tagPictureFormat, tagBackground, tagBoxFormat}},
        {xpPictureShadow, {tagPictureShadow}},
    };
    CDataFactory *recorder = recorded ? factory() : nullptr;
    std::vector<CDataUnknown *> formats; // one room for every holder's answer
    for (const fr::DesignHolder &holder : picture ? pictureHolders : textHolders) {
        formats.clear();
        if (!defaults.GetFieldFormats(GetId(), holder.kind, formats))
            continue;
        std::size_t at = 0;
        for (int tag : holder.tags) {
            if (at >= formats.size())
                break;
            CDataUnknown *format = formats[at++];
            XPtr<CDataUnknown> &slot = m_formats[fr::referenceTagOf(tag)->slot];
            if (recorder)
                recorder->RecordChangeShort(this, tag, slot.Get(), format);
            slot = XPtr<CDataUnknown>(format);
        }
    }
    renewStamp();
}

void CFieldFmt::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    if (!m_fieldDef.Is(fieldDef))
        return;
    const bool toPicture = (newType & 0xff) == field_fmt_records::pictureType;
    if (IsPictureField() == toPicture)
        return;
    dropFormats();
    ExchAttr(tagResetLooks, nullptr, 0);
}

void CFieldFmt::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    if (!m_fieldDef.Is(fieldDef))
        return;
    const bool wasPicture = (oldType & 0xff) == field_fmt_records::pictureType;
    if (IsPictureField() == wasPicture)
        return;
    ExchAttr(tagResetLooks, nullptr, 0);
    takeDesignDefaults(true);
}

void CFieldFmt::OnFieldFlagChanged(XObj *fieldDef)
{
    if (!m_fieldDef.Is(fieldDef))
        return;
    // The looks of the design the box's record gives, whatever chart the box is drawn in.
    CPosition *holder = box();
    if (!holder)
        return;
    field_design_defaults::WithDesignOf(*holder, true, [this](XFieldDesignDefaults &defaults) {
        XPropAuto<CTextStyleProp> text(0);
        if (defaults.GetFieldProp(GetId(), &text))
            ReadNotified(&text);
        XPropAuto<CTextShadowProp> shadow(0);
        if (defaults.GetFieldProp(GetId(), &shadow))
            ReadNotified(&shadow);
    });
}

void CFieldFmt::WriteHeader(XAction &action)
{
    if (m_fieldDef)
        action.OnReference(m_fieldDef.Get());
    fieldtable::ListFieldReferences<CFieldFmt>(field_fmt_records::fieldFmtRows, *this, action,
                                               fieldtable::WrittenVersion(action));
    CDataHolded::WriteHeader(action);
}

void CFieldFmt::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CFieldFmt>(field_fmt_records::fieldFmtRows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
