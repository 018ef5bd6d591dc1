#include "Corvalin/Styles/IndexStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

// Backgrounds compare as the drawing sees them and copy by assignment (sharing the picture).
constexpr StyleMember<CIndexStyle> kIndexMembers[] = {
    member<&CIndexStyle::m_oddRows>(CIndexStyle::mOddRows, ECompare::Own),
    member<&CIndexStyle::m_evenRows>(CIndexStyle::mEvenRows, ECompare::Own),
    member<&CIndexStyle::m_gridLines>(CIndexStyle::mGridLines),
};

constexpr StyleMember<CIndexItemStyle> kIndexItemMembers[] = {
    member<&CIndexItemStyle::m_columnWidth>(CIndexItemStyle::mColumnWidth),
    member<&CIndexItemStyle::m_firstBackground>(CIndexItemStyle::mFirstBackground, ECompare::Own),
    member<&CIndexItemStyle::m_secondBackground>(CIndexItemStyle::mSecondBackground, ECompare::Own),
    member<&CIndexItemStyle::m_itemFlag>(CIndexItemStyle::mItemFlag),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CIndexStyle, kIndexMembers)
ZT_STYLE_RECORD_OPERATIONS(CIndexItemStyle, kIndexItemMembers)

} // namespace kvx
