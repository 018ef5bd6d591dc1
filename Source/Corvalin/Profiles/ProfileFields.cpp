// A profile's stored form, described once in its record table: reading, writing, checking a
// record from outside, listing the objects it names and remapping them are one loop each (a
// composite's members are listed where their rows stand); then its items and condition sets as
// its children. The changes the records make are applied in ProfileChanges.cpp and
// ProfileMembers.cpp, each recorded for undo.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileFormatSlots_p.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"

#include <cstdint>
#include <cstring>

namespace kvx {

namespace profile_fields {

std::int32_t profileInt(const void *data)
{
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace profile_fields

// The records of a profile, in the order they are written: the background's reference; the
// HTML text of an HTML profile; the low option bits (only the first for files before box
// formats); from version 6 the box format's reference; from version 7 the shadow's reference,
// the high option bits and, for a composite profile, each primary member with its width, each
// secondary member, and the text look's font, text format and shadow references. The kind is
// only read (reading rebuilds it); so is a member's width, which its member's row writes. A
// format reference is written as none while unset. Each change reports the profile changed.
struct CProfileFields
{
    template <CProfile::EFormat Slot>
    static constexpr fieldtable::FieldRow<CProfile> format(int afterVersion, bool onlyComposite,
                                                           const char *xmlName)
    {
        constexpr int Tag = profile_format_slots::profileFormatSlots[Slot].tag;
        fieldtable::FieldRow<CProfile> row{
            Tag, afterVersion, nullptr,
            onlyComposite ? &writeFormatOfComposite<Slot> : &writeFormat<Slot>,
            [](CProfile &profile, int tag, const void *data, int) {
                if (data)
                    profile.setFormat(tag, profile_fields::profileInt(data));
                return false;
            }};
        row.value = fieldtable::EFieldValue::ObjectId;
        row.changeMask = changeMask;
        row.xmlName = xmlName;
        row.names = onlyComposite ? &namedOfComposite<Slot> : &named<Slot>;
        row.remap = [](CProfile &profile, XRecache &mapper) {
            RemapReference(mapper, profile.m_formats[Slot]);
        };
        return row;
    }
    template <CProfile::EFormat Slot>
    static void writeFormat(const CProfile &profile, int tag, XAction &action)
    {
        CDataUnknown *object = profile.m_formats[Slot].Get();
        const std::int32_t id = object ? object->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    template <CProfile::EFormat Slot>
    static void writeFormatOfComposite(const CProfile &profile, int tag, XAction &action)
    {
        if (profile.m_kind == CProfile::pkComposite)
            writeFormat<Slot>(profile, tag, action);
    }
    template <CProfile::EFormat Slot> static XObj *named(const CProfile &profile)
    {
        return profile.m_formats[Slot].Get();
    }
    template <CProfile::EFormat Slot> static XObj *namedOfComposite(const CProfile &profile)
    {
        return profile.m_kind == CProfile::pkComposite ? named<Slot>(profile) : nullptr;
    }

    static void writeHtml(const CProfile &profile, int tag, XAction &action)
    {
        if (profile.m_kind == CProfile::pkHtml)
            action.OnField(tag, profile.m_html.utf16(), static_cast<int>(profile.m_html.size()));
    }
    static bool readHtml(CProfile &profile, int, const void *data, int count)
    {
        profile.setHtml(static_cast<const char16_t *>(data), count);
        return false;
    }

    static void writeLowFlags(const CProfile &profile, int tag, XAction &action)
    {
        const bool boxFormats = fieldtable::WrittenVersion(action) >= CProfile::versionBoxFormat;
        const std::uint8_t low = profile.m_flags & (boxFormats ? 3u : 1u);
        action.OnField(tag, &low, 0);
    }
    static void writeHighFlags(const CProfile &profile, int tag, XAction &action)
    {
        const std::uint8_t high = profile.m_flags & 0xFCu;
        action.OnField(tag, &high, 0);
    }
    static bool readFlags(CProfile &profile, int tag, const void *data, int)
    {
        if (data)
            profile.setFlags(tag, *static_cast<const std::uint8_t *>(data));
        return false;
    }
    static bool readKind(CProfile &profile, int, const void *data, int)
    {
        if (data)
            profile.setKind(*static_cast<const std::uint8_t *>(data));
        return false;
    }

    /// A composite's primary members, each followed by its width's record.
    static void writePrimary(const CProfile &profile, int tag, XAction &action)
    {
        if (profile.m_kind != CProfile::pkComposite)
            return;
        for (const XPtr<CProfile> &member : profile.m_primary) {
            const std::int32_t id = member->GetId();
            action.OnField(tag, &id, 0);
            const std::int64_t width = CProfile::WidthRecord(id, profile.MemberWidth(id));
            action.OnField(CProfile::tagMemberWidth, &width, 0);
        }
    }
    static void writeSecondary(const CProfile &profile, int tag, XAction &action)
    {
        if (profile.m_kind != CProfile::pkComposite)
            return;
        for (const XPtr<CProfile> &member : profile.m_secondary) {
            const std::int32_t id = member->GetId();
            action.OnField(tag, &id, 0);
        }
    }
    static bool readMember(CProfile &profile, int tag, const void *data, int)
    {
        if (data)
            profile.toggleMember(tag == CProfile::tagSecondaryMember,
                                 profile_fields::profileInt(data));
        return false;
    }
    static bool readMemberWidth(CProfile &profile, int, const void *data, int)
    {
        if (data)
            profile.setMemberWidth(data);
        return false;
    }
    static constexpr fieldtable::FieldRow<CProfile>
    members(int tag, void (*write)(const CProfile &, int, XAction &), const char *xmlName)
    {
        fieldtable::FieldRow<CProfile> row{tag, fieldtable::carriedFrom(CProfile::versionLooks),
                                           nullptr, write, &readMember};
        row.value = fieldtable::EFieldValue::ObjectId;
        row.changeMask = changeMask;
        row.xmlName = xmlName;
        return row;
    }

    /// The objects the rows of `profile` that `version` carries name, in table order: a
    /// composite's members, many to a row, where their rows stand.
    static void listReferences(const CProfile &profile, XAction &action, int version);

    static constexpr int changeMask = 4;
    static const fieldtable::FieldRow<CProfile> rows[];
};

// Defined in the class's scope, which may name the profile's members.
const fieldtable::FieldRow<CProfile> CProfileFields::rows[] = {
    format<CProfile::pfBackground>(0, false, "background"),
    {CProfile::tagHtml, 0, nullptr, &writeHtml, &readHtml, fieldtable::EFieldValue::Text,
     changeMask, "html"},
    {CProfile::tagLowFlags, 0, nullptr, &writeLowFlags, &readFlags, fieldtable::EFieldValue::Scalar,
     changeMask, "options-low"},
    format<CProfile::pfBoxFormat>(fieldtable::carriedFrom(CProfile::versionBoxFormat), false,
                                  "box-format"),
    format<CProfile::pfShadow>(fieldtable::carriedFrom(CProfile::versionLooks), false, "shadow"),
    {CProfile::tagHighFlags, fieldtable::carriedFrom(CProfile::versionLooks), nullptr,
     &writeHighFlags, &readFlags, fieldtable::EFieldValue::Scalar, changeMask, "options-high"},
    members(CProfile::tagPrimaryMember, &writePrimary, "primary-member"),
    members(CProfile::tagSecondaryMember, &writeSecondary, "secondary-member"),
    format<CProfile::pfFont>(fieldtable::carriedFrom(CProfile::versionLooks), true, "font"),
    format<CProfile::pfTextFormat>(fieldtable::carriedFrom(CProfile::versionLooks), true,
                                   "text-format"),
    format<CProfile::pfTextShadow>(fieldtable::carriedFrom(CProfile::versionLooks), true,
                                   "text-shadow"),
    {CProfile::tagKind, 0, nullptr, nullptr, &readKind, fieldtable::EFieldValue::Scalar, changeMask,
     "kind"},
    {CProfile::tagMemberWidth, fieldtable::carriedFrom(CProfile::versionLooks), nullptr, nullptr,
     &readMemberWidth, fieldtable::EFieldValue::Scalar, changeMask, "member-width"},
};

void CProfileFields::listReferences(const CProfile &profile, XAction &action, int version)
{
    for (const fieldtable::FieldRow<CProfile> &row : rows) {
        if (!fieldtable::CarriedBy<CProfile>(row, version))
            continue;
        if (row.tag == CProfile::tagPrimaryMember || row.tag == CProfile::tagSecondaryMember) {
            if (profile.m_kind != CProfile::pkComposite)
                continue;
            for (const XPtr<CProfile> &member :
                 profile.Members(row.tag == CProfile::tagSecondaryMember))
                action.OnReference(static_cast<XDataUnknown *>(member.Get()));
        } else if (row.names) {
            if (XObj *named = row.names(profile))
                action.OnReference(named);
        }
    }
}

int CProfile::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagMemberMove:
        return replayMemberMove(data, count);
    case tagDropMember:
        // Only the unlinking form: a link request names no profile to take.
        return count == 1 ? dropMember(static_cast<CDataUnknown *>(const_cast<void *>(data))) : 0;
    case tagPlaceBefore:
    case tagPlaceAfter:
        return moveChild(tag, data, count);
    default:
        break;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CProfile>(CProfileFields::rows, *this, tag, data, count,
                                                  mask))
        return 0;
    mask = CDataTNamed::ExchAttr(tag, data, count);
    if (mask)
        model_services::NoteChange(this, mask);
    return 0;
}

ERecordFault CProfile::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CProfile>(CProfileFields::rows, tag))
        return fieldtable::CheckFieldRecord<CProfile>(CProfileFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

// ---- the stored form -----------------------------------------------------------------------

void CProfile::WriteHeader(XAction &action)
{
    CProfileFields::listReferences(*this, action, annot::TargetVersion(action));
    CDataTNamed::WriteHeader(action);
}

void CProfile::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CProfile>(CProfileFields::rows, *this, action,
                                            annot::TargetVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CProfile::RemapRefs(XRecache &mapper)
{
    // The looks' formats: a format merged into an equal one, or copied into another project,
    // is the mapper's answer. The members are profiles of the same project.
    fieldtable::RemapFieldReferences<CProfile>(CProfileFields::rows, *this, mapper);
    CDataTNamed::RemapRefs(mapper);
}

void CProfile::WriteChildren(XAction &action)
{
    const std::int32_t version = annot::TargetVersion(action);
    if (m_kind == pkStandard) {
        for (const XPtr<CProfileItem> &item : m_items) {
            if (version < versionBoxFormat && !item->FieldDef())
                continue;
            action.OnChild(static_cast<XDataUnknown *>(item.Get()));
        }
    }
    if (version >= versionLooks) {
        for (CDataUnknown *set : {m_captionConditions.Get(), m_valueConditions.Get()}) {
            if (set)
                action.OnChild(static_cast<XDataUnknown *>(set));
        }
    }
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx
