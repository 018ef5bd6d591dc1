#include "Corvalin/Styles/ProfileStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

// Profile style -------------------------------------------------------------------------------

namespace profilestylemembers {

constexpr StyleMember<CProfileStyle> kProfileStyleMembers[] = {
    member<&CProfileStyle::m_profileType>(CProfileStyle::mProfileType),
    bits<&CProfileStyle::m_options, poShowGrid>(CProfileStyle::mShowGrid),
    bits<&CProfileStyle::m_options, poExcludeFromSelector>(CProfileStyle::mExcludeFromSelector),
    bits<&CProfileStyle::m_options, poShowForTopBox>(CProfileStyle::mShowForTopBox),
    bits<&CProfileStyle::m_options, poMembersInRows>(CProfileStyle::mMembersInRows),
    bits<&CProfileStyle::m_options, poFixedWidths>(CProfileStyle::mFixedWidths),
    bits<&CProfileStyle::m_options, poShowName>(CProfileStyle::mShowName),
    bits<&CProfileStyle::m_options, poFurtherOption>(CProfileStyle::mFurtherOption),
    member<&CProfileStyle::m_profileData>(CProfileStyle::mProfileData),
    member<&CProfileStyle::m_profileValue>(CProfileStyle::mProfileValue),
    member<&CProfileStyle::m_idSet>(CProfileStyle::mIdSet),
};

} // namespace profilestylemembers

using profilestylemembers::kProfileStyleMembers;

void CProfileStyle::IntersectMembers(const CProfileStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if (!SameType(other)) {
        m_members = 0;
        return;
    }
    m_members &= ~DifferingRecordMembers(kProfileStyleMembers, *this, other, m_members, true);
}

void CProfileStyle::AssignMembers(const CProfileStyle &other)
{
    // Copying the whole options word, not only the defined options, is what a copy promises.
    if (this != &other)
        m_options = other.m_options;
    AssignRecord(kProfileStyleMembers, *this, other);
}

void CProfileStyle::CompleteMembers(const CProfileStyle &other)
{
    if (SameType(other))
        CompleteRecord(kProfileStyleMembers, *this, other);
    else if (!(m_members & mProfileType))
        AssignMembers(other);
}

bool CProfileStyle::EqualMembers(const CProfileStyle &other) const
{
    return SameType(other) && EqualRecords(kProfileStyleMembers, *this, other);
}

void CProfileStyle::CopyMemberValues(const CProfileStyle &other, std::int32_t mask)
{
    CopyRecordValues(kProfileStyleMembers, *this, other, mask);
}

void CProfileStyle::CompleteMasked(const CProfileStyle &other, std::int32_t mask)
{
    m_members &= ~mask;
    CProfileStyle masked(other);
    masked.m_members = mask & AllMembers;
    CompleteMembers(masked);
}

// Report group style --------------------------------------------------------------------------

namespace repgroupstylemembers {

constexpr StyleMember<CRepGroupStyle> kRepGroupStyleMembers[] = {
    member<&CRepGroupStyle::m_groupFlags>(CRepGroupStyle::mGroupFlags),
    member<&CRepGroupStyle::m_groupType>(CRepGroupStyle::mGroupType),
    member<&CRepGroupStyle::m_groupOptions>(CRepGroupStyle::mGroupOptions),
    member<&CRepGroupStyle::m_groupWidth>(CRepGroupStyle::mGroupWidth),
};

} // namespace repgroupstylemembers

using repgroupstylemembers::kRepGroupStyleMembers;

ZT_STYLE_RECORD_OPERATIONS(CRepGroupStyle, kRepGroupStyleMembers)

} // namespace kvx
