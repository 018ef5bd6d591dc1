#pragma once

// The properties of a field definition that other objects see and edit (kind 10): its schema,
// its owner and a word of yes/no settings, each setting a member of its own.

#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

class CFieldDefStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xffff;
    enum : std::int32_t {
        mSchema = 0x0001,
        mOwner = 0x0002,
        mKeyField = 0x0004,   ///< flags bit 0x1: one of the project's two key fields
        mFlag0002 = 0x0008,   ///< flags bit 0x2
        mFlag0004 = 0x0010,   ///< flags bit 0x4
        mLink = 0x0020,       ///< flags bit 0x8: the link flag
        mDesignated = 0x0040, ///< flags bit 0x10: the project's designated field
        mUniqueFlag = 0x0080, ///< flags bit 0x20: held by at most one field definition
        mMailOption = 0x0100, ///< flags bit 0x40
        mFlag0080 = 0x0200,   ///< flags bit 0x80
        mFlag0100 = 0x0400,   ///< flags bit 0x100
        mFlag0400 = 0x1000,   ///< flags bit 0x400
        mFlag0800 = 0x2000,   ///< flags bit 0x800
    };
    /// Every member kept in the flags word.
    static constexpr std::int32_t flagMembers = 0x37fc;
    /// Flag members that the project decides for itself: two objects never disagree about
    /// them as far as comparing and completing go.
    static constexpr std::int32_t projectDecidedMembers = mDesignated | mUniqueFlag;

    /// The flags bit that holds a flag member.
    static constexpr std::int32_t flagOf(std::int32_t member) { return member >> 2; }
    /// The flags bits of all the flag members in `members`.
    static constexpr std::int32_t flagsOf(std::int32_t members)
    {
        return (members & flagMembers) >> 2;
    }

    explicit CFieldDefStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CFieldDefStyle(const CFieldDefStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CFieldDefStyle &operator=(const CFieldDefStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CFieldDefStyle &other);
    void AssignMembers(const CFieldDefStyle &other);
    void CompleteMembers(const CFieldDefStyle &other);
    bool EqualMembers(const CFieldDefStyle &other) const;
    void CopyMemberValues(const CFieldDefStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_schema = 0;
    std::int32_t m_owner = 0;
    std::int32_t m_flags = 0;
};

} // namespace kvx
