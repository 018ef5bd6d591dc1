#include "Corvalin/Styles/ShadowStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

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

namespace {

constexpr StyleMember<CShadowStyle> kShadowMembers[] = {
    member<&CShadowStyle::m_style>(CShadowStyle::mStyle),
    member<&CShadowStyle::m_offsetX>(CShadowStyle::mOffsetX, ECompare::Nearly),
    member<&CShadowStyle::m_offsetY>(CShadowStyle::mOffsetY, ECompare::Nearly),
    member<&CShadowStyle::m_direction>(CShadowStyle::mDirection),
    member<&CShadowStyle::m_color>(CShadowStyle::mColor),
    member<&CShadowStyle::m_highlight>(CShadowStyle::mHighlight),
};

} // namespace

void CShadowStyle::IntersectMembers(const CShadowStyle &other)
{
    IntersectRecord(kShadowMembers, *this, other);
}

void CShadowStyle::AssignMembers(const CShadowStyle &other)
{
    AssignRecord(kShadowMembers, *this, other);
}

void CShadowStyle::CompleteMembers(const CShadowStyle &other)
{
    CompleteRecord(kShadowMembers, *this, other);
}

bool CShadowStyle::EqualMembers(const CShadowStyle &other) const
{
    return EqualRecords(kShadowMembers, *this, other);
}

void CShadowStyle::CopyMemberValues(const CShadowStyle &other, std::int32_t mask)
{
    CopyRecordValues(kShadowMembers, *this, other, mask);
}

} // namespace kvx
