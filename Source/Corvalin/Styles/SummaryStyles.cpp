#include "Corvalin/Styles/SummaryStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

namespace kvx {

namespace summarystylemembers {

constexpr StyleMember<CSummaryStyle> kSummaryStyleMembers[] = {
    member<&CSummaryStyle::m_gridSwitch>(CSummaryStyle::mGridSwitch),
};

// Captions compare by kind first: an empty text and an empty value are not the same caption.
constexpr StyleMember<CSummaryItemStyle> kSummaryItemStyleMembers[] = {
    member<&CSummaryItemStyle::m_firstBackground>(CSummaryItemStyle::mFirstBackground),
    member<&CSummaryItemStyle::m_secondBackground>(CSummaryItemStyle::mSecondBackground),
    member<&CSummaryItemStyle::m_rowFlag>(CSummaryItemStyle::mRowFlag),
    member<&CSummaryItemStyle::m_caption>(CSummaryItemStyle::mCaption),
};

constexpr StyleMember<CTrackingStyle> kTrackingStyleMembers[] = {
    member<&CTrackingStyle::m_trackingSwitch>(CTrackingStyle::mTrackingSwitch),
    member<&CTrackingStyle::m_firstSetting>(CTrackingStyle::mFirstSetting),
    member<&CTrackingStyle::m_secondSetting>(CTrackingStyle::mSecondSetting),
    member<&CTrackingStyle::m_trackedChart>(CTrackingStyle::mTrackedChart),
    member<&CTrackingStyle::m_thirdSetting>(CTrackingStyle::mThirdSetting),
};

} // namespace summarystylemembers

using summarystylemembers::kSummaryItemStyleMembers;
using summarystylemembers::kSummaryStyleMembers;
using summarystylemembers::kTrackingStyleMembers;

ZT_STYLE_RECORD_OPERATIONS(CSummaryStyle, kSummaryStyleMembers)
ZT_STYLE_RECORD_OPERATIONS(CSummaryItemStyle, kSummaryItemStyleMembers)
ZT_STYLE_RECORD_OPERATIONS(CTrackingStyle, kTrackingStyleMembers)

void CSummaryItemStyle::SetNewItemValues()
{
    m_members = AllMembers;
    m_rowFlag = 0;
    m_firstBackground.SetType(bkSimple);
    m_firstBackground.m_color = 0xebebeb;
    m_secondBackground.SetType(bkSimple);
    m_secondBackground.m_color = 0xffffff;
    m_caption.Clear(xvText);
}

SummaryCellLook CSummaryItemStyle::CellLook(int cell) const
{
    if (cell == 0 && m_rowFlag == 0)
        return {xpTextStyle2, &m_firstBackground};
    return {xpTextStyle, &m_secondBackground};
}

} // namespace kvx
