#include "Corvalin/Styles/ChartSplitStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

#include <cmath>

namespace kvx {

// Chart style ---------------------------------------------------------------------------------

namespace chartsplitstyles {

// The arrow colours count only while the box colours are not used: two records that both use
// their boxes' colours agree whatever colours they hold.
bool sameArrowColors(const CChartStyle &a, const CChartStyle &b, ECompare)
{
    if (a.m_useBoxColors != b.m_useBoxColors)
        return false;
    if (a.m_useBoxColors != 0)
        return true;
    return a.m_arrowFillColor == b.m_arrowFillColor && a.m_arrowBorderColor == b.m_arrowBorderColor;
}

void copyArrowColors(CChartStyle &to, const CChartStyle &from)
{
    to.m_useBoxColors = from.m_useBoxColors;
    to.m_arrowFillColor = from.m_arrowFillColor;
    to.m_arrowBorderColor = from.m_arrowBorderColor;
}

// A selection keeps a common width within a millionth, inclusive; equality wants it closer.
bool sameUniformWidth(const CChartStyle &a, const CChartStyle &b, ECompare rule)
{
    const double difference = std::fabs(a.m_uniformMaxWidth - b.m_uniformMaxWidth);
    return rule == ECompare::Close ? difference <= 1e-6 : difference < 1e-6;
}

void copyUniformWidth(CChartStyle &to, const CChartStyle &from)
{
    to.m_uniformMaxWidth = from.m_uniformMaxWidth;
}

constexpr StyleMember<CChartStyle> kChartStyleMembers[] = {
    member<&CChartStyle::m_flagA>(CChartStyle::mFlagA),
    member<&CChartStyle::m_flagB>(CChartStyle::mFlagB),
    member<&CChartStyle::m_orientation>(CChartStyle::mOrientation),
    member<&CChartStyle::m_boxAlignment>(CChartStyle::mBoxAlignment),
    member<&CChartStyle::m_arrowStyle>(CChartStyle::mArrowStyle),
    {CChartStyle::mArrowColors, ECompare::Exact, ECompare::Exact, &copyArrowColors,
     &sameArrowColors},
    member<&CChartStyle::m_drillLabelType>(CChartStyle::mDrillLabelType),
    member<&CChartStyle::m_drillLabelPlacement>(CChartStyle::mDrillLabelPlacement),
    member<&CChartStyle::m_dottedReportType>(CChartStyle::mDottedReportType),
    member<&CChartStyle::m_firstDottedReference>(CChartStyle::mDottedReferences),
    member<&CChartStyle::m_secondDottedReference>(CChartStyle::mDottedReferences),
    member<&CChartStyle::m_numberBase>(CChartStyle::mNumbering),
    member<&CChartStyle::m_numberStep>(CChartStyle::mNumbering),
    member<&CChartStyle::m_collapseBranches>(CChartStyle::mCollapseBranches),
    member<&CChartStyle::m_uniformBoxSize>(CChartStyle::mUniformSize),
    member<&CChartStyle::m_uniformMaxWidthOn>(CChartStyle::mUniformSize),
    {CChartStyle::mUniformSize, ECompare::Exact, ECompare::Close, &copyUniformWidth,
     &sameUniformWidth},
    member<&CChartStyle::m_layoutOptimisation>(CChartStyle::mLayoutOptimisation),
    member<&CChartStyle::m_mergeFields>(CChartStyle::mMergeFields),
    member<&CChartStyle::m_chartValue>(CChartStyle::mChartValue),
};

// Split style ---------------------------------------------------------------------------------

constexpr StyleMember<CSplitStyle> kSplitStyleMembers[] = {
    member<&CSplitStyle::m_splitKind>(CSplitStyle::mSplitKind),
    member<&CSplitStyle::m_criterion>(CSplitStyle::mCriterion),
    member<&CSplitStyle::m_nameField>(CSplitStyle::mNameField),
    member<&CSplitStyle::m_branchCount>(CSplitStyle::mBranchCount),
};

} // namespace chartsplitstyles

using chartsplitstyles::kChartStyleMembers;
using chartsplitstyles::kSplitStyleMembers;

ZT_STYLE_RECORD_OPERATIONS(CChartStyle, kChartStyleMembers)
ZT_STYLE_RECORD_OPERATIONS(CSplitStyle, kSplitStyleMembers)

} // namespace kvx
