#include "Corvalin/Profiles/ProfileItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItemSlots_p.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

namespace {
const TClassCreator<CProfileItem> g_profileItemCreator(ciProfileItem, "CProfileItem");
} // namespace

CProfileItem::CProfileItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CProfileItem::~CProfileItem() = default;

int CProfileItem::GetClassId()
{
    return ciProfileItem;
}

CDataFactory *CProfileItem::recorder()
{
    return model_services::FactoryOf(this);
}

bool CProfileItem::replaying()
{
    return model_services::IsReplayingHistory(this);
}

void CProfileItem::changed()
{
    // The panel shows the profile, not its rows: the profile is what changed.
    if (CDataUnknown *profile = GetHolder())
        model_services::NoteChange(profile, 4);
}

CProfile *CProfileItem::Profile() const
{
    CDataUnknown *holder = GetHolder();
    return holder ? holder->AsProfile() : nullptr;
}

CDataUnknown *CProfileItem::FieldDef()
{
    XPtr<XObj> found;
    if (!FindCachedObject(ciFieldDef, GetId(), &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

void CProfileItem::GetDisplayName(XVariant &out)
{
    CDataUnknown *fieldDef = NameText().isEmpty() ? FieldDef() : nullptr;
    if (fieldDef)
        fieldDef->GetDisplayName(out);
    else
        CDataTNamed::GetDisplayName(out);
}

// ---- records -------------------------------------------------------------------------------

// The records of a profile item, in the order they are written: its flag and number, its
// backgrounds' and caption text look's references, the caption text, then the value side's
// references (a text item's font and text format, a picture item's picture format; from the
// version of the looks the caption shadow, then a text item's value shadow or a picture item's
// background, box format and shadow), the two icon sources (each under the record of its kind,
// a picture or a field definition, -1 for none), from the version of the looks the icons'
// references, and from its version the second text. A missing reference is written as -1. Any
// reference record is read into the slot its tag names, whatever the item's form; a record
// without data changes nothing. Every codec records and reports its own change.
struct CProfileItemFields
{
    using Item = CProfileItem;
    using Row = fieldtable::FieldRow<CProfileItem>;
    /// Which items write a value row.
    enum EForm { anyItem, textItem, pictureItem };

    static bool formFits(const Item &item, EForm form)
    {
        return form == anyItem || (form == pictureItem) == item.IsPicture();
    }
    static std::int32_t idIn(const void *data)
    {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    template <std::int32_t Item::*Member>
    static void writeNumber(const Item &item, int tag, XAction &action)
    {
        action.OnField(tag, &(item.*Member), 0);
    }
    static bool readNumber(Item &item, int tag, const void *data, int)
    {
        return data && item.setNumber(tag, idIn(data)) != 0;
    }
    template <QString Item::*Member>
    static void writeText(const Item &item, int tag, XAction &action)
    {
        const QString &text = item.*Member;
        if (!text.isEmpty())
            action.OnField(tag, text.utf16(), static_cast<int>(text.size()));
    }
    static bool readText(Item &item, int tag, const void *data, int count)
    {
        return item.setText(tag, static_cast<const char16_t *>(data), count) != 0;
    }
    template <Item::ESlot Slot, EForm Form>
    static void writeSlot(const Item &item, int tag, XAction &action)
    {
        if (!formFits(item, Form))
            return;
        // Writing relies on every format being set; one that is not is written as none. So is
        // one of another class than the record names: a text item's value slot that a picture
        // item's record filled (the forms share the value slots) would read back as nothing.
        CDataUnknown *format = item.m_slots[Slot].Get();
        const profile_item_slots::SlotRecord *record = profile_item_slots::SlotRecordOf(tag);
        if (format && record && format->GetClassId() != record->classId)
            format = nullptr;
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readSlot(Item &item, int tag, const void *data, int)
    {
        return data && item.setSlot(tag, idIn(data)) != 0;
    }
    template <Item::ESlot Slot, EForm Form> static XObj *namedSlot(const Item &item)
    {
        CDataUnknown *format = formFits(item, Form) ? item.m_slots[Slot].Get() : nullptr;
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    /// The caption's text look, and a text item's value font and text format, follow a copy;
    /// the other formats are shared.
    template <Item::ESlot Slot, EForm Form> static void remapSlot(Item &item, XRecache &mapper)
    {
        if (formFits(item, Form))
            RemapReference(mapper, item.m_slots[Slot]);
    }
    template <bool Second> static void writeSource(const Item &item, int, XAction &action)
    {
        CDataUnknown *source = item.IconSource(Second);
        const bool picture = source && source->GetClassId() == fciPictureUrl;
        const std::int32_t id = source ? source->GetId() : -1;
        const int tag = Second ? (picture ? Item::tagSecondIconPicture : Item::tagSecondIconField)
                               : (picture ? Item::tagFirstIconPicture : Item::tagFirstIconField);
        action.OnField(tag, &id, 0);
    }
    static bool readSource(Item &item, int tag, const void *data, int)
    {
        return data && item.setIconSource(tag, idIn(data)) != 0;
    }
    template <bool Second> static XObj *namedSource(const Item &item)
    {
        CDataUnknown *source = item.IconSource(Second);
        return source ? static_cast<XDataUnknown *>(source) : nullptr;
    }
    template <bool Second> static void remapSource(Item &item, XRecache &mapper)
    {
        RemapReference(mapper, Second ? item.m_secondSource : item.m_firstSource);
    }

    template <Item::ESlot Slot, EForm Form = anyItem, bool Remapped = false>
    static constexpr Row slot(int tag, const char *xmlName, int afterVersion = 0)
    {
        Row row{tag,
                afterVersion,
                nullptr,
                &writeSlot<Slot, Form>,
                &readSlot,
                fieldtable::EFieldValue::ObjectId,
                0,
                xmlName,
                &namedSlot<Slot, Form>};
        if constexpr (Remapped)
            row.remap = &remapSlot<Slot, Form>;
        return row;
    }
    template <bool Second> static constexpr Row source(int tag, const char *xmlName)
    {
        return {tag,
                0,
                nullptr,
                &writeSource<Second>,
                &readSource,
                fieldtable::EFieldValue::Codec,
                0,
                xmlName,
                &namedSource<Second>,
                &remapSource<Second>};
    }
    static constexpr Row readOnlySource(int tag)
    {
        return {tag, 0, nullptr, nullptr, &readSource, fieldtable::EFieldValue::ObjectId};
    }

    static const Row rows[];
};

namespace profile_item_fields {
constexpr int looks = fieldtable::carriedFrom(CProfileItem::versionLooks);
}

// Defined in the class's scope, which may name the item's members.
const CProfileItemFields::Row CProfileItemFields::rows[] = {
    {Item::tagFlag, 0, nullptr, &writeNumber<&Item::m_flag>, &readNumber,
     fieldtable::EFieldValue::Scalar, 0, "flag"},
    {Item::tagNumber, 0, nullptr, &writeNumber<&Item::m_number>, &readNumber,
     fieldtable::EFieldValue::Scalar, 0, "number"},
    slot<Item::slFirstBackground>(Item::tagFirstBackground, "first-background"),
    slot<Item::slSecondBackground>(Item::tagSecondBackground, "second-background"),
    slot<Item::slCaptionFont, anyItem, true>(Item::tagCaptionFont, "caption-font"),
    slot<Item::slCaptionTextFormat, anyItem, true>(Item::tagCaptionTextFormat,
                                                   "caption-text-format"),
    {Item::tagCaptionText, 0, nullptr, &writeText<&Item::m_captionText>, &readText,
     fieldtable::EFieldValue::Text, 0, "caption-text"},
    slot<Item::slPictureFormat, pictureItem>(Item::tagPictureFormat, "picture-format"),
    slot<Item::slValue1, textItem, true>(Item::tagValueFont, "value-font"),
    slot<Item::slValue2, textItem, true>(Item::tagValueTextFormat, "value-text-format"),
    slot<Item::slCaptionShadow>(Item::tagCaptionShadow, "caption-shadow",
                                profile_item_fields::looks),
    slot<Item::slValue3, textItem>(Item::tagValueShadow, "value-shadow",
                                   profile_item_fields::looks),
    slot<Item::slValue1, pictureItem>(Item::tagPictureBackground, "picture-background",
                                      profile_item_fields::looks),
    slot<Item::slValue2, pictureItem>(Item::tagPictureBoxFormat, "picture-box-format",
                                      profile_item_fields::looks),
    slot<Item::slValue3, pictureItem>(Item::tagPictureShadow, "picture-shadow",
                                      profile_item_fields::looks),
    source<false>(Item::tagFirstIconPicture, "first-icon-source"),
    readOnlySource(Item::tagFirstIconField),
    source<true>(Item::tagSecondIconPicture, "second-icon-source"),
    readOnlySource(Item::tagSecondIconField),
    slot<Item::slFirstIconImage>(Item::tagFirstIconImage, "first-icon-image",
                                 profile_item_fields::looks),
    slot<Item::slFirstIconBackground>(Item::tagFirstIconBackground, "first-icon-background",
                                      profile_item_fields::looks),
    slot<Item::slFirstIconBox>(Item::tagFirstIconBox, "first-icon-box", profile_item_fields::looks),
    slot<Item::slFirstIconShadow>(Item::tagFirstIconShadow, "first-icon-shadow",
                                  profile_item_fields::looks),
    slot<Item::slSecondIconImage>(Item::tagSecondIconImage, "second-icon-image",
                                  profile_item_fields::looks),
    slot<Item::slSecondIconBackground>(Item::tagSecondIconBackground, "second-icon-background",
                                       profile_item_fields::looks),
    slot<Item::slSecondIconBox>(Item::tagSecondIconBox, "second-icon-box",
                                profile_item_fields::looks),
    slot<Item::slSecondIconShadow>(Item::tagSecondIconShadow, "second-icon-shadow",
                                   profile_item_fields::looks),
    {Item::tagSecondText, fieldtable::carriedFrom(CProfileItem::versionSecondText), nullptr,
     &writeText<&Item::m_secondText>, &readText, fieldtable::EFieldValue::Text, 0, "second-text"},
};

int CProfileItem::ExchAttr(int tag, const void *data, int count)
{
    // Each codec reports its own change (as a change of the profile).
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CProfileItem>(CProfileItemFields::rows, *this, tag, data,
                                                      count, mask))
        return 0;
    if (CDataTNamed::ExchAttr(tag, data, count))
        changed();
    return 0;
}

ERecordFault CProfileItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CProfileItem>(CProfileItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CProfileItem>(CProfileItemFields::rows, tag, data,
                                                          count);
    return CDataTNamed::CheckField(tag, data, count);
}

int CProfileItem::setNumber(int tag, std::int32_t value)
{
    std::int32_t &member = tag == tagFlag ? m_flag : m_number;
    if (tag == tagFlag)
        value = value != 0 ? 1 : 0;
    if (member == value)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tag, &member, &value, 0, 0);
    member = value;
    changed();
    return 0;
}

int CProfileItem::setText(int tag, const char16_t *text, int count)
{
    if (count < 0)
        return 0;
    QString &member = tag == tagCaptionText ? m_captionText : m_secondText;
    const QString now = annot::RecordText(text, count);
    if (now == member)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tag, member.utf16(), now.utf16(),
                              static_cast<int>(member.size()), static_cast<int>(now.size()));
    member = now;
    changed();
    return 0;
}

int CProfileItem::setSlot(int tag, std::int32_t id)
{
    const profile_item_slots::SlotRecord *record = profile_item_slots::SlotRecordOf(tag);
    XPtr<XObj> found;
    CDataUnknown *format =
        FindCachedObject(record->classId, id, &found) && found ? found->AsDataUnknown() : nullptr;
    if (model_services::ReplaceReference(this, tag, m_slots[record->slot], format))
        changed();
    return 0;
}

int CProfileItem::setIconSource(int tag, std::int32_t id)
{
    const bool second = tag == tagSecondIconPicture || tag == tagSecondIconField;
    const bool picture = tag == tagFirstIconPicture || tag == tagSecondIconPicture;
    XPtr<CDataUnknown> &source = second ? m_secondSource : m_firstSource;
    XPtr<XObj> found;
    CDataUnknown *now = nullptr;
    if (id != -1 && FindCachedObject(picture ? int(fciPictureUrl) : int(ciFieldDef), id, &found) &&
        found)
        now = found->AsDataUnknown();
    if (source.Get() == now)
        return 0;
    CDataUnknown *old = source.Get();
    const bool oldPicture = old && old->GetClassId() == fciPictureUrl;
    const int oldTag = !old     ? tag
                       : second ? (oldPicture ? tagSecondIconPicture : tagSecondIconField)
                                : (oldPicture ? tagFirstIconPicture : tagFirstIconField);
    if (CDataFactory *factory = recorder()) {
        if (old && now && oldPicture != picture) {
            // The source changes kind: each side of the change under its own kind's record.
            factory->RecordRefChangeOld(this, oldTag, old);
            factory->RecordRefChangeNew(this, tag, now);
        } else {
            // A source cleared is recorded under its own kind's record, so that undoing the
            // clearing looks it up as what it was.
            factory->RecordChangeShort(this, now ? tag : oldTag, old, now);
        }
    }
    source = XPtr<CDataUnknown>(now);
    changed();
    return 0;
}

// ---- the stored form -----------------------------------------------------------------------

void CProfileItem::WriteHeader(XAction &action)
{
    if (CDataUnknown *fieldDef = FieldDef())
        action.OnReference(static_cast<XDataUnknown *>(fieldDef));
    fieldtable::ListFieldReferences<CProfileItem>(CProfileItemFields::rows, *this, action,
                                                  fieldtable::WrittenVersion(action));
    CDataTNamed::WriteHeader(action);
}

void CProfileItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CProfileItem>(CProfileItemFields::rows, *this, action,
                                                fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

// ---- references ----------------------------------------------------------------------------

void CProfileItem::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CProfileItem>(CProfileItemFields::rows, *this, mapper);
    CDataTNamed::RemapRefs(mapper);
}

void CProfileItem::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (!object || object->GetClassId() != ciFieldDef)
        return;
    const std::int32_t none = -1;
    if (m_firstSource.Get() == object)
        SetFieldValue(tagFirstIconField, &none, 0);
    if (m_secondSource.Get() == object)
        SetFieldValue(tagSecondIconField, &none, 0);
}

void CProfileItem::Finalize()
{
    m_firstSource.Release();
    m_secondSource.Release();
    for (XPtr<CDataUnknown> &slot : m_slots)
        slot.Release();
    CDataTNamed::Finalize();
}

} // namespace kvx
