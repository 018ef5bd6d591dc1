// The sub-chart's look as properties: its fill and box format (kind 0), its shadow (kind 1),
// its page settings (kind 7, partly its own and partly the chart's sub-chart design), the
// branch layout and spacing of its root (kinds 16 and 17), and the chart's own kinds answered
// by the chart. In design mode the look is the chart's sub-chart design.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace sub_chart_props {

constexpr int subChartKinds[] = {xpSubChartStyle, xpBranchLayout, xpSpacingStyle, xpLineStyle,
                                 xpLineShadow,    xpBoxStyle,     xpBoxShadow};
constexpr int subTitleKinds[] = {xpSubTitleStyle, xpTextStyle, xpTextShadow};
constexpr int ownSubChartKinds = -1;
constexpr int lastTitleType = 6;
/// The kinds a sub-chart carries itself and that a copy of its look takes along.
constexpr EXProperty carriedKinds[] = {xpSubChartStyle, xpBoxStyle, xpBoxShadow};
/// The page-style members a sub-chart keeps itself: the two centring options and the chart's
/// place on its page. Every other member belongs to the chart's sub-chart design.
constexpr std::int32_t ownPageMembers =
    CSubChartStyle::mCentreHorz | CSubChartStyle::mCentreVert | CSubChartStyle::mChartOffset;
constexpr std::int32_t designPageMembers = CSubChartStyle::AllMembers & ~ownPageMembers;
/// The box-style member that the sub-chart never answers as its own (the shape).
constexpr std::int32_t notOwnBoxMembers = CBoxStyle::mShape;
/// The colour a fill given to the design starts with when it had none.
constexpr std::uint32_t designFillColor = 0xFFFFFF;

/// A copy of `property` defining only `members` of what it defines.
XPtr<XProperty> subChartPropsNarrowed(XProperty *property, std::int32_t members)
{
    XPtr<XProperty> copy;
    if (!property->Duplicate(&copy) || !copy)
        return {};
    copy->SetMembers(property->GetMembers() & members);
    return copy;
}

/// A fill that the design would show as no fill becomes a white one.
void subChartPropsOpaqueFill(XProperty *property)
{
    auto *box = ExactCast<CBoxStyle>(property);
    if (box && (box->m_members & CBoxStyle::mBackground) &&
        box->m_background.m_type == bkTransparent) {
        box->m_background.SetType(bkSimple);
        box->m_background.m_color = designFillColor;
    }
}

} // namespace sub_chart_props

using namespace sub_chart_props;
namespace support = sub_chart_support;

int XGetSubChartPropIds(const int **ids, int which)
{
    const auto answer = [ids](const auto &list) {
        if (ids)
            *ids = list;
        return static_cast<int>(std::size(list));
    };
    if (which == ownSubChartKinds)
        return answer(subChartKinds);
    if (which >= 0 && which <= lastTitleType)
        return answer(subTitleKinds);
    if (ids)
        *ids = nullptr;
    return 0;
}

int CSubChart::GetPropIds(const int **ids)
{
    return XGetSubChartPropIds(ids, ownSubChartKinds);
}

void CSubChart::GetCarriedPropIds(std::vector<EXProperty> &out)
{
    out.insert(out.end(), std::begin(carriedKinds), std::end(carriedKinds));
}

bool CSubChart::FillCarriedProp(XProperty *property)
{
    if (!property)
        return false;
    const EXProperty kind = property->GetPropId();
    if (std::find(std::begin(carriedKinds), std::end(carriedKinds), kind) == std::end(carriedKinds))
        return false;
    return GetProp(property, false);
}

bool CSubChart::GetBoxStyle(CBoxStyle &style)
{
    return chart_access::GetTypedStyle<CBoxStyleProp>(this, style);
}

bool CSubChart::GetShadowStyle(CShadowStyle &style)
{
    return chart_access::GetTypedStyle<CBoxShadowProp>(this, style);
}

bool CSubChart::GetSubChartStyle(CSubChartStyle &style)
{
    return chart_access::GetTypedStyle<CSubChartStyleProp>(this, style);
}

// ---- reading ------------------------------------------------------------------------------

bool CSubChart::fillFromDesign(XProperty *property, bool mode)
{
    const int kind = property->GetPropId();
    XPtr<CDataUnknown> item =
        support::DesignItemOf(chart(), support::ownDesignKey, static_cast<EXProperty>(kind));
    if (!item || !item->GetProp(property, mode)) {
        property->SetMembers(0);
        return false;
    }
    if (kind == xpSubChartStyle) {
        property->SetApplicableMembers(property->GetApplicableMembers() & ~ownPageMembers);
    } else if (kind == xpBoxStyle) {
        subChartPropsOpaqueFill(property);
        property->SetApplicableMembers(property->GetApplicableMembers() & ~notOwnBoxMembers);
    }
    return true;
}

bool CSubChart::fillOwnProp(XProperty *property, bool mode)
{
    const int kind = property->GetPropId();
    const std::int32_t asked = property->GetMembers();
    const std::int32_t requested = asked ? asked : property->GetAllMembers();
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    switch (kind) {
    case xpBoxStyle: {
        property->SetMembers(requested & CBoxStyle::mBackground);
        const std::int32_t fill = support::FillFromFormat(m_bckFmt.Get(), property);
        property->SetMembers(requested & CBoxFmt::BoxCovered);
        const std::int32_t box = support::FillFromFormat(m_boxFmt.Get(), property);
        property->SetMembers((fill & CBoxStyle::mBackground) | (box & CBoxFmt::BoxCovered));
        property->SetApplicableMembers(CBoxStyle::AllMembers & ~notOwnBoxMembers);
        return true;
    }
    case xpBoxShadow:
        property->SetMembers(requested & CShadowStyle::AllMembers);
        property->SetMembers(support::FillFromFormat(m_shadow.Get(), property));
        property->SetApplicableMembers(CShadowStyle::AllMembers);
        return true;
    case xpSubChartStyle: {
        auto *style = ExactCast<CSubChartStyle>(property);
        if (!style)
            return false;
        std::int32_t filled = 0;
        if (XPtr<CDataUnknown> item =
                support::DesignItemOf(chart(), support::ownDesignKey, xpSubChartStyle)) {
            property->SetMembers(requested & designPageMembers);
            if (item->GetProp(property, mode))
                filled = property->GetMembers() & designPageMembers;
        }
        // The options and the chart's place are the sub-chart's own, with or without a
        // design to answer the rest.
        if (requested & CSubChartStyle::mCentreHorz) {
            style->m_pageFlags = (style->m_pageFlags & ~CSubChartStyle::pfCentreHorz) |
                                 ((m_options & 0x1) ? CSubChartStyle::pfCentreHorz : 0);
            filled |= CSubChartStyle::mCentreHorz;
        }
        if (requested & CSubChartStyle::mCentreVert) {
            style->m_pageFlags = (style->m_pageFlags & ~CSubChartStyle::pfCentreVert) |
                                 ((m_options & 0x2) ? CSubChartStyle::pfCentreVert : 0);
            filled |= CSubChartStyle::mCentreVert;
        }
        if (requested & CSubChartStyle::mChartOffset) {
            style->m_chartOffset = m_pair;
            filled |= CSubChartStyle::mChartOffset;
        }
        style->m_members = filled;
        property->SetApplicableMembers(ownPageMembers);
        return true;
    }
    default:
        return false;
    }
}

bool CSubChart::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    const int kind = property->GetPropId();
    if (kind == xpChartStyle || kind == xpTextStyle) {
        CDataUnknown *owner = chart();
        return owner && owner->GetProp(property, mode);
    }
    if (support::InDesignMode(this))
        return fillFromDesign(property, mode);
    if (kind == xpBranchLayout || kind == xpSpacingStyle) {
        if (m_root)
            return m_root->GetProp(property, mode);
        property->SetMembers(0);
        return false;
    }
    if (fillOwnProp(property, mode))
        return true;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    return false;
}

// ---- writing ------------------------------------------------------------------------------

void CSubChart::setDesignProp(XProperty *property)
{
    const int kind = property->GetPropId();
    CDataUnknown *owner = chart();
    XPtr<CDataUnknown> item =
        support::DesignItemOf(owner, support::ownDesignKey, static_cast<EXProperty>(kind));
    if (!item)
        return;
    const std::int32_t given = property->GetMembers();
    if (kind == xpSubChartStyle) {
        if (XPtr<XProperty> design = subChartPropsNarrowed(property, designPageMembers))
            item->SetProp(design.Get());
        return;
    }
    if (!given)
        return;
    // Every sub-chart of the chart follows the design; its own fill stays its own.
    std::int32_t forSubCharts = given;
    if (kind == xpBoxStyle) {
        if (XPtr<XProperty> design = subChartPropsNarrowed(property, ~notOwnBoxMembers)) {
            subChartPropsOpaqueFill(design.Get());
            item->SetProp(design.Get());
        }
        forSubCharts &= ~CBoxStyle::mBackground;
    } else if (kind == xpBoxShadow) {
        support::CDocumentModeScope own(this, 0);
        item->SetProp(property);
    } else {
        item->SetProp(property);
        return;
    }
    XPtr<XProperty> applied = subChartPropsNarrowed(property, forSubCharts);
    CChart *typedChart = OwnerChart();
    if (!applied || !typedChart)
        return;
    support::CDocumentModeScope own(this, 0);
    XPtr<XIterator> subCharts;
    typedChart->GetSubCharts(&subCharts);
    std::vector<XPtr<CDataUnknown>> targets;
    if (subCharts)
        subCharts->Reset();
    XPtr<XObj> element;
    while (subCharts && subCharts->Next(element))
        targets.emplace_back(element->AsDataUnknown());
    for (const XPtr<CDataUnknown> &target : targets)
        target->SetProp(applied.Get());
}

void CSubChart::setSubChartStyle(XProperty *property)
{
    auto *style = ExactCast<CSubChartStyle>(property);
    if (!style)
        return;
    const std::int32_t given = style->m_members;
    // Margins and page size are no members the sub-chart keeps, so with the printing members
    // they go to the design; dropping them lost every page-setup change made outside design
    // mode.
    if (given & designPageMembers) {
        support::CDocumentModeScope design(this, support::designMode);
        setDesignProp(property);
    }
    std::uint32_t options = m_options;
    if (given & CSubChartStyle::mCentreHorz)
        options =
            (options & ~0x1u) | ((style->m_pageFlags & CSubChartStyle::pfCentreHorz) ? 0x1u : 0);
    if (given & CSubChartStyle::mCentreVert)
        options =
            (options & ~0x2u) | ((style->m_pageFlags & CSubChartStyle::pfCentreVert) ? 0x2u : 0);
    SetFieldValue(optionsTag, &options, 0);
    const std::array<double, 2> pair =
        (given & CSubChartStyle::mChartOffset) ? style->m_chartOffset : m_pair;
    SetFieldValue(pairTag, pair.data(), 2);
}

void CSubChart::SetProp(XProperty *property)
{
    if (!property)
        return;
    const int kind = property->GetPropId();
    if (kind == xpChartStyle || kind == xpTextStyle) {
        if (CDataUnknown *owner = chart())
            owner->SetProp(property);
        return;
    }
    if (support::InDesignMode(this) &&
        support::DesignItemOf(chart(), support::ownDesignKey, static_cast<EXProperty>(kind))) {
        setDesignProp(property);
        return;
    }
    switch (kind) {
    case xpBranchLayout:
    case xpSpacingStyle:
        if (m_root)
            m_root->SetProp(property);
        break;
    case xpBoxStyle:
        if (XPtr<XProperty> own = subChartPropsNarrowed(property, ~notOwnBoxMembers)) {
            ApplyFormatProp(own.Get(), m_bckFmt.Get(), backgroundTag, fciBckFmt,
                            CBoxStyle::mBackground);
            ApplyFormatProp(own.Get(), m_boxFmt.Get(), boxFormatTag, fciBoxFmt,
                            CBoxFmt::BoxCovered);
        }
        break;
    case xpBoxShadow:
        ApplyFormatProp(property, m_shadow.Get(), shadowTag, fciShadow, CShadow::Covered);
        break;
    case xpSubChartStyle:
        setSubChartStyle(property);
        break;
    default:
        break;
    }
}

} // namespace kvx
