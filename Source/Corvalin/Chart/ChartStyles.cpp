// The chart's styles: the text style of the chart, the text style of its titles and its shadow,
// each kept as shared format objects of the project, the split style kept in the chart's own
// fields, and the defaults a new chart starts with.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Expression/Expression.h"

namespace kvx {

namespace chartstyles {

constexpr int tagTextFont = 330;
constexpr int tagTextFormat = 346;
constexpr int tagTitleFont = 378;
constexpr int tagTitleFormat = 394;
constexpr int tagShadow = 442;
/// The members of a title's text style that a chart answers for: all but word wrap.
constexpr std::int32_t titleApplicable = CTextStyle::AllMembers & ~CTextStyle::mWordWrap;

/// Fills `property` from one shared format object, for the members it asks for.
void fillFrom(CDataUnknown *format, XProperty *property)
{
    if (!format)
        return;
    XVariant carrier;
    carrier.SetObject(property);
    format->GetValue(carrier);
}

/// The id a reference field stores for `object`: -1 for none or for an object of no project.
std::int32_t splitReferenceId(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

/// The project's default of that kind into `style` (members it has none of keep their values).
void projectDefault(CProjectServices *project, XProperty &style)
{
    XPtr<XProperty> fromProject;
    if (!project || !style.Duplicate(&fromProject) || !fromProject)
        return;
    fromProject->SetMembers(0);
    if (project->Defaults().GetProjectProp(fromProject.Get()) && fromProject->GetMembers())
        style.CompleteFrom(*fromProject, fromProject->GetMembers());
}

} // namespace chartstyles

using namespace chartstyles;

bool CChart::fillFormatStyle(XProperty *property)
{
    const std::int32_t asked = property->GetMembers();
    switch (property->GetPropId()) {
    case xpTextStyle:
    case xpTextStyle2: {
        const bool title = property->GetPropId() == xpTextStyle2;
        const std::int32_t wanted = asked ? asked : CTextStyle::AllMembers;
        property->SetMembers(wanted & CLogFont::Covered);
        fillFrom(title ? m_titleFont.Get() : m_textFont.Get(), property);
        const std::int32_t fontMembers = property->GetMembers() & CLogFont::Covered;
        property->SetMembers(wanted & CTextFmt::Covered);
        fillFrom(title ? m_titleFormat.Get() : m_textFormat.Get(), property);
        property->SetMembers((property->GetMembers() & CTextFmt::Covered) | fontMembers);
        property->SetApplicableMembers(title ? titleApplicable : CTextStyle::AllMembers);
        return true;
    }
    case xpProjectShadow:
        if (!asked)
            property->SetMembers(CShadowStyle::AllMembers);
        fillFrom(m_shadow.Get(), property);
        return true;
    default:
        return false;
    }
}

bool CChart::GetProp(XProperty *property, bool)
{
    if (!property)
        return false;
    if (fillFormatStyle(property) || fillSplitStyle(property) || fillChartStyle(property))
        return true;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    return false;
}

void CChart::setFormatStyle(XProperty *property)
{
    CDataHolder *own = GetFactory();
    if (!own)
        return;
    const std::int32_t given = property->GetMembers();
    // The given members merged over what the chart holds make the new shared formats.
    XPtr<XProperty> merged;
    if (!property->Duplicate(&merged) || !merged)
        return;
    merged->SetMembers(0);
    fillFormatStyle(merged.Get());
    merged->CompleteFrom(*property, given);
    auto store = [&](int covered, int classId, int tag) {
        if (!(given & covered))
            return;
        const int id = InternFormatId(*own, *merged, classId);
        if (id != -1)
            SetFieldValue(tag, &id, 0);
    };
    switch (property->GetPropId()) {
    case xpTextStyle:
        store(CLogFont::Covered, fciLogFont, tagTextFont);
        store(CTextFmt::Covered, fciTextFmt, tagTextFormat);
        break;
    case xpTextStyle2:
        store(CLogFont::Covered, fciLogFont, tagTitleFont);
        store(CTextFmt::Covered, fciTextFmt, tagTitleFormat);
        break;
    case xpProjectShadow:
        store(CShadow::Covered, fciShadow, tagShadow);
        break;
    default:
        break;
    }
}

bool CChart::fillSplitStyle(XProperty *property)
{
    auto *split = ExactCast<CSplitStyle>(property);
    if (!split || property->GetPropId() != xpSplitStyle)
        return false;
    const std::int32_t asked = split->m_members ? split->m_members : CSplitStyle::AllMembers;
    if (asked & CSplitStyle::mSplitKind)
        split->m_splitKind = m_splitKind;
    if (asked & CSplitStyle::mCriterion) {
        switch (m_splitKind) {
        case skNumber:
        case skText:
            split->m_criterion = m_splitValue;
            break;
        case skObject:
            split->m_criterion.SetObject(m_splitObject.Get());
            break;
        case skFormula: {
            // The caller gets a copy: changing it must not change the chart's formula unseen.
            XPtr<CExpression> copy;
            if (m_splitFormula)
                copy = m_splitFormula->Copy();
            split->m_criterion.SetObject(copy.Get());
            break;
        }
        default:
            split->m_criterion.Clear();
            break;
        }
    }
    if (asked & CSplitStyle::mNameField)
        split->m_nameField = XPtr<XObj>(static_cast<XObj *>(m_splitField.Get()));
    if (asked & CSplitStyle::mBranchCount)
        split->m_branchCount = m_splitOption;
    property->SetMembers(CSplitStyle::AllMembers);
    property->SetApplicableMembers(CSplitStyle::AllMembers);
    return true;
}

void CChart::setSplitStyle(XProperty *property)
{
    const auto *split = dynamic_cast<const CSplitStyle *>(property);
    if (!split)
        return;
    const std::int32_t given = split->m_members;
    // The kind first: changing it resets the value, which the criterion then replaces.
    if (given & CSplitStyle::mSplitKind)
        SetFieldValue(228, &split->m_splitKind, 0);
    if (given & CSplitStyle::mCriterion) {
        const XVariant &criterion = split->m_criterion;
        switch (m_splitKind) {
        case skNumber: {
            const std::int32_t number = criterion.GetInt();
            SetFieldValue(244, &number, 0);
            break;
        }
        case skText: {
            const QString text = criterion.GetText();
            SetFieldValue(243, text.utf16(), static_cast<int>(text.size()));
            break;
        }
        case skObject: {
            const std::int32_t id = splitReferenceId(criterion.GetObject());
            SetFieldValue(250, &id, 0);
            break;
        }
        case skFormula: {
            auto *formula = ExactCast<CExpression>(criterion.GetObject());
            const QByteArray bytes = formula ? formula->ToBytes() : QByteArray();
            SetFieldValue(241, bytes.isEmpty() ? nullptr : bytes.constData(),
                          static_cast<int>(bytes.size()));
            break;
        }
        default:
            break;
        }
    }
    if (given & CSplitStyle::mNameField) {
        const std::int32_t id = splitReferenceId(split->m_nameField.Get());
        SetFieldValue(266, &id, 0);
    }
    if (given & CSplitStyle::mBranchCount)
        SetFieldValue(276, &split->m_branchCount, 0);
}

void CChart::SetProp(XProperty *property)
{
    if (!property)
        return;
    if (property->GetPropId() == xpSplitStyle)
        setSplitStyle(property);
    else if (property->GetPropId() == xpChartStyle)
        setChartStyle(property);
    else
        setFormatStyle(property);
}

void CChart::makeOwnDefaults()
{
    CDataHolder *own = GetFactory();
    if (!own)
        return;
    CProjectServices *owner = project();
    auto intern = [own](XProperty &style, int classId) {
        XPtr<CDataCached> format = InternFormat(*own, style, classId);
        return XPtr<CDataUnknown>(format.Get());
    };
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    projectDefault(owner, text);
    text.SetMembers(CTextStyle::AllMembers);
    m_textFont = intern(text, fciLogFont);
    m_textFormat = intern(text, fciTextFmt);

    XPropAuto<CTextStyle2Prop> title(CTextStyle::AllMembers);
    projectDefault(owner, title);
    title.SetMembers(CTextStyle::AllMembers);
    title.SetFaceName(QStringLiteral("Tahoma"));
    title.m_font.lfHeight = -8;
    m_titleFont = intern(title, fciLogFont);
    m_titleFormat = intern(title, fciTextFmt);

    XPropAuto<CProjectShadowProp> shadow(CShadowStyle::AllMembers);
    projectDefault(owner, shadow);
    shadow.SetMembers(CShadowStyle::AllMembers);
    m_shadow = intern(shadow, fciShadow);
}

namespace chart_styles {
/// The property of the style's kind, asking for the caller's requested members, answered by
/// the chart and copied into the caller's style; the requested members are cleared when the
/// chart answers none.
template <class Prop, class Style> bool chartTypedStyle(CChart &chart, Style &style)
{
    XPropAuto<Prop> property(style.m_members);
    if (chart.GetProp(&property, false)) {
        style = static_cast<const Style &>(property);
        return true;
    }
    style.m_members = 0;
    return false;
}
} // namespace chart_styles

bool CChart::GetShadowStyle(CShadowStyle &style)
{
    return chart_styles::chartTypedStyle<CProjectShadowProp>(*this, style);
}

bool CChart::GetTitleTextStyle(CTextStyle &style)
{
    return chart_styles::chartTypedStyle<CTextStyle2Prop>(*this, style);
}

bool CChart::GetTextStyle(CTextStyle &style)
{
    return chart_styles::chartTypedStyle<CTextStyleProp>(*this, style);
}

} // namespace kvx
