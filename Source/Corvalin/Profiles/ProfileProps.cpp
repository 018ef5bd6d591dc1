// A profile's looks: its box (background and box format), box shadow, text (font and text
// format) and text shadow from the shared formats it refers to, and the profile style (kind,
// options, HTML text or member widths); and the defaults a new profile takes from the project.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace kvx {

namespace profile_props {

constexpr int profilePropIds[] = {xpProfileStyle, xpBoxStyle, xpTextStyle, xpBoxShadow};
constexpr std::int32_t profileWordWrapMember = 0x200;

/// The profile style's option members and the option bit each stands for; bits 0-1 are stored
/// under one record, the others under another, one write per bit.
struct ProfileOptionMember
{
    std::int32_t member;
    std::uint8_t bit;
};
constexpr ProfileOptionMember profileLowOptions[] = {
    {CProfileStyle::mShowGrid, poShowGrid},
    {CProfileStyle::mExcludeFromSelector, poExcludeFromSelector},
};
constexpr ProfileOptionMember profileHighOptions[] = {
    {CProfileStyle::mMembersInRows, poMembersInRows},
    {CProfileStyle::mFixedWidths, poFixedWidths},
    {CProfileStyle::mShowName, poShowName},
    {CProfileStyle::mShowForTopBox, poShowForTopBox},
    {CProfileStyle::mFurtherOption, poFurtherOption},
};
constexpr std::int32_t profileOptionMembers = 0x31F;

/// A default look of the project, or the class defaults of the kind when the project keeps
/// none, so that every format reference of a new profile is set.
XPtr<XProperty> profileDefaultLook(CDataUnknown *object, int kind, std::int32_t members)
{
    XPtr<XProperty> look = profile_looks::ProjectDefault(object, kind, members);
    return look ? look : profile_looks::MakeLook(kind, members);
}

} // namespace profile_props

int CProfile::GetPropIds(const int **ids)
{
    if (ids)
        *ids = profile_props::profilePropIds;
    return static_cast<int>(std::size(profile_props::profilePropIds));
}

bool CProfile::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    property->SetApplicableMembers(0);
    switch (property->GetPropId()) {
    case xpBoxStyle:
        profile_looks::FillFrom(*property, CBoxStyle::AllMembers, CBoxStyle::AllMembers,
                                {m_formats[pfBackground].Get(), m_formats[pfBoxFormat].Get()});
        return true;
    case xpBoxShadow:
        profile_looks::FillFrom(*property, CShadowStyle::AllMembers, CShadowStyle::AllMembers,
                                {m_formats[pfShadow].Get()});
        return true;
    case xpTextStyle:
        profile_looks::FillFrom(*property, CTextStyle::AllMembers,
                                CTextStyle::AllMembers & ~profile_props::profileWordWrapMember,
                                {m_formats[pfFont].Get(), m_formats[pfTextFormat].Get()});
        return true;
    case xpTextShadow:
        profile_looks::FillFrom(*property, CShadowStyle::AllMembers, CShadowStyle::AllMembers,
                                {m_formats[pfTextShadow].Get()});
        return true;
    case xpProfileStyle:
        return fillProfileStyle(property);
    default:
        return CDataTNamed::GetProp(property, mode);
    }
}

bool CProfile::fillProfileStyle(XProperty *property)
{
    auto *style = ExactCast<CProfileStyle>(property);
    if (!style)
        return false;
    const std::int32_t asked = profile_looks::AskedMembers(*property, CProfileStyle::AllMembers);
    std::int32_t filled =
        asked & (profile_props::profileOptionMembers | CProfileStyle::mProfileType);
    style->m_options = m_flags & 0x7F;
    style->m_profileType = m_kind;
    style->m_profileData.Clear();
    if (asked & CProfileStyle::mProfileData) {
        if (m_kind == pkHtml && !m_html.isEmpty()) {
            style->m_profileData.SetText(m_html);
            filled |= CProfileStyle::mProfileData;
        } else if (m_kind == pkComposite) {
            std::vector<std::int32_t> widths;
            for (const XPtr<CProfile> &member : m_primary)
                widths.push_back(MemberWidth(member->GetId()));
            style->m_profileData.SetBytes(
                static_cast<std::uint32_t>(widths.size() * sizeof(std::int32_t)), widths.data());
            filled |= CProfileStyle::mProfileData;
        }
    }
    property->SetMembers(filled);
    property->SetApplicableMembers(CProfileStyle::AllMembers);
    return true;
}

void CProfile::SetProp(XProperty *property)
{
    if (!property)
        return;
    struct FormatPart
    {
        EFormat slot;
        int tag;
        int classId;
        std::uint32_t members;
    };
    auto apply = [&](std::initializer_list<FormatPart> parts) {
        for (const FormatPart &part : parts)
            ApplyFormatProp(property, m_formats[part.slot].Get(), part.tag, part.classId,
                            part.members);
    };
    switch (property->GetPropId()) {
    case xpBoxStyle:
        apply({{pfBackground, tagBackground, fciBckFmt, 0x2},
               {pfBoxFormat, tagBoxFormat, fciBoxFmt, CBoxFmt::BoxCovered}});
        break;
    case xpBoxShadow:
        apply({{pfShadow, tagShadow, fciShadow, CShadow::Covered}});
        break;
    case xpTextStyle:
        apply({{pfFont, tagFont, fciLogFont, CLogFont::Covered},
               {pfTextFormat, tagTextFormat, fciTextFmt, CTextFmt::Covered}});
        break;
    case xpTextShadow:
        apply({{pfTextShadow, tagTextShadow, fciShadow, CShadow::Covered}});
        break;
    case xpProfileStyle:
        applyProfileStyle(property);
        break;
    default:
        CDataTNamed::SetProp(property);
        break;
    }
}

void CProfile::applyProfileStyle(XProperty *property)
{
    const auto *style = dynamic_cast<const CProfileStyle *>(property);
    if (!style)
        return;
    const std::int32_t given = style->m_members;
    const auto wanted = static_cast<std::uint8_t>(style->m_options);
    std::uint8_t low = m_flags & 3u;
    for (const profile_props::ProfileOptionMember &option : profile_props::profileLowOptions) {
        if (given & option.member)
            low = (low & ~option.bit) | (wanted & option.bit);
    }
    if ((given & (CProfileStyle::mShowGrid | CProfileStyle::mExcludeFromSelector)) &&
        low != (m_flags & 3u))
        SetFieldValue(tagLowFlags, &low, 0);
    for (const profile_props::ProfileOptionMember &option : profile_props::profileHighOptions) {
        if (!(given & option.member))
            continue;
        const std::uint8_t high = (m_flags & 0xFCu & ~option.bit) | (wanted & option.bit);
        SetFieldValue(tagHighFlags, &high, 0);
    }
    if (!(given & CProfileStyle::mProfileData))
        return;
    const XVariant &content = style->m_profileData;
    if (content.GetKind() == xvText) {
        const QString text = content.GetText();
        SetFieldValue(tagHtml, text.utf16(), static_cast<int>(text.size()));
    } else if (content.GetKind() == xvBytes) {
        const std::uint32_t count = content.GetBytesLength() / sizeof(std::int32_t);
        const std::vector<XPtr<CProfile>> members = m_primary;
        for (std::size_t at = 0; at < members.size() && at < count; ++at) {
            std::int32_t width = 0;
            std::memcpy(&width, content.GetBytes() + at * sizeof width, sizeof width);
            const std::int32_t id = members[at]->GetId();
            const std::int64_t record = WidthRecord(id, width);
            SetFieldValue(tagMemberWidth, &record, 0);
        }
    }
}

void CProfile::takeDefaults()
{
    CDataFactory *factory = recorder();
    if (factory && factory->IsRecordingOff()) {
        const QString name = QStringLiteral("Profile1");
        CDataTNamed::ExchAttr(nameTag, name.utf16(), static_cast<int>(name.size()));
    }
    if (XPtr<XProperty> options =
            profile_looks::ProjectDefault(this, xpProfileStyle, CProfileStyle::AllMembers)) {
        if (const auto *style = dynamic_cast<const CProfileStyle *>(options.Get()))
            m_flags = static_cast<std::uint8_t>(style->m_options & 0x7F);
    }
    struct DefaultSource
    {
        int kind;
        std::int32_t members;
        EFormat slot;
        int classId;
    };
    const DefaultSource sources[] = {
        {xpBoxStyle, CBoxStyle::AllMembers, pfBackground, fciBckFmt},
        {xpBoxStyle, CBoxStyle::AllMembers, pfBoxFormat, fciBoxFmt},
        {xpBoxShadow, CShadowStyle::AllMembers, pfShadow, fciShadow},
        {xpTextStyle, CTextStyle::AllMembers, pfFont, fciLogFont},
        {xpTextStyle, CTextStyle::AllMembers, pfTextFormat, fciTextFmt},
        {xpTextShadow, CShadowStyle::AllMembers, pfTextShadow, fciShadow},
    };
    for (const DefaultSource &source : sources) {
        XPtr<XProperty> look = profile_props::profileDefaultLook(this, source.kind, source.members);
        m_formats[source.slot] = profile_looks::SharedFormat(this, look.Get(), source.classId);
    }
}

} // namespace kvx
