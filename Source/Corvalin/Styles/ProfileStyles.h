#pragma once

// Two records of the list-like objects of a chart:
//
//   CProfileStyle (kind 30)   a profile, the panel that shows the fields of the selected box:
//                             its type, seven yes-or-no options, its data (an HTML template's
//                             address or the widths of its member profiles), an integer and a
//                             set of integers. Everything counts only together with the type:
//                             records of different types, or without one, share nothing;
//   CRepGroupStyle (kind 34)  a group of a report: four integers.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <set>

namespace kvx {

enum EProfileType : std::int32_t {
    ptHtml = 1,      ///< shown through an HTML template
    ptStandard = 2,  ///< a list of field items; what a new profile gets
    ptComposite = 3, ///< made of other profiles
};

/// The options of a profile, each a bit of its options word.
enum EProfileOption : std::int32_t {
    poShowGrid = 0x01,
    poExcludeFromSelector = 0x02,
    poShowForTopBox = 0x04, ///< shown for the top box while no box is selected
    poMembersInRows = 0x08, ///< a composite lays its members out in rows (clear: columns)
    poFixedWidths = 0x10,   ///< a composite uses the widths of the profile data
    poShowName = 0x20,
    poFurtherOption = 0x40,
};

class CProfileStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7ff;
    // Each option is defined by a bit of its own, which does not follow the option's order.
    enum : std::int32_t {
        mShowGrid = 0x001,
        mExcludeFromSelector = 0x002,
        mMembersInRows = 0x004,
        mFixedWidths = 0x008,
        mShowForTopBox = 0x010,
        mProfileType = 0x020,
        mProfileData = 0x040,
        mProfileValue = 0x080,
        mShowName = 0x100,
        mFurtherOption = 0x200,
        mIdSet = 0x400,
    };

    explicit CProfileStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CProfileStyle(const CProfileStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CProfileStyle &operator=(const CProfileStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    /// Records without a common type have nothing in common: the word becomes 0.
    void IntersectMembers(const CProfileStyle &other);
    void AssignMembers(const CProfileStyle &other);
    /// Fills the gaps of a record of the other's type; a record without a type becomes a
    /// copy of the other; a record of another type is left as it is.
    void CompleteMembers(const CProfileStyle &other);
    /// Records are equal only when both define the same type.
    bool EqualMembers(const CProfileStyle &other) const;
    void CopyMemberValues(const CProfileStyle &other, std::int32_t mask);
    /// Completing with a mask: the masked members are cleared, then completed from the other
    /// as if it defined just the mask (so without a common type nothing is refilled).
    void CompleteMasked(const CProfileStyle &other, std::int32_t mask);

    /// Whether both records define the same profile type.
    bool SameType(const CProfileStyle &other) const
    {
        return (m_members & mProfileType) && (other.m_members & mProfileType) &&
               m_profileType == other.m_profileType;
    }

    std::int32_t m_members;
    std::int32_t m_profileType = ptStandard;
    std::int32_t m_options = 0; ///< EProfileOption bits; the other bits carry nothing
    /// Type 1: the template's address ("file://" and a path for a chosen file); type 3: a
    /// block of 32-bit widths in percent, one per member profile.
    XVariant m_profileData;
    std::int32_t m_profileValue = 0;
    std::set<std::int32_t> m_idSet;
};

class CRepGroupStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xf;
    enum : std::int32_t {
        mGroupFlags = 0x1,
        mGroupType = 0x2,
        mGroupOptions = 0x4,
        mGroupWidth = 0x8,
    };

    explicit CRepGroupStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CRepGroupStyle(const CRepGroupStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CRepGroupStyle &operator=(const CRepGroupStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CRepGroupStyle &other);
    void AssignMembers(const CRepGroupStyle &other);
    void CompleteMembers(const CRepGroupStyle &other);
    bool EqualMembers(const CRepGroupStyle &other) const;
    void CopyMemberValues(const CRepGroupStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_groupFlags = 0;   ///< "flags" in report definitions
    std::int32_t m_groupType = 0;    ///< "type"
    std::int32_t m_groupOptions = 0; ///< "options"
    std::int32_t m_groupWidth = 0;   ///< "width"
};

using CProfileStyleProp = CPropT<CProfileStyle, xpProfileStyle>;
using CRepGroupStyleProp = CPropT<CRepGroupStyle, xpRepGroupStyle>;

} // namespace kvx
