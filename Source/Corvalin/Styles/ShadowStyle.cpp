#include "Corvalin/Styles/ShadowStyle.h"

#include "Corvalin/Styles/StyleRecord_p.h"

namespace kvx {

int CShadowStyle::GetActiveMembers() const
{
    if (!(m_members & mStyle) || m_style == ssNone)
        return mStyle;
    switch (m_style) {
    case ssDrop:
    case ssCont:
    case ssDiff:
    case ssPoint:
    case ssLine:
        return 0x1f;
    default:
        return AllMembers;
    }
}

std::int32_t CShadowStyle::differingMembers(const CShadowStyle &other, std::int32_t mask) const
{
    std::int32_t differing = 0;
    if ((mask & mStyle) && m_style != other.m_style)
        differing |= mStyle;
    if ((mask & mOffsetX) && !NearlyEqual(m_offsetX, other.m_offsetX))
        differing |= mOffsetX;
    if ((mask & mOffsetY) && !NearlyEqual(m_offsetY, other.m_offsetY))
        differing |= mOffsetY;
    if ((mask & mDirection) && m_direction != other.m_direction)
        differing |= mDirection;
    if ((mask & mColor) && m_color != other.m_color)
        differing |= mColor;
    if ((mask & mHighlight) && m_highlight != other.m_highlight)
        differing |= mHighlight;
    return differing;
}

void CShadowStyle::IntersectMembers(const CShadowStyle &other)
{
    IntersectRecord(*this, other, &CShadowStyle::differingMembers);
}

void CShadowStyle::AssignMembers(const CShadowStyle &other)
{
    AssignRecord(*this, other);
}

void CShadowStyle::CompleteMembers(const CShadowStyle &other)
{
    CompleteRecord(*this, other);
}

bool CShadowStyle::EqualMembers(const CShadowStyle &other) const
{
    return EqualRecords(*this, other, &CShadowStyle::differingMembers);
}

void CShadowStyle::CopyMemberValues(const CShadowStyle &other, std::int32_t mask)
{
    if (mask & mStyle)
        m_style = other.m_style;
    if (mask & mOffsetX)
        m_offsetX = other.m_offsetX;
    if (mask & mOffsetY)
        m_offsetY = other.m_offsetY;
    if (mask & mDirection)
        m_direction = other.m_direction;
    if (mask & mColor)
        m_color = other.m_color;
    if (mask & mHighlight)
        m_highlight = other.m_highlight;
}

} // namespace kvx
