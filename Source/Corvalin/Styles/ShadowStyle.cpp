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

ZT_STYLE_RECORD_OPERATIONS(CShadowStyle, kShadowMembers)

} // namespace kvx
