#include "Corvalin/Styles/DesignItemStyles.h"

#include "Corvalin/Styles/StyleRecord_p.h"

namespace kvx {

// Version-5 position style -------------------------------------------------------------------

void CL5PosStyle::IntersectMembers(const CL5PosStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & mLayout) && m_layout.Get() != other.m_layout.Get())
        m_members &= ~mLayout;
}

void CL5PosStyle::AssignMembers(const CL5PosStyle &other)
{
    AssignRecord(*this, other);
}

void CL5PosStyle::CompleteMembers(const CL5PosStyle &other)
{
    CompleteRecord(*this, other);
}

bool CL5PosStyle::EqualMembers(const CL5PosStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    return !(m_members & mLayout) || m_layout.Get() == other.m_layout.Get();
}

void CL5PosStyle::CopyMemberValues(const CL5PosStyle &other, std::int32_t mask)
{
    if (mask & mLayout)
        m_layout = other.m_layout; // the reference is taken before the old one is released
}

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

std::int32_t CGroupLayout::differingMembers(const CGroupLayout &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mBranchStyle) && m_branchStyle != other.m_branchStyle)
        differing |= mBranchStyle;
    if ((mask & mGroupAction) && m_groupAction != other.m_groupAction)
        differing |= mGroupAction;
    if ((mask & mDemoteLevels) && m_demoteLevels != other.m_demoteLevels)
        differing |= mDemoteLevels;
    return differing;
}

void CGroupLayout::IntersectMembers(const CGroupLayout &other)
{
    IntersectRecord(*this, other, &CGroupLayout::differingMembers);
}

void CGroupLayout::AssignMembers(const CGroupLayout &other)
{
    AssignRecord(*this, other);
}

void CGroupLayout::CompleteMembers(const CGroupLayout &other)
{
    CompleteRecord(*this, other);
}

bool CGroupLayout::EqualMembers(const CGroupLayout &other) const
{
    return EqualRecords(*this, other, &CGroupLayout::differingMembers);
}

void CGroupLayout::CopyMemberValues(const CGroupLayout &other, std::int32_t mask)
{
    if (mask & mBranchStyle)
        m_branchStyle = other.m_branchStyle;
    if (mask & mGroupAction)
        m_groupAction = other.m_groupAction;
    if (mask & mDemoteLevels)
        m_demoteLevels = other.m_demoteLevels;
}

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

void CDesignItemStyle::IntersectMembers(const CDesignItemStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & mPropKind) && m_propKind != other.m_propKind)
        m_members &= ~mPropKind;
    if ((m_members & mMemberMask) && m_memberMask != other.m_memberMask)
        m_members &= ~mMemberMask;
}

void CDesignItemStyle::AssignMembers(const CDesignItemStyle &other)
{
    AssignRecord(*this, other);
}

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
    if (mask & mPropKind)
        m_propKind = other.m_propKind;
    if (mask & mMemberMask)
        m_memberMask = other.m_memberMask;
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
