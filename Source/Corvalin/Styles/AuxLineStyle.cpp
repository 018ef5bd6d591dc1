#include "Corvalin/Styles/AuxLineStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

// The word bit 0x2000 has no row: the word operations carry it on their own.
constexpr StyleMember<CAuxLineStyle> kAuxLineMembers[] = {
    member<&CAuxLineStyle::m_lineFlag>(CAuxLineStyle::mLineFlag),
    member<&CAuxLineStyle::m_displacement>(CAuxLineStyle::mDisplacement),
    member<&CAuxLineStyle::m_firstEnd>(CAuxLineStyle::mFirstEnd),
    member<&CAuxLineStyle::m_firstPosition>(CAuxLineStyle::mFirstPosition),
    member<&CAuxLineStyle::m_secondEnd>(CAuxLineStyle::mSecondEnd),
    member<&CAuxLineStyle::m_secondPosition>(CAuxLineStyle::mSecondPosition),
    member<&CAuxLineStyle::m_lineMode>(CAuxLineStyle::mLineMode),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CAuxLineStyle, kAuxLineMembers)

} // namespace kvx
