#include "Widgora/EditCopies/XProfile.h"

#include "Corvalin/FieldDefs/ItemDefaultStyle.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/ICallCondFormat.h"
#include "Widgora/PropList/StdPropList.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace {

constexpr std::uint32_t kShadowColour = 0xC0C0C0u;
constexpr std::uint32_t kEngineCompositeColour = 0x666666u;
constexpr std::uint32_t kCompositeColour = 0xEBEBEBu;

/// A width as it may be stored: 0 to 100.
std::int32_t clampedWidth(std::int64_t width)
{
    return std::int32_t(std::clamp<std::int64_t>(width, 0, 100));
}

/// `width` × `numerator` / `denominator` in 64 bits (the denominator not 0).
std::int32_t scaledWidth(std::int32_t width, std::int64_t numerator, std::int64_t denominator)
{
    return std::int32_t(std::int64_t(width) * numerator / denominator);
}

std::vector<std::int32_t> memberIdsOf(XChProfile &profile, bool second)
{
    std::vector<std::int32_t> ids;
    XPtr<XIterator> members;
    profile.GetCompositeProfiles(second, &members, nullptr);
    if (!members)
        return ids;
    members->Reset();
    for (XPtr<XObj> each; members->Next(each);)
        if (XPtr<XChProfile> member(each.Get()); member)
            ids.push_back(member->GetId());
    return ids;
}

bool readProp(XObj *object, XProperty &property)
{
    auto *proped = object ? dynamic_cast<XProped *>(object) : nullptr;
    return proped && proped->GetProp(false, &property);
}

} // namespace

XProfile::XProfile(const QString &name, XProject *project, ICallCondFormat *condFormat,
                   bool withEntries)
    : m_pCallCondFormat(condFormat)
    , m_project(project)
    , m_strName(name)
{
    if (project)
        applyDefaults();
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!withEntries || !chProject)
        return;
    XPtr<XIterator> fields;
    chProject->GetFieldDefs(&fields);
    if (!fields)
        return;
    fields->Reset();
    for (XPtr<XObj> next; fields->Next(next);)
        if (XPtr<XChFieldDef> field(next.Get()); field)
            m_items.emplace_back(new XProfDirItem(field.Get(), project, false, m_items));
}

XProfile::XProfile(const XProfile &other)
    : CObj()
    , m_bShowGrid(other.m_bShowGrid)
    , m_bShowForTopBox(other.m_bShowForTopBox)
    , m_bExcludeFromSelector(other.m_bExcludeFromSelector)
    , m_strHtml(other.m_strHtml)
    , m_boxStyle(other.m_boxStyle)
    , m_shadowStyle(other.m_shadowStyle)
    , m_compBoxStyle(other.m_compBoxStyle)
    , m_compTextStyle(other.m_compTextStyle)
    , m_bModified(other.m_bModified)
    , m_original(other.m_original)
    , m_tabProfileIds(other.m_tabProfileIds)
    , m_profileIds(other.m_profileIds)
    , m_compViewWidths(other.m_compViewWidths)
    , m_nCompViewType(other.m_nCompViewType)
    , m_pCallCondFormat(other.m_pCallCondFormat)
    , m_bCondFormatChanged(other.m_bCondFormatChanged)
    , m_project(other.m_project)
    , m_strName(other.m_strName)
    , m_items(other.m_items)
    , m_nType(other.m_nType)
{}

XProfile::~XProfile() = default;

void XProfile::applyDefaults()
{
    m_shadowStyle.m_members = 0;
    m_boxStyle.m_members = 0;
    XGetItemDefaultStyle(&m_shadowStyle, 1, nullptr);
    XGetItemDefaultStyle(&m_boxStyle, 0, nullptr);
    XGetItemDefaultStyle(&m_compBoxStyle, 0, nullptr);
    XGetItemDefaultStyle(&m_compTextStyle, 4, nullptr);
    m_shadowStyle.m_style = 1;
    m_shadowStyle.m_color = kShadowColour;
    m_shadowStyle.m_members |= CShadowStyle::mStyle | CShadowStyle::mColor;
    if (m_compBoxStyle.m_borderColor == kEngineCompositeColour)
        m_compBoxStyle.m_borderColor = kCompositeColour;
    m_boxStyle.m_members &= ~(CBoxStyle::mShape | CBoxStyle::mBackground);
    m_compBoxStyle.m_members &= ~CBoxStyle::mShape;
}

XProfile &XProfile::operator=(const XProfile &other)
{
    if (this == &other)
        return *this;
    if (!m_original)
        m_original = other.m_original;
    if (!m_original)
        return *this;
    m_bModified = other.m_bModified;
    m_strName = other.m_strName;
    m_nType = other.m_nType;
    m_strHtml = other.m_strHtml;
    m_bShowGrid = other.m_bShowGrid;
    m_bShowForTopBox = other.m_bShowForTopBox;
    m_bExcludeFromSelector = other.m_bExcludeFromSelector;
    m_nCompViewType = other.m_nCompViewType;
    m_pCallCondFormat = other.m_pCallCondFormat;
    m_bCondFormatChanged = other.m_bCondFormatChanged;
    m_project = other.m_project;
    m_boxStyle = other.m_boxStyle;
    m_shadowStyle = other.m_shadowStyle;
    m_compBoxStyle = other.m_compBoxStyle;
    m_compTextStyle = other.m_compTextStyle;
    if (m_nType == eStandard) {
        m_items.clear();
        for (const XPtr<XProfDirItem> &item : other.m_items) {
            if (!item)
                continue;
            XPtr<XProfDirItem> copy(new XProfDirItem(*item));
            copy->SetModified();
            m_items.push_back(copy);
        }
    } else if (m_nType == eComposite) {
        for (std::int32_t id : other.m_profileIds)
            AddCompositeProfile(id, true);
        for (std::int32_t id : other.m_tabProfileIds)
            AddCompositeProfile(id, false);
        for (const auto &[id, width] : other.m_compViewWidths)
            m_compViewWidths.emplace(id, width); // the shares of the additions stand
    }
    return *this;
}

void XProfile::NewProfile(XProfile **out, XChProfile *profile, XProject *project,
                          ICallCondFormat *condFormat)
{
    if (!out || !profile || !condFormat)
        return;
    QString name;
    if (auto *data = dynamic_cast<XDataUnknown *>(static_cast<XObj *>(profile))) {
        XVariant value;
        if (data->GetValue(value))
            name = value.GetText();
    }
    auto *copy = new XProfile(name, project, condFormat, false);
    copy->AddRef();
    *out = copy;
    copy->m_original = profile;
    copy->load(*profile);
}

void XProfile::load(XChProfile &profile)
{
    XPropAuto<CProfileStyleProp> style(CProfileStyle::AllMembers);
    profile.GetStyle(style);
    m_bModified = false;
    const std::int32_t options = style.m_options;
    m_bShowGrid = (options & poShowGrid) != 0;
    m_bExcludeFromSelector = (options & poExcludeFromSelector) != 0;
    m_bShowForTopBox = (options & poShowForTopBox) != 0;
    m_nCompViewType = ((options & poMembersInRows) ? kRows : 0) | (options & poFixedWidths) |
                      (options & poShowName);
    m_nType = style.m_profileType == ptHtml        ? eHtml
              : style.m_profileType == ptComposite ? eComposite
                                                   : eStandard;

    XPtr<XIterator> items;
    profile.GetItems(&items);
    if (items) {
        items->Reset();
        for (XPtr<XObj> next; items->Next(next);) {
            XPtr<XChProfileItem> item(next.Get());
            if (!item)
                continue;
            XPtr<XProfDirItem> entry(new XProfDirItem(item.Get()));
            // Of several engine items of one field only the last stays.
            if (entry->FieldId() >= 0)
                std::erase_if(m_items, [&](const XPtr<XProfDirItem> &held) {
                    return held && held->FieldId() == entry->FieldId();
                });
            m_items.push_back(entry);
        }
    }

    XObj *object = static_cast<XObj *>(&profile);
    switch (m_nType) {
    case eHtml:
        m_strHtml = style.m_profileData.GetText();
        break;
    case eStandard:
        m_boxStyle.m_members = CBoxStyle::AllMembers;
        if (!readProp(object, m_boxStyle))
            m_boxStyle.m_members = 0;
        m_shadowStyle.m_members = CShadowStyle::AllMembers;
        if (!readProp(object, m_shadowStyle))
            m_shadowStyle.m_members = 0;
        break;
    case eComposite: {
        for (std::int32_t id : memberIdsOf(profile, true))
            AddCompositeProfile(id, false);
        for (std::int32_t id : memberIdsOf(profile, false))
            AddCompositeProfile(id, true);
        // The stored widths of the selected profiles in their order; a damaged file's values
        // are kept within 0 to 100. Members beyond a short array keep their equal shares.
        if (style.m_profileData.GetKind() == xvBytes) {
            const std::size_t count = style.m_profileData.GetBytesLength() / sizeof(std::int32_t);
            const unsigned char *bytes = style.m_profileData.GetBytes();
            for (std::size_t i = 0; bytes && i < count && i < m_profileIds.size(); ++i) {
                std::int32_t width = 0;
                std::memcpy(&width, bytes + i * sizeof width, sizeof width);
                m_compViewWidths[m_profileIds[i]] = clampedWidth(width);
            }
        }
        m_compBoxStyle.m_members = CBoxStyle::AllMembers;
        if (!readProp(object, m_compBoxStyle))
            m_compBoxStyle.m_members = 0;
        m_compBoxStyle.m_members &= ~CBoxStyle::mShape;
        m_compTextStyle.m_members = CTextStyle::AllMembers;
        if (!readProp(object, m_compTextStyle))
            m_compTextStyle.m_members = 0;
        break;
    }
    }
}

bool XProfile::getOriginal(XChProfile **out) const
{
    if (!m_original || !out)
        return false;
    *out = m_original.Get();
    static_cast<XObj *>(*out)->AddRef();
    return true;
}

void XProfile::ResetOriginal()
{
    m_original = nullptr;
    m_boxStyle.m_members = 0;
    m_shadowStyle.m_members = 0;
    m_bModified = true;
    for (const XPtr<XProfDirItem> &item : m_items)
        if (item)
            item->SetModified();
}

void XProfile::ReleaseProfile()
{
    m_original = nullptr;
    m_bModified = true;
    for (const XPtr<XProfDirItem> &item : m_items)
        if (item)
            item->SetModified();
}

std::int32_t XProfile::GetCompViewWidth(std::int32_t profileId) const
{
    const auto found = m_compViewWidths.find(profileId);
    return found == m_compViewWidths.end() ? -1 : found->second;
}

void XProfile::SetCompViewWidth(std::int32_t profileId, std::int32_t width)
{
    m_compViewWidths[profileId] = width;
}

bool XProfile::AddCompositeProfile(std::int32_t profileId, bool selected)
{
    std::vector<std::int32_t> &ids = list(selected);
    if (std::find(ids.begin(), ids.end(), profileId) != ids.end())
        return false;
    std::int64_t sum = 0;
    for (const auto &[id, width] : m_compViewWidths)
        sum += width;
    const std::int32_t share = std::int32_t(100 / (std::int64_t(m_compViewWidths.size()) + 1));
    if (sum != 0)
        for (auto &[id, width] : m_compViewWidths)
            width = scaledWidth(width, 100 - share, sum);
    ids.push_back(profileId);
    m_compViewWidths[profileId] = share;
    return true;
}

bool XProfile::RemoveCompositeProfile(std::int32_t profileId, bool selected)
{
    std::vector<std::int32_t> &ids = list(selected);
    const auto found = std::find(ids.begin(), ids.end(), profileId);
    if (found == ids.end())
        return false;
    ids.erase(found);
    m_compViewWidths.erase(profileId);
    std::int64_t sum = 0;
    for (const auto &[id, width] : m_compViewWidths)
        sum += width;
    if (sum != 0)
        for (auto &[id, width] : m_compViewWidths)
            width = scaledWidth(width, 100, sum);
    return true;
}

bool XProfile::SetCompositePlace(std::int32_t profileId, int position, bool selected)
{
    std::vector<std::int32_t> &ids = list(selected);
    if (position < 0 || std::size_t(position) >= ids.size())
        return false;
    const auto found = std::find(ids.begin(), ids.end(), profileId);
    if (found == ids.end())
        return false;
    std::iter_swap(ids.begin() + position, found);
    return true;
}

bool XProfile::GetCompositeProfiles(std::vector<std::int32_t> &out, bool selected) const
{
    const std::vector<std::int32_t> &ids = list(selected);
    out.insert(out.begin(), ids.begin(), ids.end());
    return true;
}

bool XProfile::AddProfilePropeties(CStdPropList *list) const
{
    if (!list)
        return false;
    XPropAuto<CProfileStyleProp> style(0);
    XGetItemDefaultStyle(&style, xpProfileStyle, nullptr);
    style.m_members |= CProfileStyle::mShowName;
    if (m_nCompViewType & kCompositeOption)
        style.m_options |= poShowName;
    else
        style.m_options &= ~poShowName;
    XProperty *duplicate = nullptr;
    if (!style.Duplicate(&duplicate) || !duplicate)
        return false;
    list->AddProperty(duplicate);
    duplicate->Release();
    return true;
}

bool XProfile::HasCondFormat() const
{
    return m_pCallCondFormat && m_pCallCondFormat->IsAvailable();
}

void XProfile::DoCallCondFormat(QWidget *parent)
{
    if (!m_pCallCondFormat)
        return;
    std::vector<std::int32_t> members;
    if (m_nType == eComposite) {
        members = m_tabProfileIds;
        members.insert(members.end(), m_profileIds.begin(), m_profileIds.end());
    }
    if (!m_pCallCondFormat->PrepareProfile(*this, members))
        return;
    if (m_pCallCondFormat->ShowDialog(parent) == 1) {
        m_bModified = true;
        m_bCondFormatChanged = true;
    }
}

} // namespace kvx
