// A composite profile's members: taken and given up by the same toggle (which undo and redo
// replay), their widths, a member dropped when its profile goes, and the moves of members and
// items inside their lists, each recorded for undo. A member given up is shown again by the
// rules that hid it.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx {

namespace profile_members {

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
                       ? CBoxDesign::Of(found.Get())
                       : nullptr;
    if (design && design->CDesignMap::FindList(CDesignList::defaultListId, &whole) && whole)
        whole->FindItem(xpProfileStyle, &look);
    return look;
}

} // namespace profile_members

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
        if (profile_members::positionIn(list, member.Get()) != list.end() || member->Contains(this))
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
                profile_members::wholeProfileLook(next ? next->AsDataUnknown() : nullptr);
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
        if (profile_members::positionIn(list, profile) == list.end())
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
    if (!profile_members::placeInList(m_items, tag, object, neighbour, previous))
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordRefSwapped(object, tag, neighbour, previous);
    changed();
    return 0;
}

int CProfile::moveMember(int tag, CDataUnknown *object, CDataUnknown *neighbour)
{
    std::vector<XPtr<CProfile>> &list =
        profile_members::positionIn(m_primary, object) != m_primary.end() ? m_primary : m_secondary;
    CDataUnknown *previous = nullptr;
    if (!profile_members::placeInList(list, tag, object, neighbour, previous))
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

} // namespace kvx
