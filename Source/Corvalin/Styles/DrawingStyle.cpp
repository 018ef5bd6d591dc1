#include "Corvalin/Styles/DrawingStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

constexpr StyleMember<CDrawingStyle> kDrawingMembers[] = {
    member<&CDrawingStyle::m_kind>(CDrawingStyle::mKind),
    member<&CDrawingStyle::m_options1>(CDrawingStyle::mOptions1),
    member<&CDrawingStyle::m_options2>(CDrawingStyle::mOptions2),
    member<&CDrawingStyle::m_anchorMode>(CDrawingStyle::mAnchor),
    member<&CDrawingStyle::m_anchor>(CDrawingStyle::mAnchor),
    member<&CDrawingStyle::m_rect, &CDRect::top>(CDrawingStyle::mTop, ECompare::Nearly),
    member<&CDrawingStyle::m_rect, &CDRect::left>(CDrawingStyle::mLeft, ECompare::Nearly),
    member<&CDrawingStyle::m_rect, &CDRect::right>(CDrawingStyle::mRight, ECompare::Nearly),
    member<&CDrawingStyle::m_rect, &CDRect::bottom>(CDrawingStyle::mBottom, ECompare::Nearly),
    member<&CDrawingStyle::m_flag1>(CDrawingStyle::mFlag1),
    member<&CDrawingStyle::m_flag2>(CDrawingStyle::mFlag2),
    member<&CDrawingStyle::m_value1>(CDrawingStyle::mValue1),
    member<&CDrawingStyle::m_value2>(CDrawingStyle::mValue2),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CDrawingStyle, kDrawingMembers)

} // namespace kvx
