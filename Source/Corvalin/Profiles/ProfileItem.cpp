#include "Corvalin/Profiles/ProfileItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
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
    return ExactCast<CProfile>(GetHolder());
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

int CProfileItem::ExchAttr(int tag, const void *data, int count)
{
    std::int32_t value = 0;
    switch (tag) {
    case tagFlag:
    case tagNumber:
        if (!data)
            return 0;
        std::memcpy(&value, data, sizeof value);
        return setNumber(tag, value);
    case tagCaptionText:
    case tagSecondText:
        return setText(tag, static_cast<const char16_t *>(data), count);
    case tagFirstIconPicture:
    case tagSecondIconPicture:
    case tagFirstIconField:
    case tagSecondIconField:
        if (!data)
            return 0;
        std::memcpy(&value, data, sizeof value);
        return setIconSource(tag, value);
    default:
        break;
    }
    if (profile_item_slots::SlotRecordOf(tag)) {
        if (!data)
            return 0;
        std::memcpy(&value, data, sizeof value);
        return setSlot(tag, value);
    }
    if (CDataTNamed::ExchAttr(tag, data, count))
        changed();
    return 0;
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
    const std::int32_t version = annot::TargetVersion(action);
    auto announce = [&action](CDataUnknown *object) {
        if (object)
            action.OnReference(static_cast<XDataUnknown *>(object));
    };
    announce(FieldDef());
    for (ESlot slot : profile_item_slots::HeaderSlots(IsPicture(), version))
        announce(m_slots[slot].Get());
    announce(m_firstSource.Get());
    announce(m_secondSource.Get());
    if (version >= versionLooks) {
        for (ESlot slot : profile_item_slots::iconSlots)
            announce(m_slots[slot].Get());
    }
    CDataTNamed::WriteHeader(action);
}

void CProfileItem::WriteOwnFields(XAction &action)
{
    const std::int32_t version = annot::TargetVersion(action);
    auto writeSlot = [&](int tag) {
        // Writing relies on every format being set; one that is not is written as none.
        CDataUnknown *format = m_slots[profile_item_slots::SlotRecordOf(tag)->slot].Get();
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    };
    action.OnField(tagFlag, &m_flag, 0);
    action.OnField(tagNumber, &m_number, 0);
    for (int tag : {int(tagFirstBackground), int(tagSecondBackground), int(tagCaptionFont),
                    int(tagCaptionTextFormat)})
        writeSlot(tag);
    if (!m_captionText.isEmpty())
        action.OnField(tagCaptionText, m_captionText.utf16(),
                       static_cast<int>(m_captionText.size()));
    for (int tag : profile_item_slots::ValueTags(IsPicture(), version))
        writeSlot(tag);
    for (bool second : {false, true}) {
        CDataUnknown *source = IconSource(second);
        const bool picture = source && source->GetClassId() == fciPictureUrl;
        const std::int32_t id = source ? source->GetId() : -1;
        const int tag = second ? (picture ? tagSecondIconPicture : tagSecondIconField)
                               : (picture ? tagFirstIconPicture : tagFirstIconField);
        action.OnField(tag, &id, 0);
    }
    if (version >= versionLooks) {
        for (ESlot slot : profile_item_slots::iconSlots)
            writeSlot(profile_item_slots::TagOfSlot(slot, false));
    }
    if (version >= versionSecondText && !m_secondText.isEmpty())
        action.OnField(tagSecondText, m_secondText.utf16(), static_cast<int>(m_secondText.size()));
    CDataTNamed::WriteOwnFields(action);
}

// ---- references ----------------------------------------------------------------------------

void CProfileItem::RemapRefs(XRecache &mapper)
{
    RemapReference(mapper, m_firstSource);
    RemapReference(mapper, m_secondSource);
    RemapReference(mapper, m_slots[slCaptionFont]);
    RemapReference(mapper, m_slots[slCaptionTextFormat]);
    if (!IsPicture()) {
        RemapReference(mapper, m_slots[slValue1]);
        RemapReference(mapper, m_slots[slValue2]);
    }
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
