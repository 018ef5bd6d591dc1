#include "Corvalin/Styles/FieldDefStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

// Every flag member is one bit of the flags word; the project decides the designated and the
// unique flag for itself, so records never differ in them.
constexpr StyleMember<CFieldDefStyle> kFieldDefMembers[] = {
    member<&CFieldDefStyle::m_schema>(CFieldDefStyle::mSchema),
    member<&CFieldDefStyle::m_owner>(CFieldDefStyle::mOwner),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mKeyField)>(
        CFieldDefStyle::mKeyField),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0002)>(
        CFieldDefStyle::mFlag0002),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0004)>(
        CFieldDefStyle::mFlag0004),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mLink)>(
        CFieldDefStyle::mLink),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mDesignated)>(
        CFieldDefStyle::mDesignated, ECompare::Ignored),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mUniqueFlag)>(
        CFieldDefStyle::mUniqueFlag, ECompare::Ignored),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption)>(
        CFieldDefStyle::mMailOption),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0080)>(
        CFieldDefStyle::mFlag0080),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0100)>(
        CFieldDefStyle::mFlag0100),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0400)>(
        CFieldDefStyle::mFlag0400),
    bits<&CFieldDefStyle::m_flags, CFieldDefStyle::flagOf(CFieldDefStyle::mFlag0800)>(
        CFieldDefStyle::mFlag0800),
};

} // namespace

void CFieldDefStyle::IntersectMembers(const CFieldDefStyle &other)
{
    IntersectRecord(kFieldDefMembers, *this, other);
}

void CFieldDefStyle::AssignMembers(const CFieldDefStyle &other)
{
    if (this == &other)
        return;
    m_flags = other.m_flags; // the whole word, bits of no member included
    AssignRecord(kFieldDefMembers, *this, other);
}

void CFieldDefStyle::CompleteMembers(const CFieldDefStyle &other)
{
    const std::int32_t missing = other.m_members & ~m_members & AllMembers;
    m_members |= missing;
    CopyRecordValues(kFieldDefMembers, *this, other, missing & ~projectDecidedMembers);
}

bool CFieldDefStyle::EqualMembers(const CFieldDefStyle &other) const
{
    return EqualRecords(kFieldDefMembers, *this, other);
}

void CFieldDefStyle::CopyMemberValues(const CFieldDefStyle &other, std::int32_t mask)
{
    CopyRecordValues(kFieldDefMembers, *this, other, mask);
}

} // namespace kvx
