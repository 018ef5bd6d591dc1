#include "Corvalin/Styles/StagingAreaItemStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace {

constexpr StyleMember<CStagingAreaItemStyle> kStagingAreaItemMembers[] = {
    member<&CStagingAreaItemStyle::m_firstValue>(CStagingAreaItemStyle::mFirstValue),
    member<&CStagingAreaItemStyle::m_secondValue>(CStagingAreaItemStyle::mSecondValue),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CStagingAreaItemStyle, kStagingAreaItemMembers)

} // namespace kvx
