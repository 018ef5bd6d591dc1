// The report's properties: the report style (kind 39) and the text styles of its parts.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Expression/Expression.h"

#include <new>

namespace kvx {

CRepTextRefs *CReport::textPart(int kind)
{
    for (int part = 0; part < textPartCount; ++part) {
        if (textPartKinds[part] == kind)
            return &m_text[part];
    }
    return nullptr;
}

bool CReport::GetFilter(XPtr<CExpression> *out) const
{
    if (out)
        *out = m_filter ? m_filter->Copy() : XPtr<CExpression>();
    return static_cast<bool>(m_filter);
}

bool CReport::GetReportStyle(CReportStyle &style)
{
    return annot::FillTypedStyle<CReportStyleProp>(*this, style);
}

bool CReport::GetPartTextStyle(int kind, CTextStyle &style)
{
    XProperty *made = nullptr;
    if (!textPart(kind) || !XCreateProp(&made, static_cast<EXProperty>(kind))) {
        style.m_members = 0;
        return false;
    }
    XPtr<XProperty> property;
    property.Attach(made);
    auto *text = ExactCast<CTextStyle>(made);
    text->m_members = style.m_members;
    if (!GetProp(made, false)) {
        style.m_members = 0;
        return false;
    }
    style.AssignMembers(*text);
    return true;
}

bool CReport::IsHidden()
{
    CReportStyle style(CReportStyle::mExtraFlag);
    return GetReportStyle(style) && (style.m_members & CReportStyle::mExtraFlag) &&
           style.m_extraFlag != 0;
}

bool CReport::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    if (CRepTextRefs *part = textPart(property->GetPropId()))
        return part->Fill(property);
    auto *style = ExactCast<CReportStyleProp>(property);
    if (!style)
        return CDataTNamed::GetProp(property, mode);
    return fillReportStyle(*style);
}

bool CReport::fillReportStyle(CReportStyle &style)
{
    const std::int32_t asked = style.m_members ? style.m_members : CReportStyle::AllMembers;
    std::int32_t filled = asked & ~CReportStyle::mExtraValue;
    style.m_expand = m_flags & flagExpand ? 1 : 0;
    style.m_percentage = m_flags & flagPercentage ? 1 : 0;
    style.m_landscape = m_flags & flagLandscape ? 1 : 0;
    style.m_showGrid = m_flags & flagShowGrid ? 1 : 0;
    style.m_includePeers = m_flags & flagIncludePeers ? 1 : 0;
    if (asked & CReportStyle::mExpression)
        style.m_expression = m_filter ? m_filter->Copy() : XPtr<CExpression>();
    if (asked & CReportStyle::mOddRows)
        repitem::FillBackground(m_oddBackground.Get(), style.m_oddBackground);
    if (asked & CReportStyle::mEvenRows)
        repitem::FillBackground(m_evenBackground.Get(), style.m_evenBackground);
    style.m_countWidth = m_countWidth;
    style.m_fieldWidth = m_fieldWidth;
    style.m_paperSize = m_pairMode;
    style.m_customPaperWidth = m_valuePair[0];
    style.m_customPaperHeight = m_valuePair[1];
    style.m_totalWidth = m_totalWidth;
    style.m_lowRange = m_loRange;
    style.m_lowLevel = m_loLevel;
    style.m_highRange = m_hiRange;
    style.m_highLevel = m_hiLevel;
    style.m_extraValue.Clear();
    if ((asked & CReportStyle::mExtraValue) && IsPredefined()) {
        style.m_extraValue.SetText(m_predefinedKey);
        filled |= CReportStyle::mExtraValue;
    }
    style.m_extraFlag = m_hidden;
    style.m_members = filled;
    if (auto *property = dynamic_cast<XProperty *>(&style))
        property->SetApplicableMembers(CReportStyle::AllMembers);
    return true;
}

void CReport::SetProp(XProperty *property)
{
    if (!property)
        return;
    if (CRepTextRefs *part = textPart(property->GetPropId())) {
        part->Apply(*this, property);
        return;
    }
    if (auto *style = ExactCast<CReportStyleProp>(property))
        applyReportStyle(*style);
}

void CReport::applyReportStyle(const CReportStyle &style)
{
    const std::int32_t m = style.m_members;
    const struct
    {
        std::int32_t bit;
        std::uint8_t flag;
        std::uint8_t value;
    } flags[] = {{CReportStyle::mExpand, flagExpand, style.m_expand},
                 {CReportStyle::mPercentage, flagPercentage, style.m_percentage},
                 {CReportStyle::mLandscape, flagLandscape, style.m_landscape},
                 {CReportStyle::mPage, flagShowGrid, style.m_showGrid},
                 {CReportStyle::mTotals, flagIncludePeers, style.m_includePeers}};
    std::uint8_t newFlags = m_flags;
    for (const auto &f : flags) {
        if (m & f.bit)
            newFlags = f.value ? (newFlags | f.flag) : (newFlags & ~f.flag);
    }
    if (newFlags != m_flags)
        SetFieldValue(tagFlags, &newFlags, 1);
    if (m & CReportStyle::mExpression) {
        const CExpression *filter = style.m_expression.Get();
        const QByteArray bytes =
            filter && !filter->IsEmpty() ? filter->ToBytes(CExpression::format600) : QByteArray();
        SetFieldValue(tagFilter, bytes.isEmpty() ? nullptr : bytes.constData(),
                      static_cast<int>(bytes.size()));
    }
    if (m & CReportStyle::mOddRows)
        repitem::ApplyBackground(*this, m_oddBackground.Get(), tagOddBackground,
                                 style.m_oddBackground);
    if (m & CReportStyle::mEvenRows)
        repitem::ApplyBackground(*this, m_evenBackground.Get(), tagEvenBackground,
                                 style.m_evenBackground);
    if (m & CReportStyle::mPage) {
        SetFieldValue(tagPairMode, &style.m_paperSize, 0);
        // The pair counts only while the mode is 0.
        const double pair[2] = {style.m_paperSize ? 0.0 : style.m_customPaperWidth,
                                style.m_paperSize ? 0.0 : style.m_customPaperHeight};
        SetFieldValue(tagValuePair, pair, 2);
    }
    if (m & CReportStyle::mTotals)
        SetFieldValue(tagTotalWidth, &style.m_totalWidth, 0);
    if (m & CReportStyle::mOddRows)
        SetFieldValue(tagCountWidth, &style.m_countWidth, 0);
    if (m & CReportStyle::mEvenRows)
        SetFieldValue(tagFieldWidth, &style.m_fieldWidth, 0);
    if (m & CReportStyle::mLowBound) {
        SetFieldValue(tagLoRange, &style.m_lowRange, 0);
        SetFieldValue(tagLoLevel, &style.m_lowLevel, 0);
    }
    if (m & CReportStyle::mHighBound) {
        SetFieldValue(tagHiRange, &style.m_highRange, 0);
        SetFieldValue(tagHiLevel, &style.m_highLevel, 0);
    }
    if (m & CReportStyle::mExtraValue) {
        const QString key =
            style.m_extraValue.GetKind() == xvText ? style.m_extraValue.GetText() : QString();
        SetFieldValue(tagPredefinedKey, key.utf16(), static_cast<int>(key.size()));
    }
    if (m & CReportStyle::mExtraFlag)
        SetFieldValue(tagHidden, &style.m_extraFlag, 1);
}

} // namespace kvx
