#include "Corvalin/Styles/FieldDefStyle.h"

#include "Corvalin/Styles/StyleRecord_p.h"

namespace kvx {

std::int32_t CFieldDefStyle::differingMembers(const CFieldDefStyle &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mSchema) && m_schema != other.m_schema)
        differing |= mSchema;
    if ((mask & mOwner) && m_owner != other.m_owner)
        differing |= mOwner;
    const std::int32_t compared = mask & flagMembers & ~projectDecidedMembers;
    const std::int32_t flagDiff = (m_flags ^ other.m_flags);
    for (std::int32_t bit = 0x4; bit <= 0x2000; bit <<= 1) {
        if ((compared & bit) && (flagDiff & flagOf(bit)))
            differing |= bit;
    }
    return differing;
}

void CFieldDefStyle::IntersectMembers(const CFieldDefStyle &other)
{
    IntersectRecord(*this, other, &CFieldDefStyle::differingMembers);
}

void CFieldDefStyle::AssignMembers(const CFieldDefStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    m_schema = other.m_schema;
    m_owner = other.m_owner;
    m_flags = other.m_flags;
}

void CFieldDefStyle::CompleteMembers(const CFieldDefStyle &other)
{
    const std::int32_t missing = other.m_members & ~m_members & AllMembers;
    m_members |= missing;
    CopyMemberValues(other, missing & ~projectDecidedMembers);
}

bool CFieldDefStyle::EqualMembers(const CFieldDefStyle &other) const
{
    return EqualRecords(*this, other, &CFieldDefStyle::differingMembers);
}

void CFieldDefStyle::CopyMemberValues(const CFieldDefStyle &other, std::int32_t mask)
{
    if (mask & mSchema)
        m_schema = other.m_schema;
    if (mask & mOwner)
        m_owner = other.m_owner;
    const std::int32_t flags = flagsOf(mask);
    m_flags = (m_flags & ~flags) | (other.m_flags & flags);
}

} // namespace kvx
