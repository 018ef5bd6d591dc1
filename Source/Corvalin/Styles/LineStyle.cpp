#include "Corvalin/Styles/LineStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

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

namespace {

constexpr StyleMember<CLineStyle> kLineMembers[] = {
    member<&CLineStyle::m_pattern>(CLineStyle::mPattern),
    member<&CLineStyle::m_direction>(CLineStyle::mDirection),
    member<&CLineStyle::m_color>(CLineStyle::mColor),
    // A common width of a selection must be the very same width.
    member<&CLineStyle::m_width>(CLineStyle::mWidth, ECompare::Nearly, ECompare::Exact),
    member<&CLineStyle::m_startArrow>(CLineStyle::mStartArrow, ECompare::Own),
    member<&CLineStyle::m_endArrow>(CLineStyle::mEndArrow, ECompare::Own),
    member<&CLineStyle::m_connectorCode>(CLineStyle::mConnectorCode),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CLineStyle, kLineMembers)

} // namespace kvx
