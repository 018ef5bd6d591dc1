// A profile's records: every change goes through ExchAttr, which stores it, records it for undo
// and reports the profile changed; and the stored form written by file version.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kvx {

namespace profile_fields {

struct ProfileFormatSlot
{
    int tag;
    int classId;
};

constexpr ProfileFormatSlot profileFormatSlots[CProfile::pfCount] = {
    {CProfile::tagBackground, fciBckFmt},  {CProfile::tagBoxFormat, fciBoxFmt},
    {CProfile::tagShadow, fciShadow},      {CProfile::tagFont, fciLogFont},
    {CProfile::tagTextFormat, fciTextFmt}, {CProfile::tagTextShadow, fciShadow},
};

int profileSlotOf(int tag)
{
    for (int slot = 0; slot < CProfile::pfCount; ++slot) {
        if (profileFormatSlots[slot].tag == tag)
            return slot;
    }
    return -1;
}

std::int32_t profileInt(const void *data)
{
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

/// The charts of the project, which choose their current profile among the profiles.
constexpr int profileChartPath[] = {ciScenario, ciHierarchy, ciChart};

void tellChart(CDataUnknown *chart, void *context)
{
    const auto *what = static_cast<std::pair<CDataUnknown *, bool> *>(context);
    if (auto *typed = ExactCast<CChart>(chart))
        typed->UpdateProfileChoice(what->first, what->second);
}

/// Where `object` stands in `list`; end when it is not there.
template <class List> auto positionIn(List &list, const CDataUnknown *object)
{
    return std::find_if(list.begin(), list.end(), [object](const auto &element) {
        return static_cast<const CDataUnknown *>(element.Get()) == object;
    });
}

/// Moves `object` of `list` just before (`tagPlaceBefore`) or just after `neighbour`; a null or
/// foreign neighbour stands for the end (before) or the front (after). False when the object is
/// not in the list or already stands there; `previous` receives what stood before it.
template <class List>
bool placeInList(List &list, int tag, CDataUnknown *object, CDataUnknown *neighbour,
                 CDataUnknown *&previous)
{
    auto at = positionIn(list, object);
    if (!object || at == list.end() || object == neighbour)
        return false;
    if (neighbour && positionIn(list, neighbour) == list.end())
        neighbour = nullptr;
    previous = at == list.begin() ? nullptr : (at - 1)->Get();
    CDataUnknown *next = at + 1 == list.end() ? nullptr : (at + 1)->Get();
    if (tag == CProfile::tagPlaceBefore && next == neighbour)
        return false;
    if (tag == CProfile::tagPlaceAfter && previous == neighbour)
        return false;
    auto moved = *at;
    list.erase(at);
    auto target = neighbour ? positionIn(list, neighbour) : list.end();
    if (tag == CProfile::tagPlaceBefore)
        list.insert(target, moved);
    else
        list.insert(neighbour ? target + 1 : list.begin(), moved);
    return true;
}

/// The profile look that a rule gives the whole profile; null when it has none.
XPtr<CDesignItem> wholeProfileLook(CDataUnknown *rule)
{
    XPtr<XObj> found;
    XPtr<CDesignList> whole;
    XPtr<CDesignItem> look;
    auto *design = rule && rule->FindChild(ciBoxDesign, rule->GetId(), &found)
                       ? ExactCast<CBoxDesign>(found.Get())
                       : nullptr;
    if (design && design->CDesignMap::FindList(CDesignList::defaultListId, &whole) && whole)
        whole->FindItem(xpProfileStyle, &look);
    return look;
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
    template <CProfile::EFormat Slot> static constexpr fieldtable::FieldRow<CProfile>
    format(int afterVersion, bool onlyComposite, const char *xmlName)
    {
        constexpr int Tag = profile_fields::profileFormatSlots[Slot].tag;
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
    {CProfile::tagLowFlags, 0, nullptr, &writeLowFlags, &readFlags,
     fieldtable::EFieldValue::Scalar, changeMask, "options-low"},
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
    {CProfile::tagKind, 0, nullptr, nullptr, &readKind, fieldtable::EFieldValue::Scalar,
     changeMask, "kind"},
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

int CProfile::setKind(std::uint8_t kind)
{
    if (kind > pkComposite || kind == m_kind)
        return 0;
    const std::uint8_t old = m_kind;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagKind, &old, &kind, 0, 0);
    m_kind = static_cast<EKind>(kind);
    changed();
    return 0;
}

int CProfile::setHtml(const char16_t *text, int count)
{
    if (count < 0)
        return 0;
    const QString now = annot::RecordText(text, count);
    if (now == m_html)
        return 0;
    if (m_kind == pkStandard || m_kind == pkComposite)
        setKind(pkEmpty);
    if (m_kind == pkEmpty && !now.isEmpty())
        setKind(pkHtml);
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagHtml, m_html.utf16(), now.utf16(),
                              static_cast<int>(m_html.size()), static_cast<int>(now.size()));
    m_html = now;
    changed();
    return 0;
}

int CProfile::setFlags(int tag, std::uint8_t value)
{
    const std::uint8_t now =
        tag == tagLowFlags ? (m_flags & ~3u) | (value & 3u) : (m_flags & 3u) | (value & 0xFCu);
    if (now == m_flags)
        return 0;
    const std::uint8_t old = m_flags;
    const bool withdrawalChanges = ((old ^ now) & poExcludeFromSelector) && !replaying();
    CDataFactory *factory = recorder();
    std::pair<CDataUnknown *, bool> withdrawn{this, true};
    if (withdrawalChanges && factory)
        factory->ForEachOnPath(NoticePath{int(std::size(profile_fields::profileChartPath)),
                                          profile_fields::profileChartPath},
                               &profile_fields::tellChart, &withdrawn);
    if (factory) {
        const std::uint8_t oldField = tag == tagLowFlags ? (old & 3u) : (old & 0xFCu);
        const std::uint8_t newField = tag == tagLowFlags ? (now & 3u) : (now & 0xFCu);
        factory->RecordChange(this, tag, &oldField, &newField, 0, 0);
    }
    m_flags = now;
    if (withdrawalChanges && factory && !(now & poExcludeFromSelector)) {
        std::pair<CDataUnknown *, bool> offered{this, false};
        factory->ForEachOnPath(NoticePath{int(std::size(profile_fields::profileChartPath)),
                                          profile_fields::profileChartPath},
                               &profile_fields::tellChart, &offered);
    }
    changed();
    return 0;
}

int CProfile::setFormat(int tag, std::int32_t id)
{
    const int slot = profile_fields::profileSlotOf(tag);
    XPtr<XObj> found;
    CDataUnknown *format =
        FindCachedObject(profile_fields::profileFormatSlots[slot].classId, id, &found) && found
            ? found->AsDataUnknown()
            : nullptr;
    if (model_services::ReplaceReference(this, tag, m_formats[static_cast<std::size_t>(slot)],
                                         format))
        changed();
    return 0;
}

// ---- composite members ---------------------------------------------------------------------

int CProfile::toggleMember(bool second, std::int32_t id)
{
    std::vector<XPtr<CProfile>> &list = memberList(second);
    XPtr<CProfile> member(profileById(id));
    // A member deleted meanwhile is no longer found by its id, yet it must still leave.
    if (!member && !list.empty() && list.back()->GetId() == id)
        member = list.back();
    if (!member)
        return 0;
    if (!list.empty() && list.back() == member) {
        if (!replaying())
            unhideInConditions(id);
        if (!second) {
            const std::int64_t cleared = WidthRecord(id, 0);
            SetFieldValue(tagMemberWidth, &cleared, 0);
            m_widths.erase(id);
        }
        list.pop_back();
    } else {
        // A profile listed twice, or one that holds this profile, would make the composition
        // loop: refused, nothing recorded.
        if (profile_fields::positionIn(list, member.Get()) != list.end() || member->Contains(this))
            return 0;
        if (m_kind == pkEmpty)
            setKind(pkComposite);
        list.push_back(member);
        if (!second)
            m_widths[id] = 0;
    }
    // The same toggle undoes and redoes the change.
    if (CDataFactory *factory = recorder())
        factory->RecordChangeShort(this, second ? tagSecondaryMember : tagPrimaryMember,
                                   member.Get(), member.Get());
    changed();
    return 0;
}

void CProfile::unhideInConditions(int profileId)
{
    CDataFactory *factory = recorder();
    auto *project = factory ? factory->GetProject() : nullptr;
    for (const XPtr<CDataUnknown> &set : {m_captionConditions, m_valueConditions}) {
        XPtr<XIterator> conditions;
        if (set)
            set->GetChildren(ciClampingItem, &conditions);
        XPtr<XObj> next;
        while (conditions && conditions->Next(next)) {
            // A rule keeps the members it hides in the profile look of its whole-box list.
            XPtr<CDesignItem> look =
                profile_fields::wholeProfileLook(next ? next->AsDataUnknown() : nullptr);
            if (!look)
                continue;
            XPtr<XProperty> hidden = profile_looks::MakeLook(
                xpProfileStyle, CProfileStyle::mProfileType | CProfileStyle::mIdSet);
            auto *style = ExactCast<CProfileStyle>(hidden.Get());
            if (!style || !look->GetProp(hidden.Get(), false) ||
                !(style->m_members & CProfileStyle::mIdSet) || !style->m_idSet.erase(profileId))
                continue;
            if (project)
                project->ExecuteCommand(XCommand::ForValue(
                    static_cast<XObj *>(static_cast<XObject *>(look.Get())), hidden.Get()));
        }
    }
}

int CProfile::setMemberWidth(const void *data)
{
    std::int64_t record = 0;
    std::memcpy(&record, data, sizeof record);
    const auto id = static_cast<std::int32_t>(record & 0xFFFFFFFF);
    const auto width = static_cast<std::int32_t>(static_cast<std::uint64_t>(record) >> 32);
    const auto entry = m_widths.find(id);
    // A width for a profile that is not a primary member means nothing.
    if (entry == m_widths.end() || entry->second == width)
        return 0;
    const std::int64_t old = WidthRecord(id, entry->second);
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagMemberWidth, &old, &record, 0, 0);
    entry->second = width;
    changed();
    return 0;
}

int CProfile::dropMember(CDataUnknown *profile)
{
    if (!profile || profile->GetClassId() != ciProfile)
        return 0;
    XPtr<CDataUnknown> keep(profile);
    const std::int32_t id = profile->GetId();
    for (bool second : {false, true}) {
        std::vector<XPtr<CProfile>> &list = memberList(second);
        if (profile_fields::positionIn(list, profile) == list.end())
            continue;
        CDataUnknown *pair[2] = {profile, nullptr};
        SetFieldValue(tagPlaceBefore, pair, ciProfile);
        SetFieldValue(second ? tagSecondaryMember : tagPrimaryMember, &id, 0);
    }
    return 0;
}

int CProfile::replayMemberMove(const void *data, int count)
{
    if (!data || count != 3)
        return 0;
    std::int32_t move[3] = {};
    std::memcpy(move, data, sizeof move);
    if (move[1] != tagPlaceBefore && move[1] != tagPlaceAfter)
        return 0;
    CProfile *object = profileById(move[0]);
    CProfile *neighbour = move[2] == -1 ? nullptr : profileById(move[2]);
    if (object)
        moveMember(move[1], object, neighbour);
    return 0;
}

int CProfile::moveChild(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    if (count == ciProfileItem)
        return moveItem(tag, pair[0], pair[1]);
    if (count == ciProfile)
        return moveMember(tag, pair[0], pair[1]);
    return 0;
}

int CProfile::moveItem(int tag, CDataUnknown *object, CDataUnknown *neighbour)
{
    CDataUnknown *previous = nullptr;
    if (!profile_fields::placeInList(m_items, tag, object, neighbour, previous))
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordRefSwapped(object, tag, neighbour, previous);
    changed();
    return 0;
}

int CProfile::moveMember(int tag, CDataUnknown *object, CDataUnknown *neighbour)
{
    std::vector<XPtr<CProfile>> &list =
        profile_fields::positionIn(m_primary, object) != m_primary.end() ? m_primary : m_secondary;
    CDataUnknown *previous = nullptr;
    if (!profile_fields::placeInList(list, tag, object, neighbour, previous))
        return 0;
    if (CDataFactory *factory = recorder()) {
        const std::int32_t redo[3] = {object->GetId(), tag, neighbour ? neighbour->GetId() : -1};
        // Undone by putting it back after what stood before it, whichever way it moved.
        const std::int32_t undo[3] = {object->GetId(), tagPlaceAfter,
                                      previous ? previous->GetId() : -1};
        factory->RecordChangeNew(this, tagMemberMove, redo, 3);
        factory->RecordChangeOld(this, tagMemberMove, undo, 3);
    }
    changed();
    return 0;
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
