#include "Corvalin/Styles/DesignItemStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

// Version-5 position style -------------------------------------------------------------------

namespace {

// The layout is one shared object: the same member means the very same object.
constexpr StyleMember<CL5PosStyle> kL5PosMembers[] = {
    member<&CL5PosStyle::m_layout>(CL5PosStyle::mLayout),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CL5PosStyle, kL5PosMembers)

// Group layout -------------------------------------------------------------------------------

const char *GroupActionLabel(std::int32_t action)
{
    switch (action) {
    case gaNone:
        return "";
    case gaGroupLeft:
        return "Group Left";
    case gaGroupRight:
        return "Group Right";
    case gaDemoteLeft:
        return "Demote Left";
    case gaDemoteRight:
        return "Demote Right";
    default:
        return nullptr;
    }
}

bool GroupActionAllowsBranchStyle(std::int32_t branchStyle)
{
    return (branchStyle >= 0 && branchStyle < 20) || branchStyle == 23 || branchStyle == 24 ||
           branchStyle == CGroupLayout::noBranchStyle;
}

namespace {

constexpr StyleMember<CGroupLayout> kGroupLayoutMembers[] = {
    member<&CGroupLayout::m_branchStyle>(CGroupLayout::mBranchStyle),
    member<&CGroupLayout::m_groupAction>(CGroupLayout::mGroupAction),
    member<&CGroupLayout::m_demoteLevels>(CGroupLayout::mDemoteLevels),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CGroupLayout, kGroupLayoutMembers)

void CGroupLayout::SetBranchStyleKeepingActionValid(std::int32_t branchStyle)
{
    m_branchStyle = branchStyle;
    m_members |= mBranchStyle;
    const bool hasAction = (m_members & mGroupAction) && m_groupAction != gaNone;
    if (hasAction && !GroupActionAllowsBranchStyle(branchStyle)) {
        m_groupAction = gaNone;
        m_demoteLevels = 1;
        m_members |= mGroupAction | mDemoteLevels;
    }
}

// Design-item style --------------------------------------------------------------------------

namespace {

constexpr StyleMember<CDesignItemStyle> kDesignItemMembers[] = {
    member<&CDesignItemStyle::m_propKind>(CDesignItemStyle::mPropKind),
    member<&CDesignItemStyle::m_memberMask>(CDesignItemStyle::mMemberMask),
};

} // namespace

void CDesignItemStyle::IntersectMembers(const CDesignItemStyle &other)
{
    IntersectRecord(kDesignItemMembers, *this, other);
}

void CDesignItemStyle::AssignMembers(const CDesignItemStyle &other)
{
    AssignRecord(kDesignItemMembers, *this, other);
}

// The two members complete and compare as one: the mask belongs to the kind.
void CDesignItemStyle::CompleteMembers(const CDesignItemStyle &other)
{
    if ((other.m_members & mPropKind) && !(m_members & mPropKind))
        AssignMembers(other);
}

bool CDesignItemStyle::EqualMembers(const CDesignItemStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    if (!(m_members & mPropKind))
        return true;
    return m_propKind == other.m_propKind && m_memberMask == other.m_memberMask;
}

void CDesignItemStyle::CopyMemberValues(const CDesignItemStyle &other, std::int32_t mask)
{
    CopyRecordValues(kDesignItemMembers, *this, other, mask);
}

void CDesignItemStyle::CompleteMasked(const CDesignItemStyle &other, std::int32_t mask)
{
    m_members &= ~mask;
    if (!(mask & mPropKind) || (m_members & mPropKind))
        return;
    m_members = mask & AllMembers;
    if (this != &other)
        CopyMemberValues(other, AllMembers);
}

} // namespace kvx
