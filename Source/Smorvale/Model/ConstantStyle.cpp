#include "Smorvale/Model/ConstantStyle.h"

namespace kvx {

void CConstantStyle::IntersectMembers(const CConstantStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & maskName) && !(m_name == other.m_name))
        m_members &= ~maskName;
    if ((m_members & maskKind) && m_kindWord != other.m_kindWord)
        m_members &= ~maskKind;
}

void CConstantStyle::AssignMembers(const CConstantStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    CopyMemberValues(other, AllMembers);
}

void CConstantStyle::CompleteMembers(const CConstantStyle &other)
{
    const std::int32_t missing = other.m_members & ~m_members & AllMembers;
    CopyMemberValues(other, missing);
    m_members |= missing;
}

bool CConstantStyle::EqualMembers(const CConstantStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    if ((m_members & maskName) && !(m_name == other.m_name))
        return false;
    return !(m_members & maskKind) || m_kindWord == other.m_kindWord;
}

void CConstantStyle::CopyMemberValues(const CConstantStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    if (mask & maskName)
        m_name = other.m_name;
    if (mask & maskKind)
        m_kindWord = other.m_kindWord;
}

} // namespace kvx
