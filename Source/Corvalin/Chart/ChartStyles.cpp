// The chart's styles: the text style of the chart, the text style of its titles and its shadow,
// each kept as shared format objects of the project, and the defaults a new chart starts with.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"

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

/// The project's default of that kind into `style` (members it has none of keep their values).
void projectDefault(CProject *project, XProperty &style)
{
    XPtr<XProperty> fromProject;
    if (!project || !style.Duplicate(&fromProject) || !fromProject)
        return;
    fromProject->SetMembers(0);
    if (project->GetProp(fromProject.Get(), false) && fromProject->GetMembers())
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
    if (fillFormatStyle(property))
        return true;
    // The chart style and the split style have no property class yet: nothing is filled.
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

void CChart::SetProp(XProperty *property)
{
    if (property)
        setFormatStyle(property);
}

void CChart::makeOwnDefaults()
{
    CDataHolder *own = GetFactory();
    if (!own)
        return;
    CProject *owner = project();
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

} // namespace kvx
