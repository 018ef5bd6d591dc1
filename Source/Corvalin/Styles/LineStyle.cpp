#include "Corvalin/Styles/LineStyle.h"

#include "Corvalin/Styles/StyleRecord_p.h"

namespace kvx {

bool CArrowSpec::IsEqual(const CArrowSpec &other) const
{
    if (m_kind != other.m_kind)
        return false;
    if (m_kind == akNone)
        return true;
    if (m_kind != akArrow && m_kind != akSquare)
        return false;
    return NearlyEqual(m_height, other.m_height) && NearlyEqual(m_length, other.m_length) &&
           NearlyEqual(m_offset, other.m_offset);
}

void CLineStyle::IntersectMembers(const CLineStyle &other)
{
    m_members &= other.m_members & AllMembers;
    std::int32_t differing = 0;
    if (m_pattern != other.m_pattern)
        differing |= mPattern;
    if (m_direction != other.m_direction)
        differing |= mDirection;
    if (m_color != other.m_color)
        differing |= mColor;
    // A common width of a selection must be the very same width.
    if (m_width != other.m_width)
        differing |= mWidth;
    if (!m_startArrow.IsEqual(other.m_startArrow))
        differing |= mStartArrow;
    if (!m_endArrow.IsEqual(other.m_endArrow))
        differing |= mEndArrow;
    if (m_connectorCode != other.m_connectorCode)
        differing |= mConnectorCode;
    m_members &= ~differing;
}

void CLineStyle::AssignMembers(const CLineStyle &other)
{
    AssignRecord(*this, other);
}

void CLineStyle::CompleteMembers(const CLineStyle &other)
{
    CompleteRecord(*this, other);
}

bool CLineStyle::EqualMembers(const CLineStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    const std::int32_t m = m_members;
    return (!(m & mPattern) || m_pattern == other.m_pattern) &&
           (!(m & mDirection) || m_direction == other.m_direction) &&
           (!(m & mColor) || m_color == other.m_color) &&
           (!(m & mWidth) || NearlyEqual(m_width, other.m_width)) &&
           (!(m & mStartArrow) || m_startArrow.IsEqual(other.m_startArrow)) &&
           (!(m & mEndArrow) || m_endArrow.IsEqual(other.m_endArrow)) &&
           (!(m & mConnectorCode) || m_connectorCode == other.m_connectorCode);
}

void CLineStyle::CopyMemberValues(const CLineStyle &other, std::int32_t mask)
{
    if (mask & mPattern)
        m_pattern = other.m_pattern;
    if (mask & mDirection)
        m_direction = other.m_direction;
    if (mask & mColor)
        m_color = other.m_color;
    if (mask & mWidth)
        m_width = other.m_width;
    if (mask & mStartArrow)
        m_startArrow = other.m_startArrow;
    if (mask & mEndArrow)
        m_endArrow = other.m_endArrow;
    if (mask & mConnectorCode)
        m_connectorCode = other.m_connectorCode;
}

} // namespace kvx
