#pragma once

// Three small records that carry references and codes rather than looks:
//
//   CL5PosStyle (kind 24)       ties a position or a design to the shared version-5 box
//                               layout object that lays out its box content;
//   CGroupLayout (kind 25)      what a chart rule does to the group of boxes it selects;
//   CDesignItemStyle (kind 26)  which property kind a design item holds and which members of
//                               that property it sets.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CL5PosStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1;
    enum : std::int32_t {
        mLayout = 0x1,
    };

    explicit CL5PosStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CL5PosStyle(const CL5PosStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CL5PosStyle &operator=(const CL5PosStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CL5PosStyle &other);
    /// Shares the other's layout object: one more reference to it, the old one released.
    void AssignMembers(const CL5PosStyle &other);
    void CompleteMembers(const CL5PosStyle &other);
    /// Layout references are equal only when they name the same object.
    bool EqualMembers(const CL5PosStyle &other) const;
    void CopyMemberValues(const CL5PosStyle &other, std::int32_t mask);

    std::int32_t m_members;
    /// The shared version-5 box layout object whose item list lays out the box content.
    XPtr<XObj> m_layout;
};

/// What a chart rule does with the group of boxes it selects.
enum EGroupAction : std::int32_t {
    gaNone = 0,
    gaGroupLeft = 1,
    gaGroupRight = 2,
    gaDemoteLeft = 3,
    gaDemoteRight = 4,
};

/// The label under which the chart-rule editor lists a group action ("" for none), null for
/// a value outside the table.
const char *GroupActionLabel(std::int32_t action);

/// Whether a rule may combine a group action with `branchStyle`: the styles below 20, 23, 24
/// and 256 (the rule sets no branch style).
bool GroupActionAllowsBranchStyle(std::int32_t branchStyle);

class CGroupLayout : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7;
    enum : std::int32_t {
        mBranchStyle = 0x1,
        mGroupAction = 0x2,
        mDemoteLevels = 0x4,
    };
    /// The branch style of a rule that sets none.
    static constexpr std::int32_t noBranchStyle = 256;

    explicit CGroupLayout(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CGroupLayout(const CGroupLayout &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CGroupLayout &operator=(const CGroupLayout &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CGroupLayout &other);
    void AssignMembers(const CGroupLayout &other);
    void CompleteMembers(const CGroupLayout &other);
    bool EqualMembers(const CGroupLayout &other) const;
    void CopyMemberValues(const CGroupLayout &other, std::int32_t mask);

    /// Gives the rule another branch style the way the rule editors keep records: a rule with
    /// a group action that gets a style the action cannot go with drops the action (action 0,
    /// demote levels 1). Defines the branch style member.
    void SetBranchStyleKeepingActionValid(std::int32_t branchStyle);

    std::int32_t m_members;
    std::int32_t m_branchStyle = 0;  ///< an EBranchStyle value, or noBranchStyle
    std::int32_t m_groupAction = 0;  ///< an EGroupAction value
    std::int32_t m_demoteLevels = 0; ///< for the demote actions: 1 or more; -1 when not chosen

};

class CDesignItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3;
    enum : std::int32_t {
        mPropKind = 0x1,
        mMemberMask = 0x2, ///< counts only together with the property kind
    };

    explicit CDesignItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CDesignItemStyle(const CDesignItemStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CDesignItemStyle &operator=(const CDesignItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CDesignItemStyle &other);
    void AssignMembers(const CDesignItemStyle &other);
    /// The pair is completed as one: when the other defines the property kind and this record
    /// does not, the whole other record is taken over; otherwise nothing changes.
    void CompleteMembers(const CDesignItemStyle &other);
    /// With the property kind defined both members must agree; without it the records are
    /// equal (words permitting) whatever their member masks hold.
    bool EqualMembers(const CDesignItemStyle &other) const;
    void CopyMemberValues(const CDesignItemStyle &other, std::int32_t mask);
    /// Completing with a mask: the masked bits are cleared, then the pair is completed from
    /// the other as though it defined exactly the masked members.
    void CompleteMasked(const CDesignItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_propKind = 0;   ///< an EXProperty id; -1 when the item holds no property
    std::int32_t m_memberMask = 0; ///< the defined-members word of that property
};

using CL5PosStyleProp = CPropT<CL5PosStyle, xpL5PosStyle>;
using CGroupLayoutProp = CPropT<CGroupLayout, xpGroupLayout>;
using CDesignItemStyleProp = CPropT<CDesignItemStyle, xpDesignItemStyle>;

} // namespace kvx
