// The chart style: the chart-wide drawing and layout options, each kept in one of the chart's
// stored fields. Reading fills the style from the fields; writing stores each given member
// through its field, so that one property change is one recorded set of field changes.

#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

namespace chartstylemembers {

constexpr int tagFlags = 100;
constexpr int tagOrientation = 116;
constexpr int tagBoxAlignment = 132;
constexpr int tagArrowStyle = 212;
constexpr int tagArrowColors = 214;
constexpr int tagDrillLabelType = 288;
constexpr int tagDrillLabelFlags = 304;
constexpr int tagDottedReportType = 352;
constexpr int tagFirstDottedField = 410;
constexpr int tagSecondDottedField = 426;
constexpr int tagNumberBase = 450;
constexpr int tagNumberStep = 466;
constexpr int tagCollapseFlags = 480;
constexpr int tagUniformFlags = 496;
constexpr int tagUniformWidth = 520;
constexpr int tagOptimisation = 530;
constexpr int tagMergeFields = 560;
constexpr int tagChartValue = 577;

/// What the chart answers as present: every member but flag A, which it only reads.
constexpr std::int32_t answeredMembers = CChartStyle::AllMembers & ~CChartStyle::mFlagA;
/// The colours a chart gives when its arrows take their box's colours and no sub-chart has
/// colours to give.
constexpr std::uint32_t automaticFill = 0xFFFFFFu;
constexpr std::uint32_t automaticBorder = 0u;
/// The grouping expression's mode bits that make a grouped chart.
constexpr std::int32_t groupedModes = 0x6;

XObj *chartStyleObjOf(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(object) : nullptr;
}

std::int32_t chartStyleIdOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

/// The colours automatic arrows take: the background and border colours of the box look of
/// the sub-chart that holds the view's root (white and black without one).
void viewRootBoxColors(XObj *viewRoot, std::uint32_t &fill, std::uint32_t &border)
{
    fill = automaticFill;
    border = automaticBorder;
    CDataUnknown *subChart = viewRoot ? viewRoot->AsDataUnknown() : nullptr;
    while (subChart && subChart->GetClassId() != ciSubChart)
        subChart = subChart->GetHolder();
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground | CBoxStyle::mBorderColor);
    if (!subChart || !subChart->GetProp(&look, false))
        return;
    if ((look.m_members & CBoxStyle::mBackground) && look.m_background.m_color != noColor)
        fill = look.m_background.m_color;
    if (look.m_members & CBoxStyle::mBorderColor)
        border = look.m_borderColor;
}

} // namespace chartstylemembers

bool CChart::fillChartStyle(XProperty *property)
{
    namespace csm = chartstylemembers;
    auto *style = ExactCast<CChartStyle>(property);
    if (!style || property->GetPropId() != xpChartStyle)
        return false;
    const std::int32_t asked = style->m_members ? style->m_members : CChartStyle::AllMembers;
    const auto *group = dynamic_cast<const CExpGroup *>(m_groupExpr.Get());
    const bool grouped = group && (group->Flags() & csm::groupedModes) != 0;
    if (asked & CChartStyle::mFlagA)
        style->m_flagA = grouped ? 1 : 0;
    if (asked & CChartStyle::mFlagB)
        style->m_flagB = (m_flags & cfMultiSubChart) ? 1 : 0;
    if (asked & CChartStyle::mOrientation)
        style->m_orientation = m_styleValue1;
    if (asked & CChartStyle::mBoxAlignment)
        style->m_boxAlignment = m_styleValue2;
    if (asked & CChartStyle::mArrowStyle)
        style->m_arrowStyle = m_styleValue3;
    if (asked & CChartStyle::mArrowColors) {
        const bool automatic = m_color1 == automaticColor && m_color2 == automaticColor;
        style->m_useBoxColors = automatic ? 1 : 0;
        style->m_arrowFillColor = m_color1;
        style->m_arrowBorderColor = m_color2;
        if (automatic)
            csm::viewRootBoxColors(m_viewRoot, style->m_arrowFillColor, style->m_arrowBorderColor);
    }
    if (asked & CChartStyle::mDrillLabelType)
        style->m_drillLabelType = static_cast<std::int8_t>(m_styleByte1);
    if (asked & CChartStyle::mDrillLabelPlacement)
        style->m_drillLabelPlacement = m_styleFlags1 & 0x1;
    if (asked & CChartStyle::mDottedReportType)
        style->m_dottedReportType = m_styleByte2;
    if (asked & CChartStyle::mDottedReferences) {
        style->m_firstDottedReference = XPtr<XObj>(csm::chartStyleObjOf(m_styleField1.Get()));
        style->m_secondDottedReference = XPtr<XObj>(csm::chartStyleObjOf(m_styleField2.Get()));
    }
    if (asked & CChartStyle::mNumbering) {
        style->m_numberBase = m_styleShort1;
        style->m_numberStep = m_styleShort2;
    }
    if (asked & CChartStyle::mLayoutOptimisation)
        style->m_layoutOptimisation = m_styleShort3;
    if (asked & CChartStyle::mCollapseBranches)
        style->m_collapseBranches = m_styleFlag2 & 0x1;
    if (asked & CChartStyle::mUniformSize) {
        style->m_uniformBoxSize = m_styleFlags3 & 0x1;
        style->m_uniformMaxWidthOn = (m_styleFlags3 >> 1) & 0x1;
        style->m_uniformMaxWidth = m_styleReal;
    }
    if (asked & CChartStyle::mMergeFields)
        style->m_mergeFields = m_styleFlag4 ? 1 : 0;
    if (asked & CChartStyle::mChartValue)
        style->m_chartValue = m_extraData;
    property->SetMembers(csm::answeredMembers | (grouped ? CChartStyle::mFlagA : 0));
    property->SetApplicableMembers(CChartStyle::AllMembers);
    return true;
}

void CChart::setChartStyle(XProperty *property)
{
    namespace csm = chartstylemembers;
    const auto *style = dynamic_cast<const CChartStyle *>(property);
    if (!style)
        return;
    const std::int32_t given = style->m_members;
    // Flag A follows the grouping expression: it is read, never written.
    if (given & CChartStyle::mFlagB) {
        const std::uint32_t flags = style->m_flagB ? (m_flags | cfMultiSubChart)
                                                   : (m_flags & ~std::uint32_t(cfMultiSubChart));
        // The flags field leaves the report to its caller.
        if (const int mask = SetFieldValue(csm::tagFlags, &flags, 0))
            reportChange(mask);
    }
    if (given & CChartStyle::mOrientation)
        SetFieldValue(csm::tagOrientation, &style->m_orientation, 0);
    if (given & CChartStyle::mBoxAlignment)
        SetFieldValue(csm::tagBoxAlignment, &style->m_boxAlignment, 0);
    if (given & CChartStyle::mArrowStyle)
        SetFieldValue(csm::tagArrowStyle, &style->m_arrowStyle, 0);
    if (given & CChartStyle::mArrowColors) {
        const std::uint32_t fill = style->m_useBoxColors ? automaticColor : style->m_arrowFillColor;
        const std::uint32_t border =
            style->m_useBoxColors ? automaticColor : style->m_arrowBorderColor;
        const std::uint64_t colors = (std::uint64_t(border) << 32) | fill;
        SetFieldValue(csm::tagArrowColors, &colors, 0);
    }
    if (given & CChartStyle::mDrillLabelType) {
        const auto type = static_cast<std::uint8_t>(style->m_drillLabelType);
        SetFieldValue(csm::tagDrillLabelType, &type, 0);
    }
    if (given & CChartStyle::mDrillLabelPlacement) {
        const auto flags = static_cast<std::uint8_t>((m_styleFlags1 & ~0x1) |
                                                     (style->m_drillLabelPlacement ? 0x1 : 0));
        SetFieldValue(csm::tagDrillLabelFlags, &flags, 0);
    }
    if (given & CChartStyle::mDottedReportType) {
        const auto type = static_cast<std::uint8_t>(style->m_dottedReportType);
        SetFieldValue(csm::tagDottedReportType, &type, 0);
    }
    if (given & CChartStyle::mDottedReferences) {
        const std::int32_t first = csm::chartStyleIdOf(style->m_firstDottedReference.Get());
        const std::int32_t second = csm::chartStyleIdOf(style->m_secondDottedReference.Get());
        SetFieldValue(csm::tagFirstDottedField, &first, 0);
        SetFieldValue(csm::tagSecondDottedField, &second, 0);
    }
    if (given & CChartStyle::mNumbering) {
        SetFieldValue(csm::tagNumberBase, &style->m_numberBase, 0);
        SetFieldValue(csm::tagNumberStep, &style->m_numberStep, 0);
    }
    if (given & CChartStyle::mLayoutOptimisation)
        SetFieldValue(csm::tagOptimisation, &style->m_layoutOptimisation, 0);
    if (given & CChartStyle::mCollapseBranches) {
        const auto flags = static_cast<std::uint8_t>((m_styleFlag2 & ~0x1) |
                                                     (style->m_collapseBranches ? 0x1 : 0));
        SetFieldValue(csm::tagCollapseFlags, &flags, 0);
    }
    if (given & CChartStyle::mUniformSize) {
        const auto flags =
            static_cast<std::uint8_t>((m_styleFlags3 & ~0x3) | (style->m_uniformBoxSize ? 0x1 : 0) |
                                      (style->m_uniformMaxWidthOn ? 0x2 : 0));
        SetFieldValue(csm::tagUniformFlags, &flags, 0);
        SetFieldValue(csm::tagUniformWidth, &style->m_uniformMaxWidth, 0);
    }
    if (given & CChartStyle::mMergeFields) {
        const std::uint8_t merge = style->m_mergeFields ? 1 : 0;
        SetFieldValue(csm::tagMergeFields, &merge, 0);
    }
    if (given & CChartStyle::mChartValue) {
        const XVariant &value = style->m_chartValue;
        if (value.GetKind() == xvBytes)
            SetFieldValue(csm::tagChartValue, value.GetBytes(),
                          static_cast<int>(value.GetBytesLength()));
        else
            SetFieldValue(csm::tagChartValue, nullptr, 0);
    }
}

} // namespace kvx
