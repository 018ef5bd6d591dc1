// How a legend item answers and applies its look: the sample box, its shadow, the text and the
// text shadow from its own shared formats, with the parts its rule flags name taken from the
// rule's format; and the rule with its flags.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/LegendEditScope.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChDesign.h"

#include <iterator>

namespace kvx {

namespace legend_item_props {

constexpr int legendItemKinds[] = {xpDrawingLegendItemStyle, xpTextStyle, xpTextShadow, xpBoxStyle,
                                   xpBoxShadow};
constexpr std::int32_t legendEnabledBox = 0x3F;
/// The design list of a box design that describes the box as a whole.
constexpr int legendWholeBoxList = -1;

} // namespace legend_item_props

using namespace legend_item_props;

int CDrawingLegendItem::GetPropIds(const int **ids)
{
    if (ids)
        *ids = legendItemKinds;
    return static_cast<int>(std::size(legendItemKinds));
}

bool CDrawingLegendItem::ruleFormat(int kind, XProperty *property)
{
    // The rule's look is its box design's item of that kind in the list of the whole box.
    XPtr<XChClampingItem> rule(dynamic_cast<XChClampingItem *>(m_rule.Get()));
    XPtr<XChBoxDesign> design;
    if (!rule || !rule->GetBoxDesign(&design) || !design)
        return false;
    CDataUnknown *designData = design->AsDataUnknown();
    XPtr<XObj> list;
    XPtr<XObj> item;
    if (!designData || !designData->FindChild(ciDesignList, legendWholeBoxList, &list) || !list)
        return false;
    CDataUnknown *listData = list->AsDataUnknown();
    if (!listData || !listData->FindChild(ciDesignItem, kind, &item) || !item)
        return false;
    CDataUnknown *itemData = item->AsDataUnknown();
    return itemData && itemData->GetProp(property, false);
}

bool CDrawingLegendItem::fillBox(XProperty *property, bool mode)
{
    auto *box = ExactCast<CBoxStyle>(property);
    if (!box)
        return false;
    const std::int32_t requested =
        drawing_formats::RequestedMembers(property, CBoxStyle::AllMembers);
    XPropAuto<CBoxStyleProp> ruleBox(CBoxStyle::AllMembers);
    const bool fromRule = m_rule && !mode && ruleFormat(xpBoxStyle, &ruleBox);
    const std::int32_t ruleHas = fromRule ? ruleBox.GetMembers() : 0;
    std::int32_t filled = 0;
    std::int32_t enabled = legendEnabledBox;
    auto part = [&](std::int32_t bits, CDataUnknown *own) {
        const std::int32_t wanted = requested & bits;
        if (wanted == 0)
            return;
        const std::int32_t taken = wanted & static_cast<std::int32_t>(m_ruleFlags) & ruleHas;
        enabled &= ~(bits & static_cast<std::int32_t>(m_ruleFlags) & ruleHas);
        std::int32_t done = filled | taken;
        if (const std::int32_t missing = wanted & ~taken)
            done |= drawing_formats::FillMembersFrom(own, property, missing);
        if (taken)
            box->CopyMemberValues(ruleBox, taken);
        filled = done;
    };
    part(CBoxStyle::mBackground, m_formats[fmBackground].Get());
    part(ruleBoxMembers, m_formats[fmBoxFormat].Get());
    property->SetMembers(filled);
    property->SetApplicableMembers(enabled);
    return true;
}

bool CDrawingLegendItem::fillBoxShadow(XProperty *property, bool mode)
{
    auto *shadow = ExactCast<CShadowStyle>(property);
    if (!shadow)
        return false;
    const std::int32_t requested =
        drawing_formats::RequestedMembers(property, CShadowStyle::AllMembers);
    std::int32_t taken = 0;
    std::int32_t enabled = CShadowStyle::AllMembers;
    XPropAuto<CBoxShadowProp> ruleLook(CShadowStyle::AllMembers);
    if (m_rule && !mode && (m_ruleFlags & ruleShadow) && ruleFormat(xpBoxShadow, &ruleLook)) {
        taken = requested & ruleLook.GetMembers();
        enabled &= ~ruleLook.GetMembers();
    }
    std::int32_t filled = taken;
    if (const std::int32_t missing = requested & ~taken)
        filled |= drawing_formats::FillMembersFrom(m_formats[fmBoxShadow].Get(), property, missing);
    if (taken)
        shadow->CopyMemberValues(ruleLook, taken);
    property->SetMembers(filled);
    property->SetApplicableMembers(enabled);
    return true;
}

bool CDrawingLegendItem::fillStyle(XProperty *property)
{
    auto *style = ExactCast<CDrawingLegendItemStyle>(property);
    if (!style)
        return false;
    const std::int32_t requested =
        drawing_formats::RequestedMembers(property, CDrawingLegendItemStyle::AllMembers);
    if (requested & CDrawingLegendItemStyle::mFlags)
        style->m_flags = m_rule ? m_ruleFlags : 0;
    if (requested & CDrawingLegendItemStyle::mReference)
        style->m_reference =
            XPtr<XObj>(m_rule ? static_cast<XDataUnknown *>(m_rule.Get()) : nullptr);
    property->SetMembers(requested);
    return true;
}

bool CDrawingLegendItem::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    property->SetApplicableMembers(0);
    switch (property->GetPropId()) {
    case xpBoxStyle:
        return fillBox(property, mode);
    case xpBoxShadow:
        return fillBoxShadow(property, mode);
    case xpTextStyle:
        return drawing_formats::FillKindFrom(
            property, CTextStyle::AllMembers, 0,
            {m_formats[fmTextFormat].Get(), m_formats[fmFont].Get()});
    case xpTextShadow:
        return drawing_formats::FillKindFrom(property, CShadowStyle::AllMembers, 0,
                                             {m_formats[fmTextShadow].Get()});
    case xpDrawingLegendItemStyle:
        return fillStyle(property);
    default:
        property->SetMembers(0);
        return false;
    }
}

void CDrawingLegendItem::applyStyle(XProperty *property)
{
    auto *style = ExactCast<CDrawingLegendItemStyle>(property);
    if (!style)
        return;
    const std::int32_t members = property->GetMembers();
    if (members & CDrawingLegendItemStyle::mFlags) {
        const std::uint32_t flags = style->m_flags;
        SetFieldValue(tagRuleFlags, &flags, 0);
    }
    if (members & CDrawingLegendItemStyle::mReference) {
        XObj *rule = style->m_reference.Get();
        CDataUnknown *data = rule ? rule->AsDataUnknown() : nullptr;
        const std::int32_t id = data ? data->GetId() : -1;
        SetFieldValue(tagRule, &id, 0);
    }
}

void CDrawingLegendItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    CDrawingLegend *legend = Legend();
    CLegendEditScope scope(this, legend && legend->IsEditCopy());
    switch (property->GetPropId()) {
    case xpBoxStyle:
        ApplyFormatProp(property, m_formats[fmBackground].Get(), tagBackground, fciBckFmt,
                        CBoxStyle::mBackground);
        ApplyFormatProp(property, m_formats[fmBoxFormat].Get(), tagBoxFormat, fciBoxFmt,
                        ruleBoxMembers);
        return;
    case xpBoxShadow:
        ApplyFormatProp(property, m_formats[fmBoxShadow].Get(), tagBoxShadow, fciShadow,
                        CShadowStyle::AllMembers);
        return;
    case xpTextStyle:
        ApplyFormatProp(property, m_formats[fmFont].Get(), tagFont, fciLogFont, CLogFont::Covered);
        ApplyFormatProp(property, m_formats[fmTextFormat].Get(), tagTextFormat, fciTextFmt,
                        CTextFmt::Covered);
        return;
    case xpTextShadow:
        ApplyFormatProp(property, m_formats[fmTextShadow].Get(), tagTextShadow, fciShadow,
                        CShadowStyle::AllMembers);
        return;
    case xpDrawingLegendItemStyle:
        applyStyle(property);
        return;
    default:
        return;
    }
}

// ---- typed getters -------------------------------------------------------------------------

bool CDrawingLegendItem::GetStyle(CDrawingLegendItemStyle &style)
{
    return annot::FillTypedStyle<CDrawingLegendItemStyleProp>(*this, style);
}

bool CDrawingLegendItem::GetBoxStyle(CBoxStyle &style)
{
    return annot::FillTypedStyle<CBoxStyleProp>(*this, style);
}

bool CDrawingLegendItem::GetBoxShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CBoxShadowProp>(*this, style);
}

bool CDrawingLegendItem::GetTextStyle(CTextStyle &style)
{
    return annot::FillTypedStyle<CTextStyleProp>(*this, style);
}

bool CDrawingLegendItem::GetTextShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CTextShadowProp>(*this, style);
}

} // namespace kvx
